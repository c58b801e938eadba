// Sorting: the comparison in every style, blanks, tie-breaks, indexed and
// undone sorts, what follows the rows, the sort settings' text form and
// errors, and two checks against the system's sort tool.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/FormatSettings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Sorts a live grid and compares the rows with fixed strings, with the output of the system's sort
// tool or with small models computed beside it. Column loads the texts into column 1 and each
// row's starting position into column 2, and Col joins the result, so a check on column 2 shows
// whether whole rows moved. The sort style mostly reaches the grid through the OnGetFormat
// handler. That handler, the sort settings, nodes and filters stay on the grid until changed, so a
// loop over cases has to reset whatever the next case must not inherit, or create a new grid.
class TSortCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TZirOvararIzazCore::CompareCells;
};

// Adds the grid under test to the base fixture and guards the global FormatSettings, which several
// tests change, by saving it before each test and restoring it afterwards.
class SortTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SavedSettings = FormatSettings;
        Sorter = Create<TSortCore>(Form);
        Sorter->SetParent(Form);
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a failed ASSERT as well, so changed separators and date
        // formats do not reach the next test.
        FormatSettings = SavedSettings;
        CoreTest::TearDown();
    }
    // One fixed row and column; column 1 holds Texts, column 2 the input
    // position of each row.
    void Column(const std::vector<String>& Texts, Integer Cols = 3) {
        // The counts come first so that the fixed row and column fit into the new size. Column 0,
        // the fixed row and columns from 3 on are not written here; a test that needs texts there
        // sets them itself.
        Sorter->SetColCount(Cols);
        Sorter->SetRowCount(Integer(Texts.size()) + 1);
        Sorter->SetFixedRows(1);
        Sorter->SetFixedCols(1);
        Integer r = 1;
        for (const String& T : Texts) {
            Sorter->SetCells(1, r, T);
            Sorter->SetCells(2, r, IntToStr(r));
            ++r;
        }
    }
    // The normal rows' texts of a column joined by "|".
    String Col(Integer C) {
        String S;
        // RowCount leaves out rows that are hidden at the time, so a contracted or filtered grid
        // gives a shorter text. A footer row is included.
        for (Integer r = Sorter->FixedRows(); r < Sorter->RowCount(); ++r)
            S += (r > Sorter->FixedRows() ? u"|" : u"") + Sorter->Cells(C, r);
        return S;
    }
    TFormatSettings SavedSettings;
    TSortCore* Sorter = nullptr;
};

// One column before and after an ascending sort. Prefix and Suffix are handed to the grid by the
// format handler and are empty except in the affix case.
struct TStyleCase {
    const char* Name;
    TSortStyle Style;
    std::vector<String> Texts;
    String Expected;
    String Prefix = String();
    String Suffix = String();
};

TEST_F(SortTest, EveryStyleOrdersItsColumn) {
    // Dates, times and money are read through these settings, so they are fixed here; otherwise
    // the expected orders would depend on the machine's locale.
    FormatSettings.CurrencyString = u"EUR";
    FormatSettings.ThousandSeparator = u',';
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.DateSeparator = u'/';
    FormatSettings.ShortDateFormat = u"M/d/yyyy";
    // In the numeric case the empty text counts as 0 and lands between -2 and 3, 1e1 reads as 10,
    // and x and y, which do not convert, come last. The short date styles bring their own order of
    // day and month: under the EU style 01.02.2020 is the first of February and follows
    // 31.01.2020.
    const std::vector<TStyleCase> Cases = {
        {"automatic numbers", ssAutomatic, {u"10", u"9", u"100"}, u"9|10|100"},
        {"automatic dates", ssAutomatic, {u"12/03/2020", u"01/04/2021", u"05/06/2019"},
         u"05/06/2019|12/03/2020|01/04/2021"},
        {"automatic times", ssAutomatic, {u"10:30", u"9:15", u"23:00"}, u"9:15|10:30|23:00"},
        {"automatic words", ssAutomatic, {u"b", u"B", u"a"}, u"B|a|b"},
        {"alphabetic", ssAlphabetic, {u"10", u"9", u"100"}, u"10|100|9"},
        {"numeric", ssNumeric, {u"x", u"3", u"", u"-2", u"1e1", u"y"}, u"-2||3|1e1|x|y"},
        {"numeric affixes", ssNumeric, {u"$12 kg", u"$3 kg", u"$-1 kg"}, u"$-1 kg|$3 kg|$12 kg", u"$", u" kg"},
        {"date", ssDate, {u"12/1/2020", u"1/5/2021", u"3/3/2019"}, u"3/3/2019|12/1/2020|1/5/2021"},
        {"no case", ssAlphaNoCase, {u"b", u"C", u"a"}, u"a|b|C"},
        {"case", ssAlphaCase, {u"b", u"B", u"a"}, u"B|a|b"},
        {"short date EU", ssShortDateEU, {u"01.02.2020", u"31.01.2020", u"15-01-2019"},
         u"15-01-2019|31.01.2020|01.02.2020"},
        {"short date US", ssShortDateUS, {u"02/01/2020", u"01/31/2020", u"12/31/2019"},
         u"12/31/2019|01/31/2020|02/01/2020"},
        {"financial", ssFinancial, {u"EUR 1,234.50", u"EUR 99", u"EUR 1,000"}, u"EUR 99|EUR 1,000|EUR 1,234.50"},
        {"locale case", ssAnsiAlphaCase, {u"b", u"B", u"a"}, u"a|b|B"},
        {"locale no case", ssAnsiAlphaNoCase, {u"b", u"A", u"a"}, u"A|a|b"},
        {"html", ssHTML, {u"<b>b</b>", u"a", u"<i>c</i>"}, u"a|<b>b</b>|<i>c</i>"},
        {"date time", ssDateTime, {u"1/2/2020 10:00", u"1/2/2020 9:00", u""}, u"|1/2/2020 9:00|1/2/2020 10:00"},
        {"time", ssTime, {u"10:30", u"9:15", u"23:00"}, u"9:15|10:30|23:00"},
        {"alphanumeric", ssAlphaNumeric, {u"b", u"10", u"a", u"9"}, u"9|10|a|b"},
        {"alphanumeric no case", ssAlphaNumericNoCase, {u"B", u"a", u"10", u"9"}, u"9|10|a|B"},
        {"natural", ssNatural, {u"a10", u"a2", u"A1"}, u"A1|a2|a10"},
        {"variant date", ssVarDate, {u"1/5/2021", u"12/1/2020"}, u"12/1/2020|1/5/2021"},
    };
    for (const TStyleCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Column(Case.Texts);
        // The sort asks this handler for the style and the affixes. It holds Case by reference,
        // which is valid only during this pass of the loop, and the sort runs within it.
        Sorter->OnGetFormat = [&](TObject*, Integer, TSortStyle& Style, String& Prefix, String& Suffix) {
            Style = Case.Style;
            Prefix = Case.Prefix;
            Suffix = Case.Suffix;
        };
        Sorter->Sort(1, sdAscending);
        EXPECT_EQ(Utf8(Col(1)), Utf8(Case.Expected));
    }
}

TEST_F(SortTest, EventStylesImagesAndCheckBoxes) {
    // ssCustom: longest text first; ssRaw: by column 2 descending.
    Column({u"aa", u"a", u"aaa"});
    // The column number picks the style: ssCustom hands its handler the two texts, ssRaw hands
    // over the two row numbers.
    Sorter->OnGetFormat = [](TObject*, Integer ACol, TSortStyle& Style, String&, String&) {
        Style = ACol == 1 ? ssCustom : ssRaw;
    };
    Sorter->OnCustomCompare = [](TObject*, const String& A, const String& B, Integer& Res) {
        // A positive result puts A after B, so the longer text goes first: "aa" against "aaa"
        // gives 3 - 2 = 1.
        Res = Integer(B.size()) - Integer(A.size());
    };
    Sorter->Sort(1, sdAscending);
    EXPECT_EQ(Utf8(Col(1)), "aaa|aa|a");
    Sorter->OnRawCompare = [this](TObject*, Integer ACol, Integer R1, Integer R2, Integer& Res) {
        EXPECT_EQ(ACol, 2);
        // The raw handler receives no texts and reads the cells itself. Taking R1 from R2 turns
        // the order round, so an ascending sort yields 3|2|1.
        Res = StrToInt(Sorter->Cells(2, R2)) - StrToInt(Sorter->Cells(2, R1));
    };
    Sorter->Sort(2, sdAscending);
    EXPECT_EQ(Utf8(Col(2)), "3|2|1");

    // ssImages by index, ssCheckBox unchecked before checked.
    Column({u"x", u"y", u"z"});
    for (Integer r = 1; r <= 3; ++r) {
        TCellGraphic* G = Sorter->CreateCellGraphic(1, r);
        G->SetCellType(ctImageList);
        // The image indexes fall from 9 to 7 down the rows, so ordering by index reverses the
        // texts.
        G->SetCellIndex(10 - r);
    }
    Sorter->OnGetFormat = [](TObject*, Integer, TSortStyle& Style, String&, String&) { Style = ssImages; };
    Sorter->Sort(1, sdAscending);
    EXPECT_EQ(Utf8(Col(1)), "z|y|x");
    Sorter->OnGetFormat = nullptr;
    Column({u"", u"", u""});
    Sorter->AddCheckBox(1, 1, true, false);
    Sorter->AddCheckBox(1, 2, false, false);
    Sorter->AddCheckBox(1, 3, true, false);
    Sorter->Sort(1, sdAscending); // ssAutomatic sees the check boxes
    // Column 1 holds only empty texts, so the result is read from column 2: the unchecked row 2
    // comes first, and the checked rows 1 and 3 stay in their input order.
    EXPECT_EQ(Utf8(Col(2)), "2|1|3");
}

TEST_F(SortTest, AutomaticAndNumericComparisonsAreAntisymmetric) {
    // A number against a word compares as text both ways round; under
    // ssNumeric a text that does not convert comes after every number.
    Column({u"10", u"abc", u"9", u""});
    for (const TSortStyle Style : {ssAutomatic, ssNumeric}) {
        Sorter->OnGetFormat = [Style](TObject*, Integer, TSortStyle& S, String&, String&) { S = Style; };
        // Each pair is compared both ways and the results must be each other's negative; without
        // that, the outcome of a sort would depend on which row it happened to pass first. A row
        // against itself is included, which forces the result 0.
        for (Integer a = 1; a <= 4; ++a)
            for (Integer b = 1; b <= 4; ++b)
                EXPECT_EQ(Sorter->CompareCells(1, a, sdAscending, b), -Sorter->CompareCells(1, b, sdAscending, a))
                    << a << " " << b;
    }
    // The handler from the last pass of the loop is still set, so these three exact results are
    // those of ssNumeric.
    EXPECT_EQ(Sorter->CompareCells(1, 2, sdAscending, 1), 1); // "abc" after "10"
    EXPECT_EQ(Sorter->CompareCells(1, 4, sdAscending, 3), -1); // "" is 0, before 9
    EXPECT_EQ(Sorter->CompareCells(1, 2, sdAscending, 2), 0);
}

TEST_F(SortTest, BlanksStayAtTheirEndInBothDirections) {
    struct TCase {
        TSortBlankPosition Pos;
        TSortDirection Dir;
        const char* Expected;
    };
    // The blank position alone decides where empty texts go; the direction turns only the others
    // round. The two bars at the end of "a|b|c||" stand for two empty rows after c.
    for (const TCase& Case : {TCase{blLast, sdAscending, "a|b|c||"}, TCase{blLast, sdDescending, "c|b|a||"},
                              TCase{blFirst, sdAscending, "||a|b|c"}, TCase{blFirst, sdDescending, "||c|b|a"}}) {
        Column({u"b", u"", u"c", u"", u"a"});
        Sorter->SortSettings()->SetIgnoreBlanks(true);
        Sorter->SortSettings()->SetBlankPos(Case.Pos);
        Sorter->Sort(1, Case.Dir);
        EXPECT_EQ(Utf8(Col(1)), Case.Expected);
    }
}

TEST_F(SortTest, FullBreaksTiesOverHiddenColumnsAndOffKeepsInputOrder) {
    Column({u"b", u"a", u"b", u"a"}, 4);
    const char* Tie[] = {"z", "y", "x", "w"};
    for (Integer r = 1; r <= 4; ++r) Sorter->SetCells(3, r, FromUtf8(Tie[r - 1]));
    // Columns 2 and 3 are taken out of view, yet they must still decide between rows that are
    // equal in column 1.
    Sorter->HideColumn(2);
    Sorter->HideColumn(3);
    Sorter->Sort(1, sdAscending);
    // Column 2 (the input position) decides before column 3.
    EXPECT_EQ(Utf8(Col(2)), "2|4|1|3");
    // Column 2 is made equal everywhere, which leaves the decision to column 3: the a rows hold y
    // and w, the b rows z and x, hence w|y|x|z.
    Sorter->SetCells(2, 1, u"0");
    Sorter->SetCells(2, 2, u"0");
    Sorter->SetCells(2, 3, u"0");
    Sorter->SetCells(2, 4, u"0");
    Sorter->Sort(1, sdAscending);
    EXPECT_EQ(Utf8(Col(3)), "w|y|x|z");
    // With Full off, equal rows keep the order they have when the sort starts. From w|y|x|z the b
    // rows move up as x|z and the a rows follow as w|y.
    Sorter->SortSettings()->SetFull(false);
    Sorter->Sort(1, sdDescending);
    EXPECT_EQ(Utf8(Col(3)), "x|z|w|y");
    // Ignored columns decide nothing.
    Sorter->SortSettings()->SetFull(true);
    // With both tie-break columns ignored, the sort starts from x|z|w|y, moves the a rows to the
    // front and leaves each pair in its order.
    Sorter->IgnoreColumns()->Add(2);
    Sorter->IgnoreColumns()->Add(3);
    Sorter->Sort(1, sdAscending);
    EXPECT_EQ(Utf8(Col(3)), "w|y|x|z");
}

// Fixed right columns, like the row headers, break no tie: rows equal on
// every normal column keep their order whatever the fixed columns hold.
TEST_F(SortTest, FullLeavesTheFixedRightColumnsOutOfTheTieBreak) {
    for (Integer Fixed : {1, 2}) {
        SCOPED_TRACE(Fixed);
        // Column 2 is levelled to "0" below, so the rows differ only in the fixed right columns.
        // If those broke the tie, an ascending sort would give 1|2|3 instead of the input order
        // 3|1|2.
        Column({u"same", u"same", u"same"}, 3 + Fixed);
        for (Integer r = 1; r <= 3; ++r)
            Sorter->SetCells(2, r, u"0");
        const char* Right[] = {"3", "1", "2"};
        for (Integer c = 3; c < 3 + Fixed; ++c)
            for (Integer r = 1; r <= 3; ++r)
                Sorter->SetCells(c, r, FromUtf8(Right[r - 1]));
        Sorter->SetFixedRightCols(Fixed);
        Sorter->SortSettings()->SetFull(true);
        for (TSortDirection Direction : {sdAscending, sdDescending}) {
            Sorter->Sort(1, Direction);
            for (Integer c = 3; c < 3 + Fixed; ++c)
                EXPECT_EQ(Utf8(Col(c)), "3|1|2");
        }
        // The fixed right columns are released before the next pass resizes the grid and fills
        // those columns again.
        Sorter->SetFixedRightCols(0);
    }
}

TEST_F(SortTest, IndexedTextFormSortsAndRoundTrips) {
    Column({u"2", u"1", u"2", u"1"}, 4);
    const char* Third[] = {"a", "b", "c", "d"};
    for (Integer r = 1; r <= 4; ++r) Sorter->SetCells(3, r, FromUtf8(Third[r - 1]));
    TSortSettings* S = Sorter->SortSettings();
    // The leading i marks an index list; u and d stand for ascending and descending and are
    // followed by the column. Loading sorts at once: the rows with 1 in column 1 hold b and d in
    // column 3, which gives d|b going down, then c|a for the rows with 2.
    S->LoadFromString(u"i;u1;d3");
    EXPECT_TRUE(S->Show());
    EXPECT_TRUE(S->IndexShow());
    EXPECT_EQ(Utf8(Col(3)), "d|b|c|a");
    EXPECT_EQ(Utf8(S->SaveToString()), "i;u1;d3");

    // A text without the i switches the index form off, empties the index list and sorts by the
    // one column, here back into input order.
    S->LoadFromString(u"u2");
    EXPECT_FALSE(S->IndexShow());
    EXPECT_EQ(Sorter->SortIndexes()->Count(), 0);
    EXPECT_EQ(Utf8(Col(2)), "1|2|3|4");
    EXPECT_EQ(Utf8(S->SaveToString()), "u2");
    // Toggling turns u2 into d2. Remove then sets the column to -1 but keeps the direction, hence
    // d-1.
    S->ToggleDirection();
    EXPECT_EQ(Utf8(S->SaveToString()), "d2");
    S->Remove();
    EXPECT_EQ(Utf8(S->SaveToString()), "d-1");
    S->LoadFromString(u""); // nothing
    EXPECT_EQ(S->Column(), -1);
}

TEST_F(SortTest, ErrorTexts) {
    Column({u"b", u"a"});
    TSortSettings* S = Sorter->SortSettings();
    // FAIL inside the try block catches the case where nothing is raised; without it a call that
    // quietly accepted the bad text would pass. The blocks below work the same way.
    try {
        S->LoadFromString(u"d");
        FAIL() << "no exception";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(Utf8(E.Message()), "Invalid sort settings specifier");
    }
    EXPECT_TRUE(S->Show());
    try {
        Sorter->QSortIndexed();
        FAIL() << "no exception";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(Utf8(E.Message()), "No indexes specified for indexed sort");
    }
    // The refused indexed sort must not have moved a row.
    EXPECT_EQ(Utf8(Col(1)), "b|a");
    try {
        S->SetRow(1);
        FAIL() << "no exception";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(Utf8(E.Message()), "Sort row should be smaller than number of fixed rows");
    }
    // With one fixed row, 0 is the only sort row allowed, so the refused 1 leaves the stored value
    // at 0.
    EXPECT_EQ(S->Row(), 0);
}

TEST_F(SortTest, UnSortRestoresTheOrderOfTheLastInitialisation) {
    Column({u"c", u"a", u"d", u"b"});
    Sorter->Sort(1, sdAscending);
    Sorter->Sort(2, sdDescending);
    Sorter->Sort(1, sdDescending);
    EXPECT_EQ(Utf8(Col(1)), "d|c|b|a");
    // The starting order is carried through all three sorts, so one call goes back past them
    // together. It also resets the sort column to -1 and makes the row cross-reference map each
    // row to itself again.
    Sorter->QUnSort();
    EXPECT_EQ(Utf8(Col(1)), "c|a|d|b");
    EXPECT_EQ(Sorter->SortSettings()->Column(), -1);
    for (Integer r = 0; r < Sorter->RowCount(); ++r) EXPECT_EQ(Sorter->SortRowXRef()->Items(r), r);
    // Rows added since: the order at the next sort is the one restored.
    Sorter->Sort(1, sdAscending);
    // Adding a row ends the earlier record. The next sort starts a new one from a|b|c|d|0, so the
    // undo returns there and not to c|a|d|b.
    Sorter->AddRow();
    Sorter->SetCells(1, 5, u"0");
    Sorter->Sort(1, sdDescending);
    Sorter->QUnSort();
    EXPECT_EQ(Utf8(Col(1)), "a|b|c|d|0");
}

TEST_F(SortTest, GroupSortsOrderEveryLevelAndNodesBlockTheUndo) {
    Column({u"m", u"b", u"c", u"a", u"z", u"y", u"x", u"k"});
    // The span counts the node's own row, so m holds b, c and a, z holds y and x, and k stays a
    // plain row. Ascending, the units come out as k, m, z, with a|b|c under m and x|y under z.
    Sorter->AddNode(1, 4);
    Sorter->AddNode(5, 3);
    Sorter->SortSettings()->SetColumn(1);
    // The nodes and the plain row are ordered as units, each node's rows
    // under it ordered too.
    Sorter->QSortGroup();
    EXPECT_EQ(Utf8(Col(1)), "k|m|a|b|c|z|x|y");
    Sorter->QUnSort(); // nothing while the grid has nodes
    EXPECT_EQ(Utf8(Col(1)), "k|m|a|b|c|z|x|y");
    // The index entry is descending. Every level is turned round, but a node's head still stands
    // before its children, as in z|y|x.
    Sorter->SortIndexes()->AddIndex(1, false);
    Sorter->QSortGroupIndexed();
    EXPECT_EQ(Utf8(Col(1)), "z|y|x|m|c|b|a|k");
    // A contracted node moves with its hidden rows, which are ordered
    // under it too.
    Sorter->ContractNode(1);
    Sorter->QSortGroup();
    EXPECT_EQ(Utf8(Col(1)), "k|m|a|b|c|z");
    // The node contracted at row 1 was z. The ascending sort carried it to row 6, so that is where
    // it is expanded.
    Sorter->ExpandNode(6);
    EXPECT_EQ(Utf8(Col(1)), "k|m|a|b|c|z|x|y");
    // Nested nodes: every level is ordered.
    Sorter->ExpandAll();
    Sorter->RemoveAllNodes();
    Column({u"m", u"q", u"c", u"a", u"p", u"y", u"x", u"k"});
    // m spans everything but k and holds two inner nodes, q over c and a, and p over y and x.
    // Ascending, p moves ahead of q inside m, and the children of both are ordered as well.
    Sorter->AddNode(1, 7);
    Sorter->AddNode(2, 3);
    Sorter->AddNode(5, 3);
    Sorter->QSortGroup();
    EXPECT_EQ(Utf8(Col(1)), "k|m|p|x|y|q|a|c");
}

TEST_F(SortTest, WhatFollowsTheRows) {
    Column({u"c", u"a", u"b"});
    // The attributes are spread over different rows so that each check tells which row moved:
    // height and modified flag on row 1, the disabled state on row 2, the selection on row 3.
    // Sorting c, a, b sends row 1 to 3, row 2 to 1 and row 3 to 2.
    Sorter->SetRowHeights(1, 40);
    Sorter->ShowModified()->SetEnabled(true);
    Sorter->SetRowModified(1, true);
    Sorter->SetRowEnabled(2, false);
    // MoveRowOnSort makes the focus go along with its row, so the focus set on row 1 below is
    // expected on row 3 after the sort.
    Sorter->Navigation()->PlainSettings().MoveRowOnSort = true;
    Sorter->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    Sorter->SetRowSelect(3, true);
    Sorter->FocusCell(1, 1, true);
    // A sort may move rows but must not report a change of their number, not even one that is
    // taken back before it ends; a comparison of RowCount alone would miss that.
    Integer Changes = 0;
    Sorter->OnRowCountChange = [&](TObject*, Integer, Integer) { ++Changes; };
    Sorter->Sort(1, sdAscending); // a, b, c: old rows 2, 3, 1
    EXPECT_EQ(Utf8(Col(2)), "2|3|1");
    EXPECT_EQ(Sorter->RowHeights(3), 40);
    EXPECT_TRUE(Sorter->RowModified(3));
    EXPECT_FALSE(Sorter->RowModified(1));
    EXPECT_FALSE(Sorter->RowEnabled(1));
    EXPECT_TRUE(Sorter->RowSelect(2));
    EXPECT_FALSE(Sorter->RowSelect(3));
    EXPECT_EQ(Sorter->SortRow(), 3);
    EXPECT_EQ(Sorter->Row(), 3);
    // The cross-reference goes from the new row to the old one: the row now at 1 came from 2.
    EXPECT_EQ(Sorter->SortRowXRef()->Items(1), 2);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Sorter->RowCount(), 4);
}

TEST_F(SortTest, NormalCellsOnlyAndTheFooterRowStayInPlace) {
    Column({u"c", u"a", u"b"});
    // Column 1 becomes a second fixed column with its own labels, and the texts to sort move to
    // column 3. With NormalCellsOnly only column 0 stays in place; the labels in column 1 still
    // travel with their rows, giving f2|f3|f1.
    Sorter->SetFixedCols(2);
    Sorter->SetColCount(4);
    for (Integer r = 1; r <= 3; ++r) {
        Sorter->SetCells(0, r, u"#" + IntToStr(r));
        Sorter->SetCells(3, r, Sorter->Cells(1, r));
        Sorter->SetCells(1, r, u"f" + IntToStr(r));
    }
    Sorter->SortSettings()->SetNormalCellsOnly(true);
    Sorter->Sort(3, sdAscending);
    EXPECT_EQ(Utf8(Col(0)), "#1|#2|#3");
    EXPECT_EQ(Utf8(Col(1)), "f2|f3|f1");

    // Column also takes the grid back to three columns with one fixed. Once the floating footer is
    // shown, the last row is the footer and takes no part in the sort.
    Column({u"c", u"b", u"a", u"sum"});
    Sorter->FloatingFooter()->SetVisible(true);
    Sorter->Sort(1, sdAscending);
    EXPECT_EQ(Utf8(Col(1)), "a|b|c|sum");
    Sorter->FloatingFooter()->SetVisible(false);
}

TEST_F(SortTest, RandomCustomCompareKeepsEveryRow) {
    const Integer N = 10000;
    Sorter->SetColCount(2);
    Sorter->SetRowCount(N + 1);
    Sorter->SetFixedRows(1);
    for (Integer r = 1; r <= N; ++r) Sorter->SetCells(1, r, IntToStr(r));
    // The fixed seed makes a failing run repeatable.
    std::mt19937 Random(7);
    Sorter->OnGetFormat = [](TObject*, Integer, TSortStyle& S, String&, String&) { S = ssCustom; };
    Sorter->OnCustomCompare = [&](TObject*, const String&, const String&, Integer& Res) {
        // The answers run from -2 to 2 and may contradict each other for the same pair. No order
        // can follow from them, but the sort still has to end and must not step outside its range.
        Res = Integer(Random() % 5) - 2;
    };
    Integer Changes = 0;
    Sorter->OnRowCountChange = [&](TObject*, Integer, Integer) { ++Changes; };
    Sorter->Sort(1, sdAscending);
    Sorter->SortIndexes()->AddIndex(1, false);
    Sorter->QSortIndexed();
    EXPECT_EQ(Sorter->RowCount(), N + 1);
    EXPECT_EQ(Changes, 0);
    // N different numbers with the smallest 1 and the largest N are possible only if no row was
    // lost or doubled.
    std::set<Integer> Seen;
    for (Integer r = 1; r <= N; ++r) Seen.insert(StrToInt(Sorter->Cells(1, r)));
    EXPECT_EQ(Integer(Seen.size()), N);
    EXPECT_EQ(*Seen.begin(), 1);
    EXPECT_EQ(*Seen.rbegin(), N);
}

TEST_F(SortTest, RangeSortsSortLineAndColumnType) {
    Column({u"d", u"c", u"b", u"a"});
    Sorter->QuickSort(1, 2, 3); // rows 2 and 3 only
    EXPECT_EQ(Utf8(Col(1)), "d|b|c|a");
    Sorter->QuickSort(1, -5, 1000); // kept within the rows, the fixed row too
    EXPECT_EQ(Utf8(Col(1)), "a|b|c|d");
    EXPECT_EQ(Utf8(Sorter->Cells(1, 0)), "");
    Sorter->SortIndexes()->AddIndex(1, false);
    // Only rows 1 to 3 are ordered, descending as the index entry says, so d stays in row 4.
    Sorter->QuickSortIndexed(1, 3);
    EXPECT_EQ(Utf8(Col(1)), "c|b|a|d");
    // SortLine exchanges two rows that are out of the last sort's order.
    Sorter->SortSettings()->SetDirection(sdAscending);
    // SortLine goes by the direction of the last sort. Rows 3 and 4 already hold a and d in
    // ascending order, so this call moves nothing and only makes ascending the direction in force.
    Sorter->QuickSort(1, 3, 4);
    // c before b is out of order, so the rows are exchanged and the result is true. The same call
    // again finds b before c and returns false without a move.
    EXPECT_TRUE(Sorter->SortLine(1, 1, 2));
    EXPECT_EQ(Utf8(Col(1)), "b|c|a|d");
    EXPECT_FALSE(Sorter->SortLine(1, 1, 2));
    Sorter->SortByColumn(1);
    EXPECT_EQ(Utf8(Col(1)), "a|b|c|d");
    EXPECT_EQ(Sorter->SortSettings()->Column(), 1);

    struct TCase {
        String A, B;
        TColumnType Expected;
    };
    // Whole numbers give ctNumeric and decimals ctFloat, while a single word next to a number
    // turns the column into ctAlpha.
    for (const TCase& Case : {TCase{u"1", u"2", ctNumeric}, TCase{u"1.5", u"2.25", ctFloat},
                              TCase{u"1", u"x", ctAlpha}, TCase{u"12:30", u"1:05", ctTime}}) {
        Column({Case.A, Case.B});
        EXPECT_EQ(Sorter->ColumnType(1), Case.Expected) << Utf8(Case.A);
    }
    Sorter->AddCheckBox(1, 1, true, false);
    Sorter->AddCheckBox(1, 2, false, false);
    EXPECT_EQ(Sorter->ColumnType(1), ctBoolean);
}

// ---- Against the system's sort tool ----

bool ToolPresent(const char* Tool) {
    // "command -v" only looks the tool up, so its exit status tells whether the tool is there
    // without running it.
    return std::system((std::string("command -v ") + Tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The lines of Path sorted by the shell command Command.
std::vector<std::string> SortedByTool(const std::vector<std::string>& Lines, const std::string& Command) {
    // mkstemp replaces the six X and creates the file, which keeps parallel runs apart. The file
    // is written by name below, so its descriptor is closed right away.
    char Name[] = "/tmp/vandrel-sort-XXXXXX";
    const int Fd = mkstemp(Name);
    EXPECT_GE(Fd, 0);
    close(Fd);
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // tool reads it.
        std::ofstream Out(Name, std::ios::binary);
        for (const std::string& L : Lines) Out << L << '\n';
    }
    const std::string Sorted = std::string(Name) + ".out";
    EXPECT_EQ(std::system((Command + " " + Name + " > " + Sorted).c_str()), 0);
    std::vector<std::string> Result;
    std::ifstream In(Sorted, std::ios::binary);
    // getline drops the line end and returns empty lines too, so as many lines come back as were
    // written and the callers can compare row by row.
    for (std::string L; std::getline(In, L);) Result.push_back(L);
    std::remove(Name);
    std::remove(Sorted.c_str());
    return Result;
}

TEST_F(SortTest, AlphabeticMatchesByteOrderOfUtf8) {
    if (!ToolPresent("sort")) GTEST_SKIP() << "the sort tool is missing";
    const Integer N = 20000;
    std::mt19937 Random(11);
    std::vector<std::string> Lines;
    Sorter->SetColCount(2);
    Sorter->SetRowCount(N + 1);
    Sorter->SetFixedRows(1);
    for (Integer r = 1; r <= N; ++r) {
        String S;
        // Lengths run from 0 to 5, so empty texts and repeated short ones occur too.
        const Integer Length = Integer(Random() % 6);
        for (Integer i = 0; i < Length; ++i) {
            // The Basic Multilingual Plane without surrogates and line ends.
            Char C;
            // About a third of the characters come from 0x20 to 0x7F, which makes common
            // beginnings more frequent; the others run from 0x20 to 0xFFFD. A surrogate is drawn
            // again, because a lone one has no valid UTF-8 form.
            do
                C = Char(Random() % 3 == 0 ? 0x20 + Random() % 0x60 : 0x20 + Random() % (0xFFFE - 0x20));
            while (C >= 0xD800 && C <= 0xDFFF);
            S += C;
        }
        Sorter->SetCells(1, r, S);
        Lines.push_back(Utf8(S));
    }
    Sorter->OnGetFormat = [](TObject*, Integer, TSortStyle& S, String&, String&) { S = ssAlphabetic; };
    Sorter->Sort(1, sdAscending);
    // LC_ALL=C makes the tool compare plain bytes. The byte order of UTF-8 is the order of the
    // code points, and without surrogates that is also the order of the UTF-16 units, so both
    // sides must agree exactly.
    const std::vector<std::string> Expected = SortedByTool(Lines, "LC_ALL=C sort");
    ASSERT_EQ(Integer(Expected.size()), N);
    for (Integer r = 1; r <= N; ++r) ASSERT_EQ(Utf8(Sorter->Cells(1, r)), Expected[size_t(r - 1)]) << r;
}

TEST_F(SortTest, NumericMatchesGeneralNumericSort) {
    if (!ToolPresent("sort")) GTEST_SKIP() << "the sort tool is missing";
    const Integer N = 20000;
    std::mt19937 Random(13);
    std::set<double> Values;
    std::vector<std::string> Lines;
    while (Integer(Lines.size()) < N) {
        char Text[64];
        // Subtracting 2 to the power of 31 centres the random number on zero, and the divisor of
        // up to 100000 spreads the values over several magnitudes.
        const double V = (double(Random()) - 2147483648.0) / double(1 + Random() % 100000);
        switch (Random() % 3) {
        case 0:
            snprintf(Text, sizeof Text, "%.3f", V);
            break;
        case 1:
            snprintf(Text, sizeof Text, "%d", int(V));
            break;
        default:
            snprintf(Text, sizeof Text, "%.4e", V);
            break;
        }
        // Whether a value is new is judged from the written text, after rounding: 1.0001 and
        // 1.0004 both print as 1.000, so the second is dropped. With equal values the tool would
        // fall back on comparing bytes, and the order would no longer depend on the numbers alone.
        if (Values.insert(strtod(Text, nullptr)).second) Lines.push_back(Text);
    }
    Sorter->SetColCount(2);
    Sorter->SetRowCount(N + 1);
    Sorter->SetFixedRows(1);
    for (Integer r = 1; r <= N; ++r) Sorter->SetCells(1, r, FromUtf8(Lines[size_t(r - 1)]));
    // The lines are written with a decimal point, so the grid has to read a point whatever locale
    // the test runs in.
    FormatSettings.DecimalSeparator = u'.';
    Sorter->OnGetFormat = [](TObject*, Integer, TSortStyle& S, String&, String&) { S = ssNumeric; };
    Sorter->Sort(1, sdAscending);
    const std::vector<std::string> Expected = SortedByTool(Lines, "LC_ALL=C sort -g");
    ASSERT_EQ(Integer(Expected.size()), N);
    for (Integer r = 1; r <= N; ++r) ASSERT_EQ(Utf8(Sorter->Cells(1, r)), Expected[size_t(r - 1)]) << r;
}

TEST_F(SortTest, MixedColumnsSortTheSameWhateverTheInputOrder) {
    // Empty cells, then numbers by value, then texts in ordinal order (also
    // texts that start with a digit); equal texts stay together.
    std::vector<String> Values = {u"10", u"9", u"1a", u"100", u"b", u"", u"1a"};
    // next_permutation visits every order only when it starts from the smallest one, so the values
    // are sorted first.
    std::sort(Values.begin(), Values.end());
    const struct {
        TSortStyle Style;
        const char* Want;
    } Styles[] = {
        {ssAutomatic, "|9|10|100|1a|1a|b"},
        {ssAlphaNumeric, "|9|10|100|1a|1a|b"},
        {ssAlphaNumericNoCase, "|9|10|100|1a|1a|b"},
    };
    for (const auto& S : Styles) {
        const TSortStyle Style = S.Style;
        Sorter->OnGetFormat = [Style](TObject*, Integer, TSortStyle& St, String&, String&) { St = Style; };
        std::vector<String> Input = Values;
        Integer Permutations = 0;
        do {
            Column(Input);
            Sorter->SortSettings()->SetFull(false);
            Sorter->Sort(1, sdAscending);
            ASSERT_EQ(Utf8(Col(1)), S.Want) << Permutations;
            Sorter->Sort(1, sdDescending);
            // Descending is the exact reverse: the empty text, lowest of all here, goes last, and
            // the texts stand before the numbers.
            ASSERT_EQ(Utf8(Col(1)), "b|1a|1a|100|10|9|") << Permutations;
            // Seven texts with one equal pair have 7! / 2 = 2520 different orders, so the limit in
            // the loop condition lets every one of them run.
            ++Permutations;
        } while (std::next_permutation(Input.begin(), Input.end()) && Permutations < 2520);
    }
}

TEST_F(SortTest, UnSortAfterTheRowsChangedDoesNothing) {
    const struct {
        const char* Name;
        std::function<void(TSortCore*)> Change;
    } Cases[] = {
        {"a removal", [](TSortCore* G) { G->RemoveRows(2, 1); }},
        {"an insert", [](TSortCore* G) { G->InsertRows(2, 1); }},
        {"a hide", [](TSortCore* G) { G->HideRows(2, 2); }},
        {"a row move", [](TSortCore* G) { G->MoveRow(1, 3); }},
        // Rows reordered while others are hidden: the recorded order cannot
        // follow them.
        {"an exchange among hidden rows",
         [](TSortCore* G) {
             // Rows 1 and 3 change places while the row between them is out of view. Showing it
             // again brings back the row but not the recorded order.
             G->HideRows(2, 2);
             G->SortSwapRows(1, 3);
             G->UnHideRows(2, 2);
         }},
        {"a range sort among hidden rows",
         [](TSortCore* G) {
             G->HideRows(1, 1);
             G->SortSettings()->SetDirection(sdDescending);
             G->QuickSort(1, 1, 3);
             G->UnHideRows(1, 1);
         }},
        {"a sort among hidden rows",
         [](TSortCore* G) {
             G->HideRows(1, 1);
             G->Sort(1, sdDescending);
             G->UnHideRows(1, 1);
         }},
    };
    for (const auto& Case : Cases) {
        Column({u"c", u"a", u"d", u"b", u"e"});
        Sorter->Filter()->Clear();
        Sorter->Sort(1, sdAscending);
        Case.Change(Sorter);
        // This order is used twice: the refused undo must leave it alone, and the sort after that
        // must record it as the order to return to.
        const String Before = Col(1);
        EXPECT_FALSE(Sorter->QUnSort()) << Case.Name;
        EXPECT_EQ(Col(1), Before) << Case.Name;
        // The next sort starts from the order then.
        Sorter->Sort(1, sdDescending);
        EXPECT_TRUE(Sorter->QUnSort()) << Case.Name;
        EXPECT_EQ(Col(1), Before) << Case.Name;
    }
    // With nothing changed between sort and undo, the undo succeeds, which shows that the refusals
    // above come from the changes.
    Column({u"c", u"a", u"d", u"b"});
    Sorter->Sort(1, sdAscending);
    EXPECT_TRUE(Sorter->QUnSort());
    EXPECT_EQ(Utf8(Col(1)), "c|a|d|b");
}

TEST_F(SortTest, ASortKeepsAContractedNodesChildrenUnderIt) {
    Column({u"10", u"9", u"8", u"7", u"6", u"5", u"4", u"3", u"2"});
    Sorter->AddNode(3, 3); // "8" over "7" and "6"
    Sorter->ContractNode(3);
    // The seven rows in view are ordered, and "8" takes its two hidden children along to row 5,
    // where it is expanded below.
    Sorter->Sort(1, sdAscending);
    EXPECT_EQ(Utf8(Col(1)), "2|3|4|5|8|9|10");
    // The hidden children were sorted under their node too.
    Sorter->ExpandNode(5);
    EXPECT_EQ(Sorter->NumHiddenRows(), 0);
    EXPECT_EQ(Utf8(Col(1)), "2|3|4|5|8|6|7|9|10");
    EXPECT_TRUE(Sorter->IsNode(5));
    Sorter->ContractNode(5);
    Sorter->Sort(1, sdDescending);
    EXPECT_EQ(Utf8(Col(1)), "10|9|8|5|4|3|2");
    // In descending order the node stands third, so row 3 is the one to expand.
    Sorter->ExpandNode(3);
    EXPECT_EQ(Utf8(Col(1)), "10|9|8|7|6|5|4|3|2");
}

// A unit hidden in a tree (a child of a node, a row or a node's head at a
// level) takes no part in the sort and keeps its slot, as a hidden row does
// in a flat sort, whatever hid it; the shown units fill the other slots.
TEST_F(SortTest, ATreeSortLeavesAHiddenUnitInItsSlot) {
    // InContractedNode hides the row through HideRows just as ByHideRows does; what sets it apart
    // is that its cases also name a node to contract.
    enum THide { ByHideRows, ByFilter, InContractedNode };
    // Hidden counts from 1, so the hidden text is Texts[Hidden - 1]. Up and Down give the whole
    // column once every row is back in view, not the shorter one seen during the sort.
    struct TCase {
        const char* Name;
        std::vector<String> Texts;
        std::vector<std::pair<Integer, Integer>> Nodes; // row, span
        Integer Hidden;                                 // the row hidden
        THide How;
        Integer Contracted; // the node contracted for the sort, or -1
        const char* Up;
        const char* Down;
    };
    // In the one-node input, n holds c, a and b. In the level input, n holds only x and stands
    // among plain rows. In the nested input, m holds the inner nodes q and p.
    const std::vector<String> Flat = {u"c", u"a", u"b"}, Node = {u"n", u"c", u"a", u"b", u"z"},
                              Level = {u"m", u"n", u"x", u"a", u"k"},
                              Nested = {u"m", u"q", u"c", u"a", u"p", u"y", u"x", u"k"};
    const std::vector<std::pair<Integer, Integer>> OneNode = {{1, 4}}, LevelNode = {{2, 2}},
                                                   NestedNodes = {{1, 7}, {2, 3}, {5, 3}};
    // For the middle child, n holds c, a, b with a hidden: b and c fill the first and third slot
    // and a keeps the second, giving b|a|c. For the row after a node, the units are m, n with x, a
    // and k; a keeps the third slot while k, m and n take the others, giving k|m|a|n|x.
    const TCase Cases[] = {
        {"a flat sort", Flat, {}, 2, ByHideRows, -1, "b|a|c", "c|a|b"},
        {"the first child", Node, OneNode, 2, ByHideRows, -1, "n|c|a|b|z", "z|n|c|b|a"},
        {"a middle child", Node, OneNode, 3, ByHideRows, -1, "n|b|a|c|z", "z|n|c|a|b"},
        {"the last child", Node, OneNode, 4, ByHideRows, -1, "n|a|c|b|z", "z|n|c|a|b"},
        {"a middle child, filtered", Node, OneNode, 3, ByFilter, -1, "n|b|a|c|z", "z|n|c|a|b"},
        {"the last child, filtered", Node, OneNode, 4, ByFilter, -1, "n|a|c|b|z", "z|n|c|a|b"},
        {"a middle child of a contracted node", Node, OneNode, 3, InContractedNode, 1, "n|b|a|c|z",
         "z|n|c|a|b"},
        {"the first child of a contracted node", Node, OneNode, 2, InContractedNode, 1, "n|c|a|b|z",
         "z|n|c|b|a"},
        {"the first row of a level", Level, LevelNode, 1, ByHideRows, -1, "m|a|k|n|x", "m|n|x|k|a"},
        {"a row after a node", Level, LevelNode, 4, ByHideRows, -1, "k|m|a|n|x", "n|x|m|a|k"},
        {"a row after a node, filtered", Level, LevelNode, 4, ByFilter, -1, "k|m|a|n|x", "n|x|m|a|k"},
        {"a node's head", Level, LevelNode, 2, ByHideRows, -1, "a|n|x|k|m", "m|n|x|k|a"},
        {"a child of an inner node", Nested, NestedNodes, 3, ByHideRows, -1, "k|m|p|x|y|q|c|a",
         "m|q|c|a|p|y|x|k"},
        {"an inner node's head", Nested, NestedNodes, 2, ByHideRows, -1, "k|m|q|a|c|p|x|y",
         "m|q|c|a|p|y|x|k"},
        {"the last row of an outer node", Nested, NestedNodes, 7, ByHideRows, -1, "k|m|p|y|x|q|a|c",
         "m|q|c|a|p|y|x|k"},
        {"a child of a contracted inner node", Nested, NestedNodes, 6, InContractedNode, 5, "k|m|p|y|x|q|a|c",
         "m|q|c|a|p|y|x|k"},
        {"a child under a contracted outer node", Nested, NestedNodes, 3, InContractedNode, 1,
         "k|m|p|x|y|q|c|a", "m|q|c|a|p|y|x|k"},
    };
    for (const TCase& Case : Cases)
        for (const bool Up : {true, false})
            for (const bool Indexed : {false, true}) {
                const std::string What = std::string(Case.Name) + (Up ? ", up" : ", down") +
                                         (Indexed ? ", by the index list" : ", by Sort");
                // All cases share one grid, so nodes and filter are cleared before new texts are
                // loaded. Expanding comes first, so that no row is still hidden by a node when the
                // nodes are removed.
                Sorter->ExpandAll();
                Sorter->RemoveAllNodes();
                Sorter->SetFilterActive(false);
                Sorter->Filter()->Clear();
                Column(Case.Texts);
                for (const auto& [Row, Span] : Case.Nodes)
                    Sorter->AddNode(Row, Span);
                if (Case.How == ByFilter) {
                    // The texts within a case are all different, so "<>" with the row's own text
                    // filters out that one row.
                    Sorter->Filter()->Add(1, u"<>" + Case.Texts[size_t(Case.Hidden - 1)], foNONE);
                    Sorter->SetFilterActive(true);
                } else {
                    Sorter->HideRows(Case.Hidden, Case.Hidden);
                }
                if (Case.Contracted >= 0) Sorter->ContractNode(Case.Contracted);
                // Without a hidden row the case would only repeat a plain tree sort, so it stops
                // here.
                ASSERT_GT(Sorter->NumHiddenRows(), 0) << What;
                const TSortDirection Direction = Up ? sdAscending : sdDescending;
                if (Indexed) {
                    // The index entry carries its own direction; the old entries are removed
                    // because the list outlives the previous case.
                    Sorter->SortIndexes()->Clear();
                    Sorter->SortIndexes()->AddIndex(1, Up);
                    Sorter->SortSettings()->SetDirection(Direction);
                    Sorter->QSortIndexed();
                } else {
                    Sorter->Sort(1, Direction);
                }
                // Col reads only rows in view, so whatever contraction, filter or hiding was in
                // force is lifted before the check.
                Sorter->ExpandAll();
                Sorter->SetFilterActive(false);
                Sorter->UnHideRowsAll();
                const std::string Expected = Up ? Case.Up : Case.Down;
                EXPECT_EQ(Utf8(Col(1)), Expected) << What;
                // Each row went whole: its input position came along.
                String Positions;
                // Each text is one character followed by a bar, so every second character of
                // Expected is a text. Its place in Case.Texts plus one is what column 2 must show:
                // for b|a|c from c, a, b that is 3|2|1.
                for (size_t i = 0; i < Expected.size(); i += 2) {
                    const auto At =
                        std::find(Case.Texts.begin(), Case.Texts.end(), String(1, char16_t(Expected[i])));
                    Positions += (i ? u"|" : u"") + IntToStr(Integer(At - Case.Texts.begin()) + 1);
                }
                EXPECT_EQ(Utf8(Col(2)), Utf8(Positions)) << What;
                EXPECT_EQ(Sorter->NumHiddenRows(), 0) << What;
            }
}

// Column 0 keeps its texts in their order with NormalCellsOnly; the node
// marks move with their records, and a child hidden during the sort stays
// under its node.
TEST_F(SortTest, TreeSortWithNormalCellsOnlyKeepsNodesOnTheirRecords) {
    struct TCase {
        const char* Name;
        // A hidden child keeps its slot. Here it is "9", the larger child, which belongs last
        // anyway, so one expected result serves both variants.
        bool HideChild; // the node's last child hidden during the sort
        std::function<void(TTestCore*)> Sort;
    };
    const auto ByColumn = [](TTestCore* G) { G->Sort(1, sdAscending); };
    const auto ByIndexes = [](TTestCore* G) {
        G->SortIndexes()->AddIndex(1, true);
        G->QSortIndexed();
    };
    // The last normal row is RowCount() - 2, one less for counting from 0 and one for the footer.
    // It is read when the sort runs, so a hidden child lowers it.
    const auto ByRange = [](TTestCore* G) { G->QuickSort(1, 1, G->RowCount() - 2); };
    const TCase Cases[] = {
        {"Sort", false, ByColumn},          {"Sort, a child hidden", true, ByColumn},
        {"QSortIndexed", false, ByIndexes}, {"QSortIndexed, a child hidden", true, ByIndexes},
        {"QuickSort", false, ByRange},      {"QuickSort, a child hidden", true, ByRange},
    };
    for (const TCase& Case : Cases) {
        // Every case gets a new grid, because index entries, nodes and settings would otherwise
        // carry over.
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(8);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        G->SetFixedFooters(1);
        G->SortSettings()->SetNormalCellsOnly(true);
        // Row numbers in column 0; the node "5" holds the children "3" and "9".
        const char16_t* Values[] = {u"h", u"5", u"3", u"9", u"1", u"7", u"2", u"f"};
        for (Integer r = 0; r < 8; ++r) {
            G->SetCells(0, r, u"L" + IntToStr(r));
            G->SetCells(1, r, Values[r]);
        }
        // The units are 5 with its two children, then 1, 7 and 2. They sort to 1, 2, 5 with 3 and
        // 9 under it, and 7, while the header h and the footer f stay at the ends.
        G->AddNode(1, 3);
        if (Case.HideChild) G->HideRow(3);
        Case.Sort(G);
        G->UnHideRowsAll();
        String Numbers, Sorted, Nodes;
        for (Integer r = 0; r < G->RowCount(); ++r) {
            Numbers += G->Cells(0, r) + u"|";
            Sorted += G->Cells(1, r) + u"|";
            if (G->IsNode(r)) Nodes += G->Cells(1, r) + u"/" + IntToStr(G->GetNodeSpan(r)) + u" ";
        }
        EXPECT_EQ(Utf8(Numbers), "L0|L1|L2|L3|L4|L5|L6|L7|") << Case.Name;
        EXPECT_EQ(Utf8(Sorted), "h|1|2|5|3|9|7|f|") << Case.Name;
        EXPECT_EQ(Utf8(Nodes), "5/3 ") << Case.Name;
        Free(G);
    }
}

namespace {

// A tree of records as a user sees it: each record with its key, group,
// height and selection flag; a node unit with the units under it.
struct TTreeUnit {
    Integer Rec;
    std::vector<TTreeUnit> Kids;
};

struct TTreeRecord {
    Integer Key, Height;
    String Group;
    bool Selected;
};

// The units of real rows Begin .. End - 1 (1-based records) under the nodes
// given by head and span.
std::vector<TTreeUnit> TreeUnits(Integer Begin, Integer End, const std::map<Integer, Integer>& Spans) {
    std::vector<TTreeUnit> Units;
    // Each step consumes one whole unit. With a node of span 4 at row 1 and one of span 2 at row
    // 2, rows 1 to 4 become the unit 1, whose kids are the unit 2 holding 3, and the plain unit 4.
    for (Integer r = Begin; r < End;) {
        TTreeUnit Unit{r, {}};
        const auto It = Spans.find(r);
        // The end is cut to End so that a node cannot reach past the unit around it. A plain row
        // ends at r + 1, which hands the recursion an empty range and stops it.
        const Integer UnitEnd = It == Spans.end() ? r + 1 : std::min(End, r + It->second);
        Unit.Kids = TreeUnits(r + 1, UnitEnd, Spans);
        Units.push_back(std::move(Unit));
        r = UnitEnd;
    }
    return Units;
}

// Every level ordered by Before; the hidden record's unit keeps its slot.
void SortTree(std::vector<TTreeUnit>& Units, Integer Hidden,
              const std::function<bool(Integer, Integer)>& Before) {
    // The visible units are copied out, ordered, and put back into the slots that do not belong to
    // the hidden record. With keys 3, 1, 2 and the middle one hidden, the ascending result is 2,
    // 1, 3. Records count from 1, so a Hidden of 0 matches none.
    std::vector<TTreeUnit> Shown;
    for (const TTreeUnit& U : Units)
        if (U.Rec != Hidden) Shown.push_back(U);
    std::stable_sort(Shown.begin(), Shown.end(),
                     [&](const TTreeUnit& a, const TTreeUnit& b) { return Before(a.Rec, b.Rec); });
    size_t Next = 0;
    for (TTreeUnit& U : Units)
        if (U.Rec != Hidden) U = Shown[Next++];
    for (TTreeUnit& U : Units)
        SortTree(U.Kids, Hidden, Before);
}

// A head is written before its children, which is the order of the rows in the grid.
void Flatten(const std::vector<TTreeUnit>& Units, std::vector<Integer>& Out) {
    for (const TTreeUnit& U : Units) {
        Out.push_back(U.Rec);
        Flatten(U.Kids, Out);
    }
}

} // namespace

// Every sort entry on random trees, against a plain model: every level is
// ordered, a hidden or filtered row keeps its slot, and each record keeps
// its texts (the fixed right column's too), height, selection flag, node
// span, level and contraction. Column 0 keeps its texts in place with
// NormalCellsOnly and moves with the records without it; a footer row stays.
TEST_F(SortTest, TreeSortsMoveEveryRecordWholeAgainstAModel) {
    enum TOut { Shown, ByHideRows, ByFilter };
    // LastNormal is the last row before the footer; only the range sorts use it, the other entries
    // find their range themselves.
    struct TEntry {
        const char* Name;
        bool ByGroup; // ordered by the group column first, ascending
        std::function<void(TTestCore*, bool Up, Integer LastNormal)> Run;
    };
    // Indexed by the flag Up: false gives the first entry, descending, and true the second.
    const TSortDirection Dirs[] = {sdDescending, sdAscending};
    const TEntry Entries[] = {
        {"Sort", false, [&](TTestCore* G, bool Up, Integer) { G->Sort(2, Dirs[Up]); }},
        {"QSort", false,
         [&](TTestCore* G, bool Up, Integer) {
             G->SortSettings()->SetColumn(2);
             G->SortSettings()->SetDirection(Dirs[Up]);
             G->QSort();
         }},
        {"QSortIndexed", false,
         [&](TTestCore* G, bool Up, Integer) {
             G->SortIndexes()->AddIndex(2, Up);
             G->SortSettings()->SetDirection(Dirs[Up]);
             G->QSortIndexed();
         }},
        {"QSortIndexed on two columns", true,
         [&](TTestCore* G, bool Up, Integer) {
             // The group decides first and is ascending in both runs; Up turns only the key, which
             // settles the order within a group.
             G->SortSettings()->SetFull(true);
             G->SortIndexes()->AddIndex(3, true);
             G->SortIndexes()->AddIndex(2, Up);
             G->QSortIndexed();
         }},
        {"QuickSort", false,
         [&](TTestCore* G, bool Up, Integer Last) {
             G->SortSettings()->SetDirection(Dirs[Up]);
             G->QuickSort(2, 1, Last);
         }},
        {"QuickSortIndexed", false,
         [&](TTestCore* G, bool Up, Integer Last) {
             G->SortIndexes()->AddIndex(2, Up);
             G->SortSettings()->SetDirection(Dirs[Up]);
             G->QuickSortIndexed(1, Last);
         }},
        {"QUnSort after Sort", false,
         [&](TTestCore* G, bool Up, Integer) {
             // The undo is refused on a tree, so the model still has to match the order that Sort
             // left.
             G->Sort(2, Dirs[Up]);
             EXPECT_FALSE(G->QUnSort());
         }},
    };
    for (unsigned Seed = 1; Seed <= 60; ++Seed) {
        // The layout of a grid follows from its seed, and the message built below names the seed
        // and the choices made from it, so a failure can be traced to one layout.
        std::mt19937 Random(Seed);
        // True about once in In calls. Each call uses up one random number, so adding, removing or
        // moving a call changes every later choice of the same seed.
        auto Chance = [&](unsigned In) { return Random() % In == 0; };
        const Integer N = 7 + Integer(Random() % 5);
        const bool KeepColumn0 = !Chance(4), RightCol = Chance(2), Footer = Chance(2);
        const TGridFilterType Type = Chance(2) ? ftSuppress : ftHide;
        const TOut Out = TOut(Random() % 3);
        // Distinct keys 10 .. 10 + N - 1, read the same as texts and numbers.
        std::vector<Integer> Keys(static_cast<size_t>(N));
        // N is at most 11, so the keys end at 20 and all have two digits; that is why the order of
        // the texts equals the order of the numbers.
        std::iota(Keys.begin(), Keys.end(), 10);
        std::shuffle(Keys.begin(), Keys.end(), Random);
        std::map<Integer, TTreeRecord> Records;
        for (Integer k = 1; k <= N; ++k)
            Records[k] = {Keys[size_t(k - 1)], 20 + k, Chance(2) ? u"a" : u"b", Chance(3)};
        // Nodes of span 2 .. 4 at the top level, some with a node inside.
        std::map<Integer, Integer> Spans;
        for (Integer r = 1; r <= N;) {
            const Integer Span = 2 + Integer(Random() % 3);
            // A span that would run past the last record is not used, and a third of the others
            // are dropped as well, which leaves row r plain. With N = 7, a span of 3 at row 6
            // would end at 8.
            if (r + Span - 1 > N || Chance(3)) {
                ++r;
                continue;
            }
            Spans[r] = Span;
            // The inner node takes rows r + 1 and r + 2 inside an outer node that reaches to r +
            // 3, so one plain child is left and the two never overlap.
            if (Span == 4 && Chance(2)) Spans[r + 1] = 2;
            r += Span;
        }
        std::vector<Integer> Leaves;
        for (Integer r = 1; r <= N; ++r)
            if (!Spans.count(r)) Leaves.push_back(r);
        // Only a row without a node of its own is hidden, so no children go out of view with it. 0
        // means that no row is hidden, as it does for the contracted node below.
        const Integer Hidden = Out == Shown || Leaves.empty() ? 0 : Leaves[Random() % Leaves.size()];
        const Integer Contracted =
            Spans.empty() || Chance(2) ? 0 : std::next(Spans.begin(), Random() % Spans.size())->first;

        for (const TEntry& Entry : Entries)
            for (const bool Up : {true, false}) {
                const std::string What =
                    std::string(Entry.Name) + (Up ? ", up" : ", down") + ", seed " + std::to_string(Seed) +
                    (KeepColumn0 ? ", column 0 kept" : "") + (RightCol ? ", fixed right column" : "") +
                    (Footer ? ", footer" : "") + (Type == ftSuppress ? ", suppressing" : ", hiding") +
                    (Hidden ? ", r" + std::to_string(Hidden) + " out of view" : "") +
                    (Contracted ? ", r" + std::to_string(Contracted) + " contracted" : "");
                // A new grid is needed for every run: index entries, sort settings, filter and
                // contraction would otherwise reach the next entry.
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(5);
                G->SetRowCount(N + 1 + (Footer ? 1 : 0));
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                G->MouseActions()->SetDisjunctRowSelect(true);
                for (Integer k = 1; k <= N; ++k) {
                    const TTreeRecord& R = Records[k];
                    G->SetCells(0, k, u"L" + IntToStr(k));
                    G->SetCells(1, k, u"r" + IntToStr(k));
                    G->SetCells(2, k, IntToStr(R.Key));
                    G->SetCells(3, k, R.Group);
                    G->SetCells(4, k, u"R" + IntToStr(k));
                    G->SetRowHeights(k, R.Height);
                    G->SetRowSelect(k, R.Selected);
                }
                if (Footer) {
                    for (Integer c = 0; c < 5; ++c)
                        G->SetCells(c, N + 1, u"F" + IntToStr(c));
                    G->SetFixedFooters(1);
                }
                if (RightCol) G->SetFixedRightCols(1);
                G->SortSettings()->SetNormalCellsOnly(KeepColumn0);
                G->SetFilterType(Type);
                for (const auto& [Row, Span] : Spans)
                    G->AddNode(Row, Span);
                // The levels are read before the sort and compared afterwards, so the test asks
                // that a level stays with its record, whatever numbers the grid uses.
                std::map<Integer, Integer> Levels;
                for (const auto& [Row, Span] : Spans)
                    Levels[Row] = G->GetNodeLevel(Row);
                if (Out == ByHideRows && Hidden) G->HideRows(Hidden, Hidden);
                if (Out == ByFilter && Hidden) {
                    // The texts r1, r2 and so on in column 1 are unique, so the condition removes
                    // just the one record.
                    G->Filter()->Add(1, u"<>r" + IntToStr(Hidden), foNONE);
                    G->SetFilterActive(true);
                }
                if (Contracted) G->ContractNode(Contracted);
                // Read after hiding, filtering and contracting, because rows out of view no longer
                // count in RowCount and the range must end at the last row still shown.
                const Integer LastNormal = G->RowCount() - 1 - G->FixedFooters();

                Entry.Run(G, Up, LastNormal);

                // Contraction has no part in the model: the children of a contracted node are
                // expected in order, as if the node were open.
                std::vector<TTreeUnit> Tree = TreeUnits(1, N + 1, Spans);
                SortTree(Tree, Hidden, [&](Integer a, Integer b) {
                    const TTreeRecord &A = Records[a], &B = Records[b];
                    if (Entry.ByGroup && A.Group != B.Group) return A.Group < B.Group;
                    return Up ? A.Key < B.Key : A.Key > B.Key;
                });
                std::vector<Integer> Order;
                Flatten(Tree, Order);
                // The contracted node is still contracted, on its record.
                if (Contracted) {
                    // The sort may have moved the node, so it is looked up by its record name.
                    // Found makes the check fail if the node's row has gone out of view
                    // altogether.
                    bool Found = false;
                    for (Integer r = 1; r < G->RowCount(); ++r)
                        if (G->Cells(1, r) == u"r" + IntToStr(Contracted)) {
                            Found = true;
                            EXPECT_TRUE(G->IsNode(r) && G->GetNodeState(r)) << What;
                        }
                    EXPECT_TRUE(Found) << What;
                }
                G->ExpandAll();
                G->SetFilterActive(false);
                G->UnHideRowsAll();
                // Describes one row as text, so that a mismatch shows texts, height, selection and
                // node in a single line. The label in column 0 belongs to the place if the column
                // is kept and to the record otherwise: record 3 in the first slot reads "L1 r3" or
                // "L3 r3".
                auto Row = [&](Integer Slot, Integer k) {
                    const TTreeRecord& R = Records[k];
                    const auto Span = Spans.find(k);
                    return "L" + std::to_string(KeepColumn0 ? Slot : k) + " r" + std::to_string(k) + " " +
                           std::to_string(R.Key) + " " + Utf8(R.Group) + " R" + std::to_string(k) + " " +
                           std::to_string(R.Height) + (R.Selected ? " +" : "") +
                           (Span == Spans.end()
                                ? std::string()
                                : " node " + std::to_string(Span->second) + "/" + std::to_string(Levels[k])) +
                           "\n";
                };
                std::string Expected, Got;
                for (size_t i = 0; i < Order.size(); ++i)
                    Expected += Row(Integer(i) + 1, Order[i]);
                // The second bound keeps a grid that lost rows from being read past its end; the
                // loss then appears as missing lines in the comparison.
                for (Integer r = 1; r <= N && r < G->RowCount(); ++r) {
                    Got += Utf8(G->Cells(0, r) + u" " + G->Cells(1, r) + u" " + G->Cells(2, r) + u" " +
                                G->Cells(3, r) + u" " + G->Cells(4, r) + u" " + IntToStr(G->RowHeights(r))) +
                           (G->RowSelect(r) ? " +" : "") +
                           (G->IsNode(r) ? " node " + std::to_string(G->GetNodeSpan(r)) + "/" +
                                               std::to_string(G->GetNodeLevel(r))
                                         : std::string()) +
                           "\n";
                }
                if (Footer) {
                    Expected += "F0 F1 F2 F3 F4\n";
                    Got += Utf8(G->Cells(0, N + 1) + u" " + G->Cells(1, N + 1) + u" " + G->Cells(2, N + 1) +
                                u" " + G->Cells(3, N + 1) + u" " + G->Cells(4, N + 1)) +
                           "\n";
                }
                EXPECT_EQ(G->RowCount(), N + 1 + (Footer ? 1 : 0)) << What;
                EXPECT_EQ(Got, Expected) << What;
                Free(G);
            }
    }
}

} // namespace

// Numbers written every way Floats reads them (thousand separators, signs
// in front, brackets, blanks around, a lone "-") sort by the value Floats
// gives, in both locales and both directions.
TEST_F(CoreTest, NumbersWrittenEveryWaySortByTheirFloatsValue) {
    // This test uses the base fixture and not SortTest, so it keeps and restores the global
    // settings itself.
    const TFormatSettings Saved = FormatSettings;
    const std::vector<String> PointTexts = {u"1,234,567", u"-1,234", u"(1,234.5)", u"12",    u"0.5",
                                            u"-",         u"  7",    u"+3",        u"+0.25", u"1,000.25",
                                            u"-0.75"};
    for (const bool Comma : {false, true}) {
        FormatSettings.DecimalSeparator = Comma ? u',' : u'.';
        FormatSettings.ThousandSeparator = Comma ? u'.' : u',';
        std::vector<String> Texts = PointTexts;
        // The comma locale gets the same numbers with both separators exchanged: "1,234.5" becomes
        // "1.234,5". Both are swapped in one step, as replacing one after the other would merge
        // them.
        if (Comma)
            for (String& T : Texts)
                for (Char& C : T) C = C == u'.' ? u',' : C == u',' ? u'.' : C;
        for (const bool Descending : {false, true}) {
            SCOPED_TRACE(std::string(Comma ? "decimal comma" : "decimal point") + (Descending ? ", down" : ", up"));
            Grid->SetColCount(2);
            Grid->SetRowCount(Integer(Texts.size()) + 1);
            for (size_t i = 0; i < Texts.size(); ++i) Grid->SetCells(1, Integer(i) + 1, Texts[i]);
            Grid->Sort(1, Descending ? sdDescending : sdAscending);
            // Starts at 2 because each row is compared with the one above it, and row 0 holds none
            // of the texts.
            for (Integer r = 2; r < Grid->RowCount(); ++r) {
                const Double A = Grid->Floats(1, r - 1), B = Grid->Floats(1, r);
                // The expected order comes from the values that Floats returns and not from a
                // fixed list, so equal values may stand either way round.
                EXPECT_TRUE(Descending ? A >= B : A <= B)
                    << Utf8(Grid->Cells(1, r - 1)) << " before " << Utf8(Grid->Cells(1, r));
            }
        }
    }
    FormatSettings = Saved;
}

// A sort of one column alone (single-column mode) moves the cells of the
// column it sorts, whatever column the sort settings name: the column given
// to QuickSort and SortLine, the first sort index of the indexed sorts. The
// column's texts end up in order and every other column keeps its cells,
// checked against a plain model over seeded grids.
TEST_F(SortTest, ASortOfOneColumnAloneMovesTheColumnItSorts) {
    const struct {
        const char* Name;
        std::function<void(TSortCore*, Integer Col, Integer First, Integer Last)> Sort;
    } Routes[] = {
        {"QuickSort",
         [](TSortCore* G, Integer Col, Integer First, Integer Last) { G->QuickSort(Col, First, Last); }},
        {"SortLine passes",
         [](TSortCore* G, Integer Col, Integer First, Integer Last) {
             // Ascending, as the last sort ran.
             G->QuickSort(Col, First, First);
             // SortLine exchanges at most one pair, so the loops make a bubble sort: Last - First
             // passes over the neighbours order any input. The call before them covers a single
             // row and moves nothing; it only sets the direction that SortLine follows.
             for (Integer Pass = First; Pass < Last; ++Pass)
                 for (Integer r = First; r < Last; ++r)
                     G->SortLine(Col, r, r + 1);
         }},
        {"QuickSortIndexed",
         [](TSortCore* G, Integer Col, Integer First, Integer Last) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(Col, true);
             G->QuickSortIndexed(First, Last);
         }},
        {"QSortIndexed",
         [](TSortCore* G, Integer Col, Integer, Integer) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(Col, true);
             G->QSortIndexed();
         }},
    };
    // One generator runs through all cases, so the data of a case depend on the cases before it
    // and not on the number called seed in the trace.
    std::mt19937 Random(20261213);
    const auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    for (Integer Seed = 0; Seed < 12; ++Seed)
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Route.Name) + ", seed " + std::to_string(Seed));
            const Integer Cols = 5, Rows = Pick(4, 14);
            Sorter->SetColCount(Cols);
            Sorter->SetRowCount(Rows);
            Sorter->SetFixedRows(1);
            Sorter->SetFixedCols(1);
            // The model is indexed by column, then row, and includes the fixed row and column, so
            // a stray write there is noticed too.
            std::vector<std::vector<String>> Model(static_cast<size_t>(Cols),
                                                   std::vector<String>(static_cast<size_t>(Rows)));
            for (Integer c = 0; c < Cols; ++c)
                for (Integer r = 0; r < Rows; ++r) {
                    String Text;
                    // Texts of one or two letters from a to f make equal texts likely.
                    for (Integer k = Pick(1, 2); k > 0; --k)
                        Text += char16_t(u'a' + Pick(0, 5));
                    Sorter->SetCells(c, r, Text);
                    Model[size_t(c)][size_t(r)] = Text;
                }
            const Integer Col = Pick(1, Cols - 1);
            Integer Other = Pick(0, Cols - 2);
            // Drawing from one column fewer and stepping over Col gives each other column the same
            // chance: with Col at 2, a draw of 1 stays and a draw of 2 becomes 3.
            if (Other >= Col) ++Other;
            Sorter->SortSettings()->SetSingleColumn(true);
            Sorter->SortSettings()->SetDirection(sdAscending);
            // The settings name a different column, or none for seeds 0, 3, 6 and 9. A sort that
            // took its column from there would move the wrong cells.
            Sorter->SortSettings()->SetColumn(Seed % 3 == 0 ? -1 : Other);
            // QSortIndexed takes no range and orders all normal rows, so the model's range is set
            // to match. The other routes get at least two rows, since Last is drawn from First + 1
            // upwards.
            const bool Whole = std::string(Route.Name) == "QSortIndexed";
            const Integer First = Whole ? 1 : Pick(1, Rows - 2),
                          Last = Whole ? Rows - 1 : Pick(First + 1, Rows - 1);

            Route.Sort(Sorter, Col, First, Last);

            std::vector<String>& Sorted = Model[size_t(Col)];
            // The end of std::sort's range is exclusive, hence the + 1. Equal texts cannot be told
            // apart within one column, so it does not matter in which order they land.
            std::sort(Sorted.begin() + First, Sorted.begin() + Last + 1);
            for (Integer c = 0; c < Cols; ++c)
                for (Integer r = 0; r < Rows; ++r)
                    ASSERT_EQ(Utf8(Sorter->Cells(c, r)), Utf8(Model[size_t(c)][size_t(r)])) << c << "," << r;
        }
}

namespace {

// A sort on a column the grid does not have sorts nothing: every entry point
// (the column sorts, the range sorts, the index sorts, the settings' text
// form, a tree) is refused before a row moves, or leaves the rows alone.
TEST_F(SortTest, AColumnOutsideTheGridSortsNothingThroughEveryEntryPoint) {
    // Column builds columns 0 to 2, so 3 is the first one too many. 65535 and 65536 lie on either
    // side of the limit of the text form, and INT_MAX would overflow if a count or offset were
    // added to it.
    const Integer Columns[] = {-1, 3, 4, 1000, 65535, 65536, INT_MAX};
    const struct {
        const char* Name;
        std::function<void(TSortCore*, Integer)> Run;
    } Routes[] = {
        {"Sort", [](TSortCore* G, Integer C) { G->Sort(C, sdAscending); }},
        {"Sort descending", [](TSortCore* G, Integer C) { G->Sort(C, sdDescending); }},
        {"SortByColumn", [](TSortCore* G, Integer C) { G->SortByColumn(C); }},
        {"Column and QSort",
         [](TSortCore* G, Integer C) {
             G->SortSettings()->SetColumn(C);
             G->QSort();
         }},
        {"text u", [](TSortCore* G, Integer C) { G->SortSettings()->LoadFromString(u"u" + IntToStr(C)); }},
        {"text d", [](TSortCore* G, Integer C) { G->SortSettings()->LoadFromString(u"d" + IntToStr(C)); }},
        {"QuickSort", [](TSortCore* G, Integer C) { G->QuickSort(C, 0, G->RowCount() - 1); }},
        {"SortLine", [](TSortCore* G, Integer C) { G->SortLine(C, 1, 2); }},
        {"index list",
         [](TSortCore* G, Integer C) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(C, true);
             G->QSortIndexed();
         }},
        {"index list after a good column",
         [](TSortCore* G, Integer C) {
             // The first entry is valid. The rows must stay even so, which means the whole list is
             // looked at before a row moves by column 1.
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(1, true);
             G->SortIndexes()->AddIndex(C, false);
             G->QSortIndexed();
         }},
        {"QuickSortIndexed",
         [](TSortCore* G, Integer C) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(C, true);
             G->QuickSortIndexed(0, G->RowCount() - 1);
         }},
        {"text i;u",
         [](TSortCore* G, Integer C) { G->SortSettings()->LoadFromString(u"i;u" + IntToStr(C)); }},
        {"tree Sort",
         [](TSortCore* G, Integer C) {
             // With a node present the sort takes its path for trees, which has to refuse the
             // column as well.
             G->AddNode(1, 2);
             G->Sort(C, sdAscending);
         }},
        {"tree index list",
         [](TSortCore* G, Integer C) {
             G->AddNode(1, 2);
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(C, true);
             G->QSortIndexed();
         }},
    };
    for (const auto& Route : Routes)
        for (const Integer C : Columns) {
            Column({u"c", u"a", u"d", u"b"});
            // Full is switched on because it makes a mistake visible: if the bad column counted as
            // a tie in every row, the remaining columns would decide and the rows would come out
            // as a|b|c|d.
            Sorter->SortSettings()->SetFull(true);
            const std::string What = std::string(Route.Name) + " on column " + std::to_string(C);
            std::string Raised;
            try {
                Route.Run(Sorter, C);
            } catch (const Exception& E) {
                Raised = Utf8(E.Message());
            }
            // A column the text form cannot hold is refused with the list.
            const bool Refused = std::string(Route.Name) == "text i;u" && (C < 0 || C > 65535);
            // Only the index text form raises, and only for -1, 65536 and INT_MAX. Columns 3, 4,
            // 1000 and 65535 load without an error there and sort nothing.
            EXPECT_EQ(Raised, Refused ? "Invalid sort index \"u" + std::to_string(C) + "\"" : "") << What;
            EXPECT_EQ(Utf8(Col(1)), "c|a|d|b") << What;
            EXPECT_EQ(Utf8(Col(2)), "1|2|3|4") << What;
        }
}

} // namespace

namespace {

// Rows that only leave the view and come back to their places change
// neither the rows nor their order: QUnSort still restores the order before
// the sort, whatever route hid and showed them.
TEST_F(SortTest, UnSortAfterRowsWereHiddenAndShownAgainRestores) {
    const struct {
        const char* Name;
        std::function<void(TSortCore*)> HideAndShow;
    } Routes[] = {
        {"a filter on and off",
         [](TSortCore* G) {
             // After the sort b stands in the second row, so the filter takes a row from the
             // middle and has to bring it back there.
             G->Filter()->Add(1, u"<>b", foNONE);
             G->SetFilterActive(true);
             G->SetFilterActive(false);
         }},
        {"a suppressing filter on and off",
         [](TSortCore* G) {
             G->SetFilterType(ftSuppress);
             G->Filter()->Add(1, u"<>b", foNONE);
             G->SetFilterActive(true);
             G->SetFilterActive(false);
         }},
        {"HideRows and UnHideRows",
         [](TSortCore* G) {
             G->HideRows(2, 3);
             G->UnHideRows(2, 3);
         }},
        {"HideRows and UnHideRowsAll",
         [](TSortCore* G) {
             G->HideRows(1, 1);
             G->HideRows(4, 5);
             G->UnHideRowsAll();
         }},
        {"a node contracted and expanded",
         [](TSortCore* G) {
             // The node is removed at the end because an undo does nothing while the grid has
             // nodes.
             G->AddNode(2, 3);
             G->ContractNode(2);
             G->ExpandNode(2);
             G->RemoveNode(2);
         }},
    };
    for (const auto& Route : Routes) {
        Column({u"c", u"a", u"b", u"d", u"e"});
        // The filter condition and type of the previous route are taken back before the sort, so
        // every route starts from the same state.
        Sorter->Filter()->Clear();
        Sorter->SetFilterType(ftHide);
        Sorter->Sort(1, sdAscending);
        Route.HideAndShow(Sorter);
        // The route itself must have brought every row back to its sorted place; otherwise the
        // undo below would be judged from a wrong start.
        ASSERT_EQ(Utf8(Col(1)), "a|b|c|d|e") << Route.Name;
        EXPECT_TRUE(Sorter->QUnSort()) << Route.Name;
        EXPECT_EQ(Utf8(Col(1)), "c|a|b|d|e") << Route.Name;
        EXPECT_EQ(Utf8(Col(2)), "1|2|3|4|5") << Route.Name;
    }
}

} // namespace

namespace {

// A damaged index list in the settings' text form is refused whole: the
// settings, the index list and the rows stay as they were.
TEST_F(SortTest, ADamagedIndexTextChangesNothing) {
    // Item is the part of the text that the message must quote. In "i;u1;d9z" the first entry is
    // valid, so a refusal has to discard what was already read.
    const struct {
        const char16_t* Text;
        const char16_t* Item;
    } Cases[] = {
        {u"i;u-1", u"u-1"},    {u"i;d2147483647", u"d2147483647"}, {u"i;uabc", u"uabc"},
        {u"i;u1;d9z", u"d9z"}, {u"i;u70000", u"u70000"},
    };
    for (const bool Indexed : {true, false})
        for (const auto& Case : Cases) {
            Column({u"c", u"a", u"d", u"b"});
            TSortSettings* S = Sorter->SortSettings();
            // One run starts from an index list and the other from a plain column, so IndexShow
            // must survive the failed load both as true and as false.
            S->LoadFromString(Indexed ? u"i;d2" : u"u1");
            // A successful load leaves Show on. Switching it off here exposes a refused load that
            // has already changed the settings.
            S->SetShow(false);
            const String Saved = S->SaveToString(), Rows = Col(1);
            try {
                S->LoadFromString(Case.Text);
                // ADD_FAILURE notes the failure and goes on, unlike FAIL, so the checks below and
                // the remaining cases still run.
                ADD_FAILURE() << Utf8(Case.Text) << " loaded";
            } catch (const EConvertError& E) {
                EXPECT_EQ(E.Message(), String(u"Invalid sort index \"") + Case.Item + u"\"")
                    << Utf8(Case.Text);
            }
            EXPECT_EQ(S->SaveToString(), Saved) << Utf8(Case.Text);
            EXPECT_EQ(S->IndexShow(), Indexed) << Utf8(Case.Text);
            EXPECT_FALSE(S->Show()) << Utf8(Case.Text);
            EXPECT_EQ(Col(1), Rows) << Utf8(Case.Text);
        }
    // What is saved reads back the same.
    Column({u"c", u"a", u"d", u"b"});
    // 65535 is the highest column the list form holds, and d-1 is the text for no sort column. The
    // texts survive although the grid has only three columns, so saving does not depend on whether
    // a column exists.
    for (const char16_t* Text : {u"i;u1;d65535", u"i;d0", u"u2", u"d-1"}) {
        Sorter->SortSettings()->LoadFromString(Text);
        EXPECT_EQ(Sorter->SortSettings()->SaveToString(), String(Text));
    }
}

} // namespace
