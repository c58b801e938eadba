// The legacy workbook import (.xls) read from the workbook stream's records:
// workbooks built record by record (XlsBuilder.h) and by xlwt, each read
// by xlrd too as the independent reader.

#include "ViewTestSupport.h"
#include "XlsBuilder.h"

#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace xlsbuild;

namespace {

// Builds small .xls workbooks in memory, has the grid list and load them, and compares the texts
// and sizes that result. Helper functions join BIFF records into strings, TBook turns globals and
// sheets into one workbook stream, and Write wraps that stream in a compound document inside a
// temporary folder. The builder's Cell takes row, column and format index, while the grid's Cells
// and SetCells take column, then row. Checks that need Python modules are skipped where those are
// not installed.
class ExchangeXlsTest : public ViewTest {
protected:
    bool HasPythonModule(const char* Module) {
        return std::system((PythonCommand() + " -c 'import " + Module + "' >/dev/null 2>&1").c_str()) == 0;
    }
    // Runs a Python script with the folder and a file name; answers what it
    // wrote to out.json.
    std::string Python(const std::string& Script, const String& File) {
        // The script finds out.json in sys.argv[1] and the workbook in sys.argv[2]. Both script.py
        // and out.json have fixed names, so a second call in the same test overwrites the first
        // call's files.
        WriteFileBytes(Folder / u"script.py", Script);
        const std::string Cmd = PythonCommand() + " " + Folder.Native(u"script.py") + " " + Folder.Native(u"out.json") +
                                " " + Folder.Native(File);
        // EXPECT, since ASSERT can return only from a void function; after a failed script the
        // read below still runs.
        EXPECT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        return ReadFileBytes(Folder / u"out.json");
    }
    // What xlrd reads from a workbook: per sheet its name and its cells as
    // [row, column, xlrd's cell type, value], value cells only (types: 1
    // text, 2 number, 3 date, 4 truth value, 5 error).
    std::string XlrdCells(const String& File) {
        return Python("import xlrd,sys,json\nb=xlrd.open_workbook(sys.argv[2])\n"
                      "json.dump([[s.name,[[r,c,s.cell_type(r,c),s.cell_value(r,c)] for r in range(s.nrows) "
                      "for c in range(s.ncols) if s.cell_type(r,c) not in (0,6)]] for s in b.sheets()],"
                      "open(sys.argv[1],'w'),ensure_ascii=True)\n",
                      File);
    }
    // BIFF8 keeps its records in a stream named "Workbook", BIFF5 in one named "Book". The full
    // path returned suits the grid; XlrdCells wants the bare name, because Python adds the folder
    // itself.
    String Write(const String& Name, const std::string& Stream, const char* StreamName = "Workbook") {
        WriteFileBytes(Folder / Name, CompoundDocument(Stream, StreamName));
        return Folder / Name;
    }
    TTempFolder Folder;
};

// Shared strings (0-4) crossing CONTINUE boundaries: one switches from 8-bit
// to 16-bit characters at the boundary, one from 16-bit to 8-bit, one
// carries rich-text runs and a phonetic block split by a boundary; a plain
// one follows.
std::string SharedStrings() {
    // Flag 0x0C announces both extras: a run count (2) and a phonetic size (6 bytes) stand before
    // the characters, and the two 4-byte runs and the phonetic bytes follow them.
    const std::string Rich = U16(4) + U8(0x0C) + U16(2) + U32(6) + "rich" + U32(0x00010000) + U32(0x00020002) +
                             std::string(6, 'p');
    // The string claims six characters but only "abc" fits here. The other three open the next
    // record, after a fresh flag byte that gives their width.
    const std::string Part1 = U32(5) + U32(5) + UnicodeString(u"plain", false) + U16(6) + U8(0) + "abc";
    const std::string Part2 = U8(1) + Chars16(u"\u00e9\u6f22\u5b57") + U16(5) + U8(1) + Chars16(u"\u5b57\u6f22");
    // The first 17 bytes are 9 of header, 4 of characters and 4 of the first run, so the boundary
    // falls between the two runs. No characters are split there, so the next record starts without
    // a flag byte.
    const std::string Part3 = U8(0) + "xyz" + Rich.substr(0, 17);
    const std::string Part4 = Rich.substr(17) + UnicodeString(u"after", false);
    return Record(rtSst, Part1) + Record(rtContinue, Part2) + Record(rtContinue, Part3) + Record(rtContinue, Part4);
}

// Formats: 0 general, 1 a built-in date, 2 a workbook's own date and time
// code, 3 a built-in "0.00", 4 a workbook's own code that only looks at
// digits ("[Red]0.0"), 5 an elapsed-time code.
std::string CellFormats() {
    std::string Out = Record(rtFormat, U16(164) + UnicodeString(u"yyyy-mm-dd hh:mm", false)) +
                      Record(rtFormat, U16(165) + UnicodeString(u"[Red]0.0", false)) +
                      Record(rtFormat, U16(166) + UnicodeString(u"[h]:mm", false));
    // A cell names its format by position in this list, not by format number: index 1 leads to
    // format 14, index 2 to 164, index 5 to 166. Reordering the list changes the meaning of the
    // cells built on it.
    for (unsigned Format : {0u, 14u, 164u, 2u, 165u, 166u}) Out += Record(rtXf, U16(0) + U16(Format) + std::string(16, '\0'));
    return Out;
}

TBook KindsBook() {
    TBook Book;
    // The second sheet is the active one.
    Book.Globals = Record(rtCodePage, U16(1200)) + Record(rtWindow1, std::string(10, '\0') + U16(1) + std::string(6, '\0')) +
                   CellFormats() + SharedStrings();
    Book.Sheets.push_back({u"Other", Record(rtLabelSst, Cell(0, 0, 0) + U32(0))});
    // Declares rows 0 to 6 and columns 0 to 5, each end given as one past the last. That is more
    // than the cells with values fill, and the load is expected to come out at five columns by six
    // rows all the same.
    std::string Data = Record(rtDimension, U32(0) + U32(7) + U16(0) + U16(6) + U16(0));
    for (unsigned Col = 0; Col < 5; ++Col) Data += Record(rtLabelSst, Cell(0, Col, 0) + U32(Col));
    // An RK value packs a number into 32 bits, as an integer or a shortened double, and a flag can
    // ask for division by 100: 1234 with the flag reads as 12.34, and 123 as 1.23. NUMBER holds a
    // full double.
    Data += Record(rtRk, Cell(1, 0, 0) + U32(RkInt(42, false))) + Record(rtRk, Cell(1, 1, 0) + U32(RkInt(1234, true))) +
            Record(rtRk, Cell(1, 2, 0) + U32(RkDouble(2.5, false))) + Record(rtRk, Cell(1, 3, 0) + U32(RkDouble(123, true))) +
            Record(rtNumber, Cell(1, 4, 0) + F64(0.001));
    // One record for a run of cells: row, first column, a format and number pair per cell, then
    // the last column. Four pairs from column 0 must end in 3.
    Data += Record(rtMulRk, U16(2) + U16(0) + U16(0) + U32(RkInt(-7, false)) + U16(0) + U32(RkInt(-250, true)) + U16(0) +
                              U32(RkDouble(0.75, false)) + U16(3) + U32(RkDouble(1234, true)) + U16(3));
    // The expression is the integer constant 1, unlike the stored results, so a reader that
    // evaluated formulas instead of taking the stored value would fail the test.
    auto FormulaCell = [](unsigned Col, const std::string& Value) {
        return Record(rtFormula, Cell(3, Col, 0) + Value + U16(0) + U32(0) + U16(3) + U8(0x1E) + U16(1));
    };
    // 0xFFFF in the last two bytes marks a result that is not a number. The first byte gives its
    // kind (0 text, 1 truth value, 2 error, 3 empty text) and the third its value; the text of
    // kind 0 comes in a STRING record.
    auto Special = [](unsigned Kind, unsigned Value) { return U8(Kind) + U8(0) + U8(Value) + U8(0) + U16(0) + U16(0xFFFF); };
    // A formula's text in a STRING record whose characters a CONTINUE record
    // holds.
    Data += FormulaCell(0, F64(3.25)) + FormulaCell(1, Special(0, 0)) + Record(rtString, U16(6) + U8(0)) +
            Record(rtContinue, U8(1) + Chars16(u"form\u00fcl")) + FormulaCell(2, Special(1, 1)) +
            FormulaCell(3, Special(2, 7)) + FormulaCell(4, Special(3, 0));
    // The last byte of BOOLERR tells an error (1) from a truth value (0), so the first cell is
    // False and the second is error 7.
    Data += Record(rtBoolErr, Cell(4, 0, 0) + U8(0) + U8(0)) + Record(rtBoolErr, Cell(4, 1, 0) + U8(0x07) + U8(1)) +
            Record(rtBlank, Cell(4, 2, 0)) + Record(rtLabel, Cell(4, 3, 0) + UnicodeString(u"label \u0416", true)) +
            Record(rtRString, Cell(4, 4, 0) + UnicodeString(u"runs", false) + U16(1) + U32(0));
    // The same 45366 is a date under format 1 and a plain number under 3 and 4. The "d" in "[Red]"
    // must not pass for a day code, and 0.75 under the elapsed-time code reads as a time of day.
    Data += Record(rtNumber, Cell(5, 0, 1) + F64(45366)) + Record(rtNumber, Cell(5, 1, 2) + F64(45366.5)) +
            Record(rtRk, Cell(5, 2, 3) + U32(RkInt(45366, false))) + Record(rtNumber, Cell(5, 3, 4) + F64(45366)) +
            Record(rtNumber, Cell(5, 4, 5) + F64(0.75));
    // Six blank cells in row 6, with formats but no values. The test expects six rows, 0 to 5, so
    // blanks must not make the grid grow.
    std::string Blanks = U16(6) + U16(0);
    for (unsigned Col = 0; Col < 6; ++Col) Blanks += U16(0);
    Data += Record(rtMulBlank, Blanks + U16(5));
    Book.Sheets.push_back({u"Data", Data});
    return Book;
}

TEST_F(ExchangeXlsTest, EveryKindOfCellReadsAsItsText) {
    const String File = Write(u"kinds.xls", KindsBook().Stream());
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<TStringList> Sheets(Grid->GetXLSSheets(File));
    EXPECT_EQ(Sheets->CommaText(), u"Other,Data");
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    // Both places receive error cells from the file. The load leaves the text that was there, so
    // "kept" shows up again in the expected table.
    Grid->SetCells(3, 3, u"kept");
    Grid->SetCells(1, 4, u"kept");
    Grid->LoadFromXLS(File);
    ASSERT_EQ(Grid->ColCount(), 5);
    ASSERT_EQ(Grid->RowCount(), 6);
    // Numbers and dates go through the program's own conversions, so the table holds under any
    // regional settings.
    const String Expected[6][5] = {
        {u"plain", u"abc\u00e9\u6f22\u5b57", u"\u5b57\u6f22xyz", u"rich", u"after"},
        {u"42", FloatToStr(12.34), FloatToStr(2.5), FloatToStr(1.23), FloatToStr(0.001)},
        {u"-7", FloatToStr(-2.5), FloatToStr(0.75), FloatToStr(12.34), u""},
        {FloatToStr(3.25), u"form\u00fcl", u"True", u"kept", u""},
        {u"False", u"kept", u"", u"label \u0416", u"runs"},
        {DateToStr(EncodeDate(2024, 3, 15)), DateTimeToStr(EncodeDate(2024, 3, 15) + 0.5), u"45366",
         FloatToStr(45366), TimeToStr(0.75)},
    };
    for (Integer r = 0; r < 6; ++r)
        for (Integer c = 0; c < 5; ++c) EXPECT_EQ(Utf8(Grid->Cells(c, r)), Utf8(Expected[r][c])) << c << "," << r;

    // Loading by name reaches the sheet that is not active, and the grid shrinks to its single
    // column.
    Grid->LoadFromXLSSheet(File, u"Other");
    EXPECT_EQ(Grid->ColCount(), 1);
    EXPECT_EQ(Grid->Cells(0, 0), u"plain");

    // Stands after the grid's own checks, so those run even without xlrd.
    if (!HasPythonModule("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
    EXPECT_EQ(XlrdCells(u"kinds.xls"),
              R"([["Other", [[0, 0, 1, "plain"]]], ["Data", [[0, 0, 1, "plain"], [0, 1, 1, "abc\u00e9\u6f22\u5b57"], )"
              R"([0, 2, 1, "\u5b57\u6f22xyz"], [0, 3, 1, "rich"], [0, 4, 1, "after"], [1, 0, 2, 42.0], [1, 1, 2, 12.34], )"
              R"([1, 2, 2, 2.5], [1, 3, 2, 1.23], [1, 4, 2, 0.001], [2, 0, 2, -7.0], [2, 1, 2, -2.5], [2, 2, 2, 0.75], )"
              R"([2, 3, 2, 12.34], [3, 0, 2, 3.25], [3, 1, 1, "form\u00fcl"], [3, 2, 4, 1], [3, 3, 5, 7], [3, 4, 1, ""], )"
              R"([4, 0, 4, 0], [4, 1, 5, 7], [4, 3, 1, "label \u0416"], [4, 4, 1, "runs"], [5, 0, 3, 45366.0], )"
              R"([5, 1, 3, 45366.5], [5, 2, 2, 45366.0], [5, 3, 2, 45366.0], [5, 4, 3, 0.75]]]])");
}

// A legacy sheet in BIFF5 (a "Book" stream): 8-bit texts in the workbook's
// code page (Windows-1251 here), its own date format, dates from 1904.
TEST_F(ExchangeXlsTest, Biff5WorkbooksReadTheirCodePageAndDates) {
    TBook Book;
    Book.Biff8 = false;
    // A BIFF5 XF record has 16 bytes, against 20 in BIFF8, so CellFormats cannot serve here.
    auto Xf5 = [](unsigned Format) { return Record(rtXf, U16(0) + U16(Format) + std::string(12, '\0')); };
    Book.Globals = Record(rtCodePage, U16(1251)) + Record(rtDateMode, U16(1)) +
                   Record(rtFormat, U16(164) + U8(10) + "dd.mm.yyyy") + Xf5(0) + Xf5(164);
    // "Лист", "Привет", "итог" in Windows-1251.
    const std::string Label = "\xCF\xF0\xE8\xE2\xE5\xF2", Result = "\xE8\xF2\xEE\xE3";
    // BIFF5 layouts differ from those above: DIMENSION counts rows in 16 bits, texts have a length
    // but no flag byte, and RSTRING counts its runs in one byte with two bytes per run.
    const std::string Data =
        Record(rtDimension, U16(0) + U16(2) + U16(0) + U16(3) + U16(0)) +
        Record(rtLabel, Cell(0, 0, 0) + U16(unsigned(Label.size())) + Label) + Record(rtRk, Cell(0, 1, 0) + U32(RkInt(5, false))) +
        Record(rtNumber, Cell(0, 2, 1) + F64(43904)) +
        Record(rtFormula, Cell(1, 0, 0) + U8(0) + std::string(5, '\0') + U16(0xFFFF) + U16(0) + U32(0) + U16(3) + U8(0x1E) +
                            U16(1)) +
        Record(rtString, U16(unsigned(Result.size())) + Result) +
        Record(rtRString, Cell(1, 1, 0) + U16(4) + "runs" + U8(1) + U16(0)) + Record(rtBoolErr, Cell(1, 2, 0) + U8(1) + U8(0));
    // The character codes CB, E8, F1 and F2 are the Windows-1251 bytes of "Лист", so the name too
    // has to be decoded with the workbook's code page.
    Book.Sheets.push_back({u"\u00cb\u00e8\u00f1\u00f2", Data});
    const String File = Write(u"old.xls", Book.Stream(), "Book");
    std::unique_ptr<TStringList> Sheets(Grid->GetXLSSheets(File));
    EXPECT_EQ(Sheets->CommaText(), u"\u041b\u0438\u0441\u0442");
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->LoadFromXLS(File);
    ASSERT_EQ(Grid->ColCount(), 3);
    ASSERT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->Cells(0, 0), u"\u041f\u0440\u0438\u0432\u0435\u0442");
    EXPECT_EQ(Grid->Cells(1, 0), u"5");
    // Dates from 1904 run 1462 days behind those from 1900: 43904 + 1462 = 45366, which is 15
    // March 2024.
    EXPECT_EQ(Grid->Cells(2, 0), DateToStr(EncodeDate(2024, 3, 15)));
    EXPECT_EQ(Grid->Cells(0, 1), u"\u0438\u0442\u043e\u0433");
    EXPECT_EQ(Grid->Cells(1, 1), u"runs");
    EXPECT_EQ(Grid->Cells(2, 1), u"True");

    if (!HasPythonModule("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
    EXPECT_EQ(XlrdCells(u"old.xls"),
              R"([["\u041b\u0438\u0441\u0442", [[0, 0, 1, "\u041f\u0440\u0438\u0432\u0435\u0442"], [0, 1, 2, 5.0], )"
              R"([0, 2, 3, 43904.0], [1, 0, 1, "\u0438\u0442\u043e\u0433"], [1, 1, 1, "runs"], [1, 2, 4, 1]]]])");
}

// Texts longer than a record holds: xlwt spreads them over CONTINUE
// records; each reads whole (32,767 characters is a cell's most).
TEST_F(ExchangeXlsTest, LongTextsReadWhole) {
    if (!HasPythonModule("xlwt") || !HasPythonModule("xlrd")) GTEST_SKIP() << "python3-xlwt or python3-xlrd is missing";
    String Latin, Wide;
    // The repeating patterns match the script's. A character lost or doubled at a record boundary
    // shifts everything after it, so the comparison notices.
    for (Integer i = 0; i < 32767; ++i) Latin += Char(u'a' + i % 26);
    for (Integer i = 0; i < 9000; ++i) Wide += Char(0x4E00 + i % 500);
    ASSERT_EQ(Python("import xlwt,xlrd,sys\n"
                     "texts=[''.join(chr(97+i%26) for i in range(32767)),''.join(chr(0x4e00+i%500) for i in range(9000))]\n"
                     "wb=xlwt.Workbook(); ws=wb.add_sheet('Long')\n"
                     "for r,t in enumerate(texts): ws.write(r,0,t)\n"
                     "ws.write(2,0,'end'); wb.save(sys.argv[2])\n"
                     "s=xlrd.open_workbook(sys.argv[2]).sheet_by_index(0)\n"
                     "open(sys.argv[1],'w').write('ok' if [s.cell_value(r,0) for r in range(3)]==texts+['end'] else 'xlrd')\n",
                     u"long.xls"),
              "ok");
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->LoadFromXLS(Folder / u"long.xls");
    ASSERT_EQ(Grid->RowCount(), 3);
    // Compared inside EXPECT_TRUE so that a failure prints the length and not 32,767 characters.
    EXPECT_TRUE(Grid->Cells(0, 0) == Latin) << Grid->Cells(0, 0).size();
    EXPECT_TRUE(Grid->Cells(0, 1) == Wide) << Grid->Cells(0, 1).size();
    EXPECT_EQ(Grid->Cells(0, 2), u"end");
}

// The shared strings' count is not trusted: a count far beyond the strings
// reads the strings there are, allocating nothing for the rest.
TEST_F(ExchangeXlsTest, ASharedStringCountBeyondTheStringsReadsTheStringsThereAre) {
    TBook Book;
    // Both counts claim 2,147,483,647 strings where two follow. The cell asks for index 1, so the
    // second string has to be reached as well.
    Book.Globals = Record(rtSst, U32(0x7FFFFFFF) + U32(0x7FFFFFFF) + UnicodeString(u"a", false) + UnicodeString(u"b", false));
    Book.Sheets.push_back({u"Data", Record(rtLabelSst, Cell(0, 0, 0) + U32(1))});
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->LoadFromXLS(Write(u"count.xls", Book.Stream()));
    EXPECT_EQ(Grid->ColCount(), 1);
    EXPECT_EQ(Grid->Cells(0, 0), u"b");
}

// A number in a date format beyond the calendar the program shows (after
// the year 9999) reads as its number, as it does from a workbook.
TEST_F(ExchangeXlsTest, ADateBeyondTheCalendarReadsAsItsNumber) {
    TBook Book;
    Book.Globals = CellFormats();
    // The calendar's last day, 31 December 9999, is serial 2958465, and 1e7 lies far beyond it.
    // Serial 2 is an early date: the 1900 system counts a 29 February 1900 that did not exist as
    // day 60, so days before it need their own conversion.
    Book.Sheets.push_back({u"Data", Record(rtNumber, Cell(0, 0, 1) + F64(1e7)) + Record(rtNumber, Cell(0, 1, 1) + F64(2))});
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->LoadFromXLS(Write(u"far.xls", Book.Stream()));
    EXPECT_EQ(Grid->Cells(0, 0), FloatToStr(1e7));
    EXPECT_EQ(Grid->Cells(1, 0), DateToStr(EncodeDate(1900, 1, 2)));
}

// Damaged records refuse the whole file with the reader's one message, the
// grid as it was.
TEST_F(ExchangeXlsTest, DamagedRecordsAreRefusedAndTheGridStays) {
    const std::string Strings = Record(rtSst, U32(2) + U32(2) + UnicodeString(u"a", false) + UnicodeString(u"b", false));
    auto Sheet = [&](const std::string& Globals, const std::string& Records) {
        TBook Book;
        Book.Globals = Globals;
        Book.Sheets.push_back({u"Data", Records});
        return Book.Stream();
    };
    const std::string Valid = Sheet(Strings, Record(rtLabelSst, Cell(0, 0, 0) + U32(0)) + Record(rtLabelSst, Cell(0, 1, 0) + U32(1)));
    // Its result is marked as text, which obliges a STRING record to follow; the case below puts
    // another cell there instead.
    const std::string FormulaText = Record(rtFormula, Cell(0, 0, 0) + U8(0) + std::string(5, '\0') + U16(0xFFFF) +
                                                        U16(0) + U32(0) + U16(3) + U8(0x1E) + U16(1));
    // Two sheets, the second's entry pointing at the first sheet's records:
    // each further entry would make the reader walk those records again.
    const std::string SamePlace = [&] {
        TBook Book;
        Book.Sheets = {{u"One", Record(rtLabelSst, Cell(0, 0, 0) + U32(0))}, {u"Two", ""}};
        Book.Globals = Strings;
        std::string Stream = Book.Stream();
        std::vector<size_t> Entries;
        // Walks the stream record by record: two bytes of type, two of length, then the data. It
        // notes where the data of the first two BOUNDSHEET records begins.
        for (size_t At = 0; At + 4 <= Stream.size() && Entries.size() < 2;) {
            const unsigned Type = uint8_t(Stream[At]) | uint8_t(Stream[At + 1]) << 8;
            if (Type == rtBoundSheet) Entries.push_back(At + 4);
            At += 4 + (uint8_t(Stream[At + 2]) | uint8_t(Stream[At + 3]) << 8);
        }
        // A BOUNDSHEET's data opens with the 4-byte stream position of its sheet, so copying those
        // bytes makes both entries name one place. If fewer than two entries were found, at()
        // throws.
        return Stream.replace(Entries.at(1), 4, Stream.substr(Entries.at(0), 4));
    }();
    // The stream ends in a 4-byte end record: cutting 4 bytes removes just that, while cutting 7
    // also takes 3 bytes from the last cell record. In the row cases the last column must equal
    // the first plus the number of cells minus one: two numbers from column 0 end in 1, not 2, and
    // two blanks from column 3 end in 4, not 3.
    const std::pair<const char*, std::string> Cases[] = {
        {"two sheets at one place", SamePlace},
        {"a shared string beyond the strings", Sheet(Strings, Record(rtLabelSst, Cell(0, 0, 0) + U32(2)))},
        {"a record running past the stream's end", Valid.substr(0, Valid.size() - 7)},
        {"a sheet without its end", Valid.substr(0, Valid.size() - 4)},
        {"a shared string's characters cut short",
         Sheet(Record(rtSst, U32(1) + U32(1) + U16(10) + U8(0) + "abc"), Record(rtLabelSst, Cell(0, 0, 0) + U32(0)))},
        {"a 16-bit character cut in two by a continuation",
         Sheet(Record(rtSst, U32(1) + U32(1) + U16(2) + U8(1) + "a") + Record(rtContinue, U8(1) + "\0b\0"),
               Record(rtLabelSst, Cell(0, 0, 0) + U32(0)))},
        {"a row of numbers whose last column disagrees with its numbers",
         Sheet("", Record(rtMulRk, U16(0) + U16(0) + U16(0) + U32(RkInt(1, false)) + U16(0) + U32(RkInt(2, false)) + U16(2)))},
        {"a row of blanks whose last column disagrees with its formats",
         Sheet("", Record(rtMulBlank, U16(0) + U16(3) + U16(0) + U16(0) + U16(3)))},
        {"a formula's text without its STRING record", Sheet(Strings, FormulaText + Record(rtLabelSst, Cell(0, 1, 0) + U32(1)))},
        {"a STRING record without a formula", Sheet("", Record(rtString, U16(1) + U8(0) + "x"))},
        {"a formula result of no known kind",
         Sheet("", Record(rtFormula, Cell(0, 0, 0) + U8(9) + std::string(5, '\0') + U16(0xFFFF) + U16(0) + U32(0) + U16(0)))},
        {"a number that is not finite", Sheet("", Record(rtNumber, Cell(0, 0, 0) + F64(std::nan(""))))},
        {"a column beyond every sheet", Sheet(Strings, Record(rtLabelSst, Cell(0, 16384, 0) + U32(0)))},
        {"a cell record shorter than a cell", Sheet("", Record(rtRk, Cell(0, 0, 0) + U16(0)))},
    };
    for (const auto& [What, Stream] : Cases) {
        SCOPED_TRACE(What);
        const String File = Write(u"damaged.xls", Stream);
        Grid->SetColCount(3);
        Grid->SetRowCount(2);
        Grid->SetCells(1, 1, u"kept");
        // Listing the sheets must refuse the file just as loading does, even where the damage sits
        // in a sheet's cells.
        for (int Step = 0; Step < 2; ++Step)
            try {
                // The temporary unique_ptr frees the list should the call succeed after all.
                if (Step == 0) std::unique_ptr<TStringList>(Grid->GetXLSSheets(File));
                else Grid->LoadFromXLS(File);
                ADD_FAILURE() << "accepted";
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), u"Incorrect Excel file");
            }
        EXPECT_EQ(Grid->ColCount(), 3);
        EXPECT_EQ(Grid->RowCount(), 2);
        EXPECT_EQ(Grid->Cells(1, 1), u"kept");
    }
    // The valid book the cases start from loads.
    Grid->LoadFromXLSSheet(Write(u"valid.xls", Valid), u"Data");
    // Shows that the refusals come from the damage and not from the way the books are built.
    EXPECT_EQ(Grid->Cells(1, 0), u"b");
}

} // namespace
