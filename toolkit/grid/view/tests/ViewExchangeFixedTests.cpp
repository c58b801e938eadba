/*
 * Checks how a grid is written to and read from text with fixed-width columns, mostly by comparing
 * exact file bytes and cell texts. Saving takes a list of column widths and adds the missing ones
 * to it; loading takes a list of start positions instead, so a round trip has to turn widths into
 * running sums. N positions bound N - 1 columns, and text after the last position is dropped.
 * Grid, folder and list belong to the fixture, which is built anew for each test, so the list
 * starts without entries.
 */
#include "ViewTestSupport.h"
#include "grid/GridError.h"
#include "gridbase/IntList.h"
#include "rtltesting/TestFiles.h"

#include <limits>

namespace {

class ExchangeFixedTest : public ViewTest {
protected:
    // With no fixed cells, the first column and line of a file correspond to cell 0,0, which the
    // expectations count from.
    void SetUp() override {
        ViewTest::SetUp();
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
    }
    TTempFolder Folder;
    TIntList List{0, 0};
};

TEST_F(ExchangeFixedTest, MissingWidthsComeFromTheWidestTextAndAreGivenBack) {
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, u"1234567");
    Grid->SetCells(0, 1, u"ab");
    Grid->SetCells(1, 0, u"toolong");
    Grid->SetCells(1, 1, u"x\r\ny");
    // Only column 0 gets a width, so "1234567" is cut to "123". Column 1 is measured: "toolong"
    // has 7 characters plus one separating blank, which gives the 8 appended to the list.
    List.Add(3);
    Grid->SaveToFixed(Folder / u"f.txt", &List);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items(1), 8);
    // A line break in a cell is a blank: every row stays one line.
    EXPECT_EQ(ReadFileBytes(Folder / u"f.txt"), "123toolong \r\nab x y     \r\n");
}

TEST_F(ExchangeFixedTest, LineBreaksNeverBreakARowOnTheWayBack) {
    Grid->SetColCount(2);
    Grid->SetRowCount(3);
    const char16_t* Texts[3][2] = {{u"one\r\ntwo", u"r0"}, {u"a\nb", u"r1"}, {u"c\rd", u"r2"}};
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 2; ++c) Grid->SetCells(c, r, Texts[r][c]);
    Grid->SaveToFixed(Folder / u"f.txt", &List);
    // Positions count from 1 and each is the previous one plus a width; the third only marks where
    // the second column ends.
    TIntList Positions{0, 0};
    Positions.Add(1);
    Positions.Add(1 + List.Items(0));
    Positions.Add(1 + List.Items(0) + List.Items(1));
    auto* Other = Create<TTestGrid>(Form);
    Other->SetParent(Form);
    Other->SetFixedCols(0);
    Other->SetFixedRows(0);
    // Starting from one row shows that the load itself grows the grid to 3.
    Other->SetRowCount(1);
    Other->LoadFromFixed(Folder / u"f.txt", &Positions, true);
    ASSERT_EQ(Other->RowCount(), 3);
    // CR LF collapses to a single blank just as a lone CR or LF does, and the padding is trimmed
    // on reading.
    const char16_t* Back[3][2] = {{u"one two", u"r0"}, {u"a b", u"r1"}, {u"c d", u"r2"}};
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 2; ++c) EXPECT_EQ(Other->Cells(c, r), Back[r][c]) << c << "," << r;
}

TEST_F(ExchangeFixedTest, SaveToAFileThatCannotBeMadeNamesIt) {
    const String Name = Folder / u"no/such/f.txt";
    try {
        Grid->SaveToFixed(Name, &List);
        FAIL();
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Cannot Create file " + Name);
    }
}

TEST_F(ExchangeFixedTest, PositionsInAnyOrderDelimitTheColumns) {
    WriteFileBytes(Folder / u"in.txt", "abcdeFGHIJKLMxyz\r\n  p  q\r\nr\r\ns\r\n");
    // Both orders must give columns of 6 - 1 = 5 and 14 - 6 = 8 characters; "xyz" from position 14
    // on belongs to no column.
    for (auto Order : {std::vector<Integer>{1, 6, 14}, std::vector<Integer>{14, 1, 6}}) {
        List.Clear();
        for (Integer P : Order) List.Add(P);
        // A load never reduces the row count, so the 4 expected below needs a grid that starts
        // smaller.
        Grid->SetRowCount(1);
        Grid->LoadFromFixed(Folder / u"in.txt", &List, true, -1);
        EXPECT_EQ(Grid->ColCount(), 2);
        EXPECT_EQ(Grid->RowCount(), 4);
        EXPECT_EQ(Grid->Cells(0, 0), u"abcde");
        EXPECT_EQ(Grid->Cells(1, 0), u"FGHIJKLM");
        EXPECT_EQ(Grid->Cells(0, 1), u"p");
        EXPECT_EQ(Grid->Cells(1, 1), u"q");
        // The caller's own list is left sorted: given 14, 1, 6 it then begins with 1.
        EXPECT_EQ(List.Items(0), 1);
    }
}

// Positions at the ends of the integer range, before the line, repeated or
// past its end: each column is the text from its start position (the line's
// first character for one before it) for the distance to the next position,
// as far as the line goes.
TEST_F(ExchangeFixedTest, PositionsFarOutsideTheLineReadWhatTheLineHolds) {
    WriteFileBytes(Folder / u"in.txt", "abcdefghij\r\n");
    const Integer Min = std::numeric_limits<Integer>::min(), Max = std::numeric_limits<Integer>::max();
    const struct {
        std::vector<Integer> Positions;
        // The width is taken from the positions as given, before the start is moved to the line:
        // -5 to 3 is 8 characters, "abcdefgh". From Min to Max the distance exceeds the Integer
        // range, so it needs a wider type or a clamp.
        std::vector<const char16_t*> Cells;
    } Cases[] = {
        {{Min, 5}, {u"abcdefghij"}},
        {{Min, Max}, {u"abcdefghij"}},
        {{1, Max}, {u"abcdefghij"}},
        {{Max, Max - 1, 3}, {u"cdefghij", u""}},
        {{-5, 3}, {u"abcdefgh"}},
        {{3, 3, 5}, {u"", u"cd"}},
        {{0, 1, 11, 12}, {u"a", u"abcdefghij", u""}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(Case.Positions));
        List.Clear();
        for (Integer P : Case.Positions)
            List.Add(P);
        Grid->SetColCount(1);
        Grid->SetRowCount(1);
        Grid->LoadFromFixed(Folder / u"in.txt", &List, true, -1);
        ASSERT_EQ(Grid->ColCount(), Integer(Case.Cells.size()));
        for (size_t c = 0; c < Case.Cells.size(); ++c)
            EXPECT_EQ(Grid->Cells(Integer(c), 0), Case.Cells[c]) << c;
    }
}

TEST_F(ExchangeFixedTest, MaxRowsReadsAtLeastOneLineAndNeverShrinks) {
    WriteFileBytes(Folder / u"in.txt", "a\r\nb\r\nc\r\nd\r\ne\r\n");
    List.Add(1);
    List.Add(2);
    // Pairs of row limit and lines expected: 0 still reads one line, -1 reads all five.
    const std::pair<Integer, Integer> Cases[] = {{0, 1}, {3, 3}, {-1, 5}};
    for (auto [MaxRows, Lines] : Cases) {
        Grid->SetRowCount(1);
        Grid->ClearAll();
        Grid->LoadFromFixed(Folder / u"in.txt", &List, true, MaxRows);
        // The last line read holds the letter at that offset, for 3 lines "c" in row 2, and the
        // row below must be empty.
        EXPECT_EQ(Grid->Cells(0, Lines - 1), String(1, Char(u'a' + Lines - 1))) << MaxRows;
        EXPECT_EQ(Grid->Cells(0, Lines), u"") << MaxRows;
    }
    Grid->SetRowCount(50);
    Grid->LoadFromFixed(Folder / u"in.txt", &List, true, -1);
    EXPECT_EQ(Grid->RowCount(), 50);
    try {
        Grid->LoadFromFixed(Folder / u"none.txt", &List, true, -1);
        FAIL();
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"File " + (Folder / u"none.txt") + u" not found");
    }
}

// The file holds one byte a code point: characters beyond the basic plane
// ("?" each, a flag of two code points "??") keep every column at the byte
// it was written at, on every line, and a cut never splits a pair.
TEST_F(ExchangeFixedTest, CharactersBeyondTheBasicPlaneKeepTheColumnsInPlace) {
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    const char16_t* Rows[3][3] = {
        {u"\U0001D11E clef \U0001F30D\U0001F331", u"next", u"end"},
        {u"plain", u"next", u"end"},
        {u"\U0001F1E9\U0001F1EA", u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", u"end"}};
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 3; ++c)
            Grid->SetCells(c, r, Rows[r][c]);
    Grid->SaveToFixed(Folder / u"f.txt", &List);
    ASSERT_EQ(List.Count(), 3);
    // Counted in UTF-16 units the same text would be 12 long, because three of its characters are
    // surrogate pairs.
    EXPECT_EQ(List.Items(0), 10); // the widest is 9 code points, and a blank
    EXPECT_EQ(List.Items(1), 7);
    EXPECT_EQ(ReadFileBytes(Folder / u"f.txt"), "? clef ?? next   end \r\n"
                                                "plain     next   end \r\n"
                                                "??        ?????? end \r\n");
    // The first save filled the list, so this one measures nothing and obeys the 5: six characters
    // are cut to five, with no blank left before "end".
    List.SetItems(1, 5);
    Grid->SaveToFixed(Folder / u"f.txt", &List);
    EXPECT_EQ(ReadFileBytes(Folder / u"f.txt"), "? clef ?? next end \r\n"
                                                "plain     next end \r\n"
                                                "??        ?????end \r\n");
}

} // namespace
