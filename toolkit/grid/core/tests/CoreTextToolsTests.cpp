// Cell text tools: highlighting and marking in cells, the cell checker,
// fills, header texts, range formatting and the small services.

#include "CoreTestSupport.h"
#include "gridbase/CellCheck.h"
#include "rtl/Format.h"

#include <functional>

namespace {

// Exercises the grid's text tools on a small grid set up afresh for each test. The base SetUp must
// run first, because the sizing calls already use Grid. With five columns, four rows and one fixed
// column and row, the normal cells are columns 1 to 4 and rows 1 to 3, and the expected values
// below depend on that. The tests write cells, run one tool and read the cells back. Many tools
// take a leading flag that tells whether the fixed cells are included, so several tests look at
// row 0 or column 0 as well.
class TextToolsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Grid->SetColCount(5);
        Grid->SetRowCount(4);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
    }
};

struct THilightCase {
    const char16_t* Text;
    const char16_t* Search;
    // True makes the search respect case, so "AB" is not found in "cabbage".
    bool DoCase;
    // True accepts a match only when the search text is the whole cell text: "ab" matches "ab" but
    // not "cabbage".
    bool FullText;
    const char16_t* Expected;
};

TEST_F(TextToolsTest, HilightInCellTable) {
    const THilightCase Cases[] = {
        {u"cabbage", u"ab", false, false, u"c<HI>ab</HI>bage"},
        {u"c<HI>ab</HI>bage", u"ab", false, false, u"c<HI>ab</HI>bage"}, // earlier tags removed first
        {u"cabbage", u"ab", false, true, u"cabbage"},                    // whole text only
        {u"ab", u"ab", false, true, u"<HI>ab</HI>"},
        {u"cabbage", u"AB", false, false, u"c<HI>ab</HI>bage"},
        {u"cabbage", u"AB", true, false, u"cabbage"},
        // The search text is matched as typed: "&" finds the ampersand.
        {u"a&b", u"&", false, false, u"a<HI>&amp;</HI>b"},
    };
    Integer Index = 0;
    for (const THilightCase& C : Cases) {
        // The cell is written anew for each case, so no tags carry over from the case before.
        Grid->SetCells(2, 1, C.Text);
        Grid->HilightInCell(C.DoCase, 2, 1, C.Search, C.FullText);
        EXPECT_EQ(Grid->Cells(2, 1), String(C.Expected)) << "case " << Index++;
    }
    Grid->SetCells(2, 1, u"cabbage");
    Grid->HilightInCell(false, 2, 1, u"ab", false);
    Grid->UnHilightInCell(2, 1);
    EXPECT_EQ(Grid->Cells(2, 1), u"cabbage");
}

TEST_F(TextToolsTest, AreasOfColumnRowAndGrid) {
    Grid->TextFill(true, u"ab");
    Grid->HilightInCol(false, false, 2, u"ab", false);
    EXPECT_EQ(Grid->Cells(2, 0), u"ab");  // fixed row left alone
    EXPECT_EQ(Grid->Cells(2, 3), u"<HI>ab</HI>");
    EXPECT_EQ(Grid->Cells(3, 3), u"ab");
    // The leading true takes in the fixed column, which is why the cell in column 0 gets its mark.
    Grid->MarkInRow(true, false, 3, u"b");
    EXPECT_EQ(Grid->Cells(0, 3), u"a<E>b</E>");
    // Both removals need true here: the mark in column 0 would otherwise survive and fail the loop
    // over all 20 cells.
    Grid->UnHilightInGrid(true);
    Grid->UnMarkInGrid(true);
    for (Integer c = 0; c < 5; ++c)
        for (Integer r = 0; r < 4; ++r) EXPECT_EQ(Grid->Cells(c, r), u"ab") << c << "," << r;
    // The displayed text is the one highlighted.
    Grid->OnGetDisplText = [](TObject*, Integer, Integer, String& Value) { Value = u"x" + Value; };
    // "xa" joins the handler's "x" to the stored "a", so it can be found only in the displayed
    // text.
    Grid->HilightInGrid(false, false, u"xa", false);
    // GridCells reads without the handler, which would have put one more "x" in front.
    EXPECT_EQ(Grid->GridCells(1, 1), u"<HI>xa</HI>b");
}

TEST_F(TextToolsTest, Fills) {
    Grid->LinearFill(false);
    EXPECT_EQ(Grid->Cells(1, 1), u"1:1");
    EXPECT_EQ(Grid->Cells(4, 3), u"4:3");
    EXPECT_EQ(Grid->Cells(0, 1), u"");
    EXPECT_EQ(Grid->Cells(1, 0), u"");
    // The column is the first argument and the row the second, so column 3, row 2 gives "3-2".
    Grid->FormatFill(false, u"%d-%d");
    EXPECT_EQ(Grid->Cells(3, 2), u"3-2");
    // A format the two integers do not fit fills nothing.
    try {
        // Fixed cells are included this time, so an empty cell 0,0 afterwards shows that not even
        // the first cell was written.
        Grid->FormatFill(true, u"%s");
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"Format '%s' invalid or incompatible with argument");
    }
    EXPECT_EQ(Grid->Cells(3, 2), u"3-2");
    EXPECT_EQ(Grid->Cells(0, 0), u"");
    // The bound is exclusive: 3 allows 0, 1 and 2.
    Grid->RandomFill(false, 3);
    for (Integer c = 1; c < 5; ++c)
        for (Integer r = 1; r < 4; ++r) {
            const Integer V = Grid->Ints(c, r);
            EXPECT_TRUE(V >= 0 && V < 3) << V;
        }
    Grid->TextFill(true, u"t");
    EXPECT_EQ(Grid->Cells(0, 0), u"t");
}

// Marks every text it sees and asks to stop after StopAfter cells.
class TStoppingCheck : public TZirOvararIzazCheck {
public:
    using TZirOvararIzazCheck::TZirOvararIzazCheck;
    String MarkError(Integer, Integer, const String& Value) override {
        ++Calls;
        // A last result of 0 ends the grid check, and 1 lets it go on. Calls is raised first, so
        // StopAfter = 1 stops at the very first cell.
        SetLastResult(Calls >= StopAfter ? 0 : 1);
        return u"<e>" + Value + u"</e>";
    }
    void StartCheck() override { ++Starts; }
    void StopCheck() override { ++Stops; }
    // Calls keeps counting across checks. The default of 1000 is far above the 12 normal cells, so
    // it does not stop a check here.
    Integer Calls = 0, Starts = 0, Stops = 0, StopAfter = 1000;
};

TEST_F(TextToolsTest, CheckerMarksAndStops) {
    EXPECT_TRUE(Grid->CheckGrid(false)); // no checker
    auto* Checker = Create<TStoppingCheck>(Form);
    Checker->SetUseMarkError(true);
    Checker->SetGotoCell(true);
    Grid->SetCellChecker(Checker);
    Grid->TextFill(false, u"w");
    // The focus is put on the last cell, away from 1,1 where the check stops, so a focus left
    // there would show.
    Grid->FocusCell(4, 3);
    Checker->StopAfter = 1;
    EXPECT_FALSE(Grid->CheckGrid(false));
    EXPECT_EQ(Checker->Calls, 1);
    EXPECT_EQ(Grid->Cells(1, 1), u"<e>w</e>");
    EXPECT_EQ(Grid->Cells(2, 1), u"w");
    // StopCheck runs even when the check ends early.
    EXPECT_EQ(Checker->Stops, 1);
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 3);
    // A cell's old marks are removed before checking: the text stays marked once.
    Checker->StopAfter = 1000;
    Grid->CheckCell(1, 1);
    EXPECT_EQ(Grid->Cells(1, 1), u"<e>w</e>");
    // Freeing the checker must clear the grid's pointer to it. After that a check passes, as it
    // does with no checker set.
    Free(Checker);
    EXPECT_EQ(Grid->CellChecker(), nullptr);
    EXPECT_TRUE(Grid->CheckCell(1, 1));
}

TEST_F(TextToolsTest, RangeFormatting) {
    // Left 3 lies beyond right 2, so the range has no cells and the answer is true for any
    // alignment.
    EXPECT_TRUE(Grid->IsAlignment(TGridRect{3, 1, 2, 2}, taCenter)); // empty
    Grid->SetAlignment(TGridRect{1, 1, 2, 2}, taCenter);
    EXPECT_TRUE(Grid->IsAlignment(TGridRect{1, 1, 2, 2}, taCenter));
    // Column 3 was not centred, and one differing cell makes the answer false for the whole range.
    EXPECT_FALSE(Grid->IsAlignment(TGridRect{1, 1, 3, 2}, taCenter));
    Grid->SetFontStyle(TGridRect{1, 1, 2, 1}, fsItalic, true);
    EXPECT_TRUE(Grid->IsFontStyle(TGridRect{1, 1, 2, 1}, fsItalic));
    Grid->SetFontStyle(TGridRect{2, 1, 2, 1}, fsItalic, false);
    EXPECT_FALSE(Grid->IsFontStyle(TGridRect{1, 1, 2, 1}, fsItalic));
    Grid->SetCellColor(TGridRect{1, 1, 1, 1}, clRed);
    EXPECT_EQ(Grid->Colors(1, 1), clRed);
}

TEST_F(TextToolsTest, HeadersAndServices) {
    Grid->ColumnHeaders()->Add(u"Name");
    // The text holds a backslash and an "n", not a line break; the header cell receives a carriage
    // return in their place.
    Grid->ColumnHeaders()->Add(u"Two\\nlines");
    EXPECT_EQ(Grid->Cells(1, 0), u"Two\rlines");
    Grid->RowHeaders()->Add(u"");
    Grid->RowHeaders()->Add(u"first");
    EXPECT_EQ(Grid->Cells(0, 1), u"first");
    Grid->ClearColumnHeaders();
    EXPECT_EQ(Grid->Cells(0, 0), u"");
    EXPECT_EQ(Grid->Cells(1, 0), u"");

    EXPECT_EQ(Grid->Version(), u"8.6.11.0");
    EXPECT_EQ(Grid->PrintColWidth(4), 0);
    EXPECT_EQ(Grid->PrintColOffset(0), 0);
    // These are the nearest values outside the valid columns 0 to 4.
    for (Integer Bad : {-1, 5}) {
        try {
            Grid->PrintColWidth(Bad);
            ADD_FAILURE() << Bad;
        } catch (const EKelGridError& E) {
            EXPECT_EQ(E.Message(), u"Columns is not in valid range");
        }
    }

    EXPECT_TRUE(Grid->MustSkip(0, 1));
    EXPECT_FALSE(Grid->MustSkip(1, 1));
    Grid->Navigation()->PlainSettings().SkipReadOnly = true;
    // The handler gets the row before the column, while MustSkip takes the column first. Row 2 is
    // refused, so MustSkip(1, 2) is true and MustSkip(1, 1) is false.
    Grid->OnCanEditCell = [](TObject*, Integer ARow, Integer, bool& CanEdit) { CanEdit = ARow != 2; };
    EXPECT_TRUE(Grid->MustSkip(1, 2));
    EXPECT_FALSE(Grid->MustSkip(1, 1));
}

TEST_F(TextToolsTest, MergedColumnsRemergeOnChange) {
    Grid->SetCells(2, 1, u"same");
    Grid->SetCells(2, 2, u"same");
    Grid->SetCells(2, 3, u"other");
    // Equal neighbours in column 2 merge: row 2 joins row 1 and stops being a base cell, while
    // "other" in row 3 starts its own.
    Grid->MergedColumns()->Add(2);
    EXPECT_FALSE(Grid->IsBaseCell(2, 2));
    EXPECT_TRUE(Grid->IsBaseCell(2, 3));
    Grid->MergedColumns()->Clear();
    EXPECT_TRUE(Grid->IsBaseCell(2, 2));
}

TEST_F(TextToolsTest, FormatFillRefusesAWidthNoCellCanShow) {
    // For column 3, row 2, the width pads 3 to "  3", the precision turns 2 into "02", and "%%"
    // gives one percent sign.
    Grid->FormatFill(false, u"%3d|%.2d|%%");
    EXPECT_EQ(Grid->Cells(3, 2), u"  3|02|%");
    // The last format starts with a valid "%d", so a bad later part must also be refused before
    // any cell is written.
    for (const String& Fmt : {String(u"%.1000000d"), String(u"%1000d"), String(u"x%d %.256d")}) {
        try {
            Grid->FormatFill(false, Fmt);
            ADD_FAILURE() << Utf8(Fmt);
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(), u"Format '" + Fmt + u"' invalid or incompatible with argument");
        }
        EXPECT_EQ(Grid->Cells(3, 2), u"  3|02|%") << "nothing written";
    }
}

} // namespace

namespace {

// Row 0 and row 1 of every column as "Header|value".
std::string HeadersOverValues(TTestCore* G) {
    std::string S;
    // Real columns are read, so hidden ones are listed too. An empty column gives "| ".
    for (Integer c = 0; c < G->AllColCount(); ++c)
        S += Utf8(G->AllCells(c, 0)) + "|" + Utf8(G->AllCells(c, 1)) + " ";
    return S;
}

} // namespace

// The header lines stand over the columns they were given for: after any
// route that moves, swaps, puts in or takes out columns, showing the lines
// again (as switching the filter-edit row off does) writes each header over
// its own column's values, and the lines read as row 0 shows them. Lines
// waiting for columns still to come keep waiting.
TEST_F(TextToolsTest, HeaderLinesFollowTheirColumnsOnEveryRoute) {
    const struct {
        const char* Route;
        std::function<void(TTestCore*)> Edit;
        const char* Shown; // row 0|row 1 of each real column afterwards
    } Cases[] = {
        {"move right", [](TTestCore* G) { G->MoveColumn(1, 4); }, "-|- B|b C|c D|d A|a E|e F|f "},
        {"move left", [](TTestCore* G) { G->MoveColumn(5, 2); }, "-|- A|a E|e B|b C|c D|d F|f "},
        {"swap", [](TTestCore* G) { G->SwapColumns(2, 5); }, "-|- A|a E|e C|c D|d B|b F|f "},
        {"arrange at once",
         [](TTestCore* G) {
             // ASSERT_TRUE leaves only this lambda, so the comparison below still runs after a
             // failure.
             ASSERT_TRUE(G->ArrangeColumnsAtOnce({0, 6, 5, 4, 3, 2, 1}));
         },
         "-|- F|f E|e D|d C|c B|b A|a "},
        {"move past a hidden column",
         [](TTestCore* G) {
             // With C hidden, displayed column 4 is E, so A lands behind E and C keeps its place
             // after B.
             G->HideColumn(3);
             G->MoveColumn(1, 4);
         },
         "-|- B|b C|c D|d E|e A|a F|f "},
        {"put in", [](TTestCore* G) { G->InsertCols(2, 2); }, "-|- A|a | | B|b C|c D|d E|e F|f "},
        {"take out", [](TTestCore* G) { G->RemoveCols(2, 2); }, "-|- A|a D|d E|e F|f "},
        {"more columns after the last", [](TTestCore* G) { G->SetColCount(8); },
         "-|- A|a B|b C|c D|d E|e F|f G| "},
        {"fewer columns, then more again",
         [](TTestCore* G) {
             // Cutting to four columns drops the values of D, E and F but not their lines, so the
             // headers return over empty cells.
             G->SetColCount(4);
             G->SetColCount(8);
         },
         "-|- A|a B|b C|c D| E| F| G| "},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Route);
        Grid->UnHideColumnsAll();
        // Shrinking to one column first throws away the cells of the previous case.
        Grid->SetColCount(1);
        Grid->SetColCount(7);
        Grid->ColumnOrder()->Clear();
        TStringList Lines;
        // Eight lines for seven columns: G has no column yet and must wait.
        for (const char16_t* Line : {u"-", u"A", u"B", u"C", u"D", u"E", u"F", u"G"})
            Lines.Add(Line);
        Grid->SetColumnHeaders(&Lines);
        Grid->SetCells(0, 1, u"-");
        // Each value is the small letter of its header, "a" under A up to "f" under F, so a header
        // over the wrong column is visible.
        for (Integer c = 1; c < 7; ++c)
            Grid->SetCells(c, 1, String(1, char16_t(u'a' + c - 1)));
        Case.Edit(Grid);
        Grid->UnHideColumnsAll();
        Grid->FilterEdit()->SetEnabled(true);
        Grid->FilterEdit()->SetEnabled(false);
        EXPECT_EQ(HeadersOverValues(Grid), Case.Shown);
        // The smaller count is the limit, as a waiting line has no column to be compared with.
        for (Integer c = 1; c < std::min(Grid->ColumnHeaders()->Count(), Grid->AllColCount()); ++c)
            EXPECT_EQ(Utf8(Grid->ColumnHeaders()->Strings(c)), Utf8(Grid->AllCells(c, 0))) << "line " << c;
    }
}
