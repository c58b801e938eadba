/*
 * Runs the grid's CSV export and import through real files in a temporary folder and compares
 * exact bytes on one side and cell texts on the other. The fixture gives each test a grid of two
 * columns and one row without fixed cells, so cell (0, 0) is the first field of the first record.
 * Export tests set cells and compare the bytes written, import tests write bytes and look at the
 * cells, and round trips reload what was just saved. Grid options and cells stay as set until
 * changed, so the table-driven loops put the grid back into a known state before each case.
 */
#include "ChildRun.h"
#include "ViewTestSupport.h"
#include "grid/GridError.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "rtl/StringUtils.h"
#include "rtltesting/TestFiles.h"

#include <cstdlib>

namespace {

class ExchangeCSVTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Grid->SetColCount(2);
        Grid->SetRowCount(1);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
    }
    // Leaves out.csv in the folder, so a test can load the same file again after checking its
    // bytes.
    std::string Saved(bool Unicode = false) {
        Grid->SaveToCSV(Folder / u"out.csv", Unicode);
        return ReadFileBytes(Folder / u"out.csv");
    }
    // Zero for MaxRows sets no limit, and zero for IgnoreRows skips no line.
    void Load(const std::string& Bytes, Integer MaxRows = 0, Integer IgnoreRows = 0) {
        WriteFileBytes(Folder / u"in.csv", Bytes);
        Grid->LoadFromCSV(Folder / u"in.csv", MaxRows, IgnoreRows);
    }
    TTempFolder Folder;
};

TEST_F(ExchangeCSVTest, FieldsAreQuotedAsTheOptionsSay) {
    struct Case {
        const char16_t* Text;
        const char* Written;
        // Only QuoteEmpty is on by default, so a case spells out flags up to the last one it
        // changes.
        bool Multiline = false, Java = false, QuoteEmpty = true, Always = false;
    };
    // A CR LF inside a cell is written in one of three ways: as a vertical tab by default,
    // unchanged with Multiline, and as "~" with Java. An empty cell likewise becomes a pair of
    // quotes, nothing at all, or "^" with Java, even though QuoteEmpty is still on there.
    const Case Cases[] = {
        {u"plain", "plain"},
        {u"a,b", "\"a,b\""},
        {u"say \"hi\"", "\"say \"\"hi\"\"\""},
        {u"a\"b,c", "\"a\"\"b,c\""},
        {u"", "\"\""},
        {u"", "", false, false, false},
        {u"", "^", false, true},
        {u"one\r\ntwo", "\"one\vtwo\""},
        {u"one\r\ntwo", "\"one\r\ntwo\"", true},
        {u"one\r\ntwo", "one~two", false, true},
        // A lone line feed is enclosed too, so the record stays whole.
        {u"one\ntwo", "\"one\ntwo\""},
        // A reader may trim blanks in front of an unquoted field.
        {u"  padded  ", "\"  padded  \""},
        {u" ", "\" \""},
        // A field is enclosed once, whichever options ask for it.
        {u"say \"hi\"\r\nnext", "\"say \"\"hi\"\"\r\nnext\"", true},
        {u"comma,inside", "\"comma,inside\"", true, false, true, true},
        {u"comma,inside", "\"comma,inside\"", false, false, true, true},
        {u"say \"hi\"", "\"say \"\"hi\"\"\"", true, false, true, true},
        // JavaCSV encloses the delimiter too.
        {u"He said \"hi\", then left", "\"He said \"\"hi\"\", then left\"", false, true},
        {u"comma,inside", "\"comma,inside\"", false, true},
        {u"a,b\r\nc", "\"a,b~c\"", false, true},
    };
    for (const Case& C : Cases) {
        // All four options are set for every case, because a flag left over from the case before
        // would change the expected bytes.
        Grid->SetMultilinecells(C.Multiline);
        Grid->SetJavaCSV(C.Java);
        Grid->SetQuoteEmptyCells(C.QuoteEmpty);
        Grid->SetAlwaysQuotes(C.Always);
        Grid->SetColCount(2);
        Grid->SetRowCount(1);
        Grid->SetCells(0, 0, C.Text);
        Grid->SetCells(1, 0, u"z");
        // The neighbour "z" needs no quotes of its own, so it shows that enclosing is decided
        // field by field: it is quoted only when Always is on.
        EXPECT_EQ(Saved(), std::string(C.Written) + (C.Always ? ",\"z\"\r\n" : ",z\r\n")) << Utf8(C.Text);
        // Every combination reads back whole (a line break as CR LF; with
        // AlwaysQuotes as the LF it was written as).
        Grid->ClearAll();
        // The options are still those used for writing, which lets the load turn "^", "~" and the
        // vertical tab back into what they stood for. The cells were cleared first, so old
        // contents cannot pass for loaded ones.
        Grid->LoadFromCSV(Folder / u"out.csv");
        String Expected = C.Text;
        if (C.Always) Expected = StringReplace(Expected, u"\r\n", u"\n", {rfReplaceAll});
        EXPECT_EQ(Grid->ColCount(), 2) << Utf8(C.Text);
        EXPECT_EQ(Grid->Cells(0, 0), Expected) << Utf8(C.Text);
        EXPECT_EQ(Grid->Cells(1, 0), u"z") << Utf8(C.Text);
    }
    Grid->SetAlwaysQuotes(false);
}

TEST_F(ExchangeCSVTest, UnicodeWritesUtf8WithMarkAndAsciiReplacesOthers) {
    Grid->SetCells(0, 0, u"\u00e9\u20ac");
    Grid->SetCells(1, 0, u"x");
    // The mark EF BB BF comes first, then two bytes for U+00E9 and three for U+20AC. Without
    // Unicode each of the two characters becomes one "?".
    EXPECT_EQ(Saved(true), "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC,x\r\n");
    EXPECT_EQ(Saved(false), "??,x\r\n");
    Grid->SetDelimiter(u';');
    // The rectangle covers only the cell in column 1, row 0, so neither a delimiter nor the first
    // column is written.
    Grid->SaveToCSV(Folder / u"r.csv", TGridRect(1, 0, 1, 0), TEncoding::ANSI());
    EXPECT_EQ(ReadFileBytes(Folder / u"r.csv"), "x\r\n");
    // Appending writes the whole grid behind the existing record, now with the ";" set above. In
    // the ANSI encoding the two characters are the single bytes E9 and 80.
    Grid->AppendToCSV(Folder / u"r.csv", TEncoding::ANSI());
    EXPECT_EQ(ReadFileBytes(Folder / u"r.csv"), "x\r\n\xE9\x80;x\r\n");
}

// Records are written a chunk at a time; a long file is the same bytes as
// the records one after the other, characters outside the BMP included.
TEST_F(ExchangeCSVTest, LongFileIsEveryRecordInOrder) {
    // U+1D11E takes two 16-bit units in a String and four bytes in UTF-8, so a chunk ending
    // between the two units would damage it. Records grow with the digits of the row number, from
    // 20 bytes for row 0 to 23 for row 4999, which moves the chunk ends to different places within
    // a record.
    const Integer Rows = 5000;
    Grid->SetRowCount(Rows);
    std::string Expected = "\xEF\xBB\xBF";
    for (Integer r = 0; r < Rows; ++r) {
        Grid->SetCells(0, r, u"\U0001D11E \u00e9, \"q\"");
        Grid->SetCells(1, r, IntToStr(r));
        Expected += "\"\xF0\x9D\x84\x9E \xC3\xA9, \"\"q\"\"\"," + std::to_string(r) + "\r\n";
    }
    EXPECT_EQ(Saved(true), Expected);
    Grid->ClearAll();
    Grid->LoadFromCSV(Folder / u"out.csv");
    ASSERT_EQ(Grid->RowCount(), Rows);
    EXPECT_EQ(Grid->Cells(0, Rows - 1), u"\U0001D11E \u00e9, \"q\"");
    EXPECT_EQ(Grid->Cells(1, Rows - 1), IntToStr(Rows - 1));
}

TEST_F(ExchangeCSVTest, DelimiterIsDetectedInThreePasses) {
    struct Case {
        const char* Text;
        const char16_t* First;
        const char16_t* Second;
    };
    // In the second case the comma occurs once in the first line only and the semicolon once in
    // the second only, so no candidate fits both lines and the comma wins. That leaves "1;2" as
    // one field, which the test does not look at.
    const Case Cases[] = {
        {"a;b;c\r\n1;2;3\r\n", u"a", u"b"},        // pass 1
        {"a,b\r\n1;2\r\n", u"a", u"b"},            // pass 3 takes the first candidate reaching 1
        {"\"x;y\",b\r\n1,2\r\n", u"x;y", u"b"},    // quoted delimiters do not count
        {"only\r\n", u"only", u""},                // nothing separates fields
    };
    for (const Case& C : Cases) {
        // The first case widens the grid to three columns and leaves "b" in the second. Without
        // this reset the last case, which has no second field, could find old text there.
        Grid->SetColCount(2);
        Grid->SetCells(0, 0, u"");
        Grid->SetCells(1, 0, u"");
        Load(C.Text);
        EXPECT_EQ(Grid->Cells(0, 0), C.First) << C.Text;
        EXPECT_EQ(Grid->Cells(1, 0), C.Second) << C.Text;
        // The detected delimiter serves that load only. The property stays at zero, so the next
        // file is examined afresh.
        EXPECT_EQ(Grid->Delimiter(), Char(0));
    }
}

TEST_F(ExchangeCSVTest, FieldsAreReadWithQuotesBlanksAndLineBreaks) {
    struct Case {
        const char* Line;
        std::vector<const char16_t*> Cells;
    };
    const Case Cases[] = {
        {"\"a,b\",c", {u"a,b", u"c"}},
        {"\"say \"\"hi\"\"\",x", {u"say \"hi\"", u"x"}},
        {"  a,  b", {u"a", u"b"}},                 // blanks before every field go
        {"\"one\vtwo\",x", {u"one\r\ntwo", u"x"}},
        {"\"one\r\ntwo\",x", {u"one\r\ntwo", u"x"}}, // a field over two lines
        {"\"one\ntwo\rthree\",x", {u"one\ntwo\rthree", u"x"}}, // line breaks kept as they were
        {"a,", {u"a", u""}},                       // the delimiter at the end empties the last column
        {"a,b,c", {u"a", u"b", u"c"}},             // the grid grows for a third column
    };
    for (const Case& C : Cases) {
        Grid->SetColCount(2);
        // A delimiter set explicitly leaves nothing to detect, so these cases test the reading of
        // fields alone.
        Grid->SetDelimiter(u',');
        // The old text proves that "a," really stores an empty second field instead of leaving the
        // cell untouched.
        Grid->SetCells(0, 0, u"old");
        Grid->SetCells(1, 0, u"old");
        Load(std::string(C.Line) + "\r\n");
        ASSERT_EQ(Grid->ColCount(), Integer(C.Cells.size())) << C.Line;
        for (size_t k = 0; k < C.Cells.size(); ++k) EXPECT_EQ(Grid->Cells(Integer(k), 0), C.Cells[k]) << C.Line;
        // A line break inside quotes must not begin a new record, so even the fields spread over
        // several lines give one row.
        EXPECT_EQ(Grid->RowCount(), 1);
    }
}

// A quoted field without its closing quote once swallowed the rest of the
// line (with multi-line cells, the rest of the file).
TEST_F(ExchangeCSVTest, AnUnterminatedQuoteRefusesTheFileAndChangesNothing) {
    std::string Rest;
    for (int i = 1; i <= 1000; ++i) Rest += "r" + std::to_string(i) + ",x" + std::to_string(i) + "\r\n";
    const std::pair<std::string, const char16_t*> Cases[] = {
        {"a,b\r\n\"c,d\r\n" + Rest, u"Unterminated quoted field in line 2"},
        {"a,b\r\nc,\"d\r\n", u"Unterminated quoted field in line 2"},
        {"\"\r\n", u"Unterminated quoted field in line 1"},
    };
    for (const bool Multi : {false, true})
        for (const auto& [Bytes, Message] : Cases) {
            Grid->SetCSVMultilineCellImport(Multi);
            Grid->SetColCount(2);
            Grid->SetRowCount(1);
            Grid->SetCells(0, 0, u"old");
            try {
                Load(Bytes);
                ADD_FAILURE() << "accepted: " << Bytes.substr(0, 12);
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), Message) << Multi;
            }
            // The first record, "a,b", is well formed in two of the cases, yet none of it may
            // reach the grid: the refusal has to come before any cell or count changes.
            EXPECT_EQ(Grid->ColCount(), 2);
            EXPECT_EQ(Grid->RowCount(), 1);
            EXPECT_EQ(Grid->Cells(0, 0), u"old");
        }
}

// A few kilobytes that spread over more cells than a grid may load: one
// wide line above many short ones.
TEST_F(ExchangeCSVTest, AFileImplyingTooManyCellsIsRefusedInBoundedMemory) {
    // 4000 commas make 4001 fields, and 3000 short lines below make 3001 rows: about 13 KB of text
    // that would need 12,007,001 cells.
    std::string Bytes = std::string(4000, ',') + "\r\n";
    for (int i = 0; i < 3000; ++i) Bytes += "a\r\n";
    Grid->SetCells(0, 0, u"old");
    // The load runs in a child so that its peak memory is measured apart from the other tests. The
    // lambda answers with a number because the result is read back as the exit code.
    const TChildRun Run = RunInChild([&] {
        try {
            Load(Bytes);
        } catch (const EKelGridError& E) {
            const bool Same = Grid->ColCount() == 2 && Grid->RowCount() == 1 && Grid->Cells(0, 0) == u"old";
            return E.Message() == u"Grid of 4001 x 3001 cells is larger than a load may make" ? (Same ? 0 : 2) : 3;
        }
        return 1;
    });
    EXPECT_EQ(Run.ExitCode, 0) << "1: accepted, 2: grid changed, 3: other message";
    EXPECT_LT(Run.PeakBytes, OneGiB);
}

TEST_F(ExchangeCSVTest, TrimSpacesOffKeepsBlanksOfEveryField) {
    // With trimming left at its default, the blanks in front of both fields would be dropped.
    Grid->SetCSVTrimSpaces(false);
    Load(" a, b\r\n");
    EXPECT_EQ(Grid->Cells(0, 0), u" a");
    EXPECT_EQ(Grid->Cells(1, 0), u" b");
}

TEST_F(ExchangeCSVTest, RowsLimitsHeaderAndInsert) {
    std::string Text = "h1,h2\r\n";
    for (int i = 1; i <= 12; ++i) Text += std::to_string(i) + ",x\r\n";
    // The header line is dropped and does not count towards the limit: of 13 lines, "h1,h2" goes,
    // the next ten are loaded, and rows 0 to 9 hold "1" to "10".
    Grid->SetLoadFirstRow(false);
    Load(Text, 10);
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->Cells(0, 0), u"1");
    EXPECT_EQ(Grid->Cells(0, 9), u"10");

    Grid->SetLoadFirstRow(true);
    WriteFileBytes(Folder / u"more.csv", "skip,me\r\nm,n\r\n");
    // The last argument skips one line, so "skip,me" is left out although LoadFirstRow is on
    // again. The remaining record goes below the ten existing rows, as row 10.
    Grid->InsertFromCSV(Folder / u"more.csv", 0, 1);
    EXPECT_EQ(Grid->RowCount(), 11);
    EXPECT_EQ(Grid->Cells(0, 10), u"m");
    EXPECT_EQ(Grid->Cells(0, 9), u"10");
}

TEST_F(ExchangeCSVTest, EmptyTextIsAnErrorAndAnEmptyFileChangesNothing) {
    Grid->SetCells(0, 0, u"keep");
    Load("");
    EXPECT_EQ(Grid->Cells(0, 0), u"keep");
    // A stream read from its end has no line.
    TMemoryStream Stream;
    // Writing leaves the stream's position behind the fifth byte, so the load starts at the end
    // although the stream holds a record.
    Stream.WriteBuffer("a,b\r\n", 5);
    try {
        Grid->LoadFromCSVStream(Stream, 0, 0);
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"File is empty");
    }
    EXPECT_EQ(Grid->Cells(0, 0), u"keep");
}

TEST_F(ExchangeCSVTest, TextWithoutMarkIsUtf8WhenValidElseWindows1252) {
    Load("\xC3\xA9,x\r\n");
    EXPECT_EQ(Grid->Cells(0, 0), u"\u00e9");
    // E9 announces a three-byte UTF-8 sequence, but the comma comes where the third byte should
    // be. The text is therefore not valid UTF-8 and both bytes are read as Windows-1252.
    Load("\xE9\x80,x\r\n");
    EXPECT_EQ(Grid->Cells(0, 0), u"\u00e9\u20ac");
    // The length is given because the text contains zero bytes, which would otherwise end it. The
    // literal is split after FE because the letter "a" would be taken as another hex digit of the
    // escape.
    Load(std::string("\xFF\xFE" "a\0,\0b\0", 8));
    EXPECT_EQ(Grid->Cells(1, 0), u"b");
}

TEST_F(ExchangeCSVTest, SavedCellsReadBackEqual) {
    const char16_t* Texts[] = {u"plain", u"a,b", u"\"q\"", u"", u"two\r\nlines", u"x;y", u"\u00e9"};
    // No delimiter is set, so the load must find the comma by itself although cells contain both
    // "," and ";". The second row would shift if the line break in "two\r\nlines" split the first
    // record.
    for (bool Multiline : {false, true}) {
        Grid->SetMultilinecells(Multiline);
        Grid->SetColCount(Integer(std::size(Texts)));
        Grid->SetRowCount(2);
        for (Integer c = 0; c < Grid->ColCount(); ++c) {
            Grid->SetCells(c, 0, Texts[c]);
            Grid->SetCells(c, 1, u"r2");
        }
        Grid->SaveToCSV(Folder / u"round.csv", true);
        Grid->ClearAll();
        Grid->LoadFromCSV(Folder / u"round.csv");
        ASSERT_EQ(Grid->RowCount(), 2);
        for (Integer c = 0; c < Grid->ColCount(); ++c) {
            EXPECT_EQ(Grid->Cells(c, 0), Texts[c]) << c << " " << Multiline;
            EXPECT_EQ(Grid->Cells(c, 1), u"r2");
        }
    }
}

// Python's csv module reads the file field for field.
TEST_F(ExchangeCSVTest, PythonCsvReadsTheFile) {
    if (std::system((PythonCommand() + " -c 'import csv' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "python3 with its csv module is not installed";
    // Without multi-line cells the break would be written as a vertical tab, which Python would
    // hand over as it is.
    Grid->SetMultilinecells(true);
    const char16_t* Texts[] = {u"a,b", u"say \"hi\"", u"  lead", u"one\r\ntwo", u"\u00e9\u4e2d", u""};
    Grid->SetColCount(Integer(std::size(Texts)));
    for (Integer c = 0; c < Grid->ColCount(); ++c) Grid->SetCells(c, 0, Texts[c]);
    Grid->SaveToCSV(Folder / u"py.csv", true);
    // The encoding utf-8-sig removes the mark from the first field, and the empty newline argument
    // keeps CR LF inside a field unchanged. json.dumps escapes characters outside ASCII, so the
    // expected text is plain ASCII.
    const std::string Script = "import csv,sys,json\n"
                               "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                               "open(sys.argv[2],'w',encoding='utf-8').write(json.dumps(rows))\n";
    WriteFileBytes(Folder / u"read.py", Script);
    const std::string Cmd = PythonCommand() + " " + Folder.Native(u"read.py") + " " + Folder.Native(u"py.csv") + " " +
                            Folder.Native(u"py.json");
    ASSERT_EQ(std::system(Cmd.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(Folder / u"py.json"),
              "[[\"a,b\", \"say \\\"hi\\\"\", \"  lead\", \"one\\r\\ntwo\", \"\\u00e9\\u4e2d\", \"\"]]");
}

TEST_F(ExchangeCSVTest, AnExportFailingOnTheWayLeavesTheFileAsItWas) {
    Grid->SetRowCount(3);
    Grid->SetCells(0, 0, u"a");
    WriteFileBytes(Folder / u"out.csv", "kept\r\n");
    // The exception is thrown from the progress callback, once Progress reaches 50, while the
    // export is under way.
    Grid->OnFileProgress = [](TObject*, Integer Progress) {
        if (Progress >= 50) throw Exception(u"stopped");
    };
    EXPECT_THROW(Grid->SaveToCSV(Folder / u"out.csv"), Exception);
    EXPECT_EQ(ReadFileBytes(Folder / u"out.csv"), "kept\r\n");
    // The single file is out.csv itself, so the failed export leaves no partial or temporary file
    // beside it.
    EXPECT_EQ(Folder.FileCount(), 1u);
    Grid->OnFileProgress = nullptr;
    // With the callback gone the same export replaces the old contents. The five cells never set
    // are written as quoted empty fields.
    EXPECT_EQ(Saved(), "a,\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
}

} // namespace
