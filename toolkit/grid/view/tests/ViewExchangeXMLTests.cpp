/*
 * Checks the grid's XML export and import, its JSON export, and that a failed export leaves an
 * existing file alone. Most tests save to or hand-write one g.xml in a temporary folder, load it
 * into the same grid and compare cells; others compare the exported bytes or text directly. Since
 * one grid both writes and reads, cells are blanked or the grid is shrunk before a load where old
 * content could hide a failure. Where xmllint and Python are installed, they judge the output as
 * independent parsers.
 */
#include "ChildRun.h"
#include "ViewTestSupport.h"

#include "grid/GridError.h"
#include "gridbase/IntList.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"

#include <cstdlib>
#include <functional>

namespace {

class ExchangeXMLTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // With no fixed cells the first row and column hold data, so a test starts from one record
        // of two cells.
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(2);
        Grid->SetRowCount(1);
    }
    String Xml() const { return Folder / u"g.xml"; }
    // Runs the command through the shell; an exit status of zero means that the tool is there.
    static bool HaveTool(const char* Check) { return std::system(Check) == 0; }
    TTempFolder Folder;
};

// Without a list of names the elements are called FIELD and the column index. A list shorter than
// the columns covers only the first ones: "name" serves column 0, and column 1 falls back to
// FIELD1. With the last argument true the empty cell is still written, as an empty element.
TEST_F(ExchangeXMLTest, TwoCellsMakeSevenLines) {
    Grid->SetCells(0, 0, u"x");
    Grid->SetCells(1, 0, u"y");
    Grid->SaveToXML(Xml(), u"LIST", u"ROW", nullptr);
    EXPECT_EQ(ReadFileBytes(Xml()), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<LIST>\r\n<ROW>\r\n"
                                    "<FIELD0>x</FIELD0>\r\n<FIELD1>y</FIELD1>\r\n</ROW>\r\n</LIST>\r\n");
    TStringList Names;
    Names.Add(u"name");
    Grid->SetCells(1, 0, u"");
    Grid->SaveToXML(Xml(), u"LIST", u"ROW", &Names, true);
    EXPECT_EQ(ReadFileBytes(Xml()), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<LIST>\r\n<ROW>\r\n"
                                    "<name>x</name>\r\n<FIELD1></FIELD1>\r\n</ROW>\r\n</LIST>\r\n");
}

TEST_F(ExchangeXMLTest, InvalidElementNamesAreRefusedBeforeTheFileIsTouched) {
    // Known bytes to compare after each refusal; a check made only after opening the file for
    // writing would have lost them.
    WriteFileBytes(Xml(), "OLD CONTENT");
    TStringList Names;
    Names.Add(u"Unit price");
    // The bad column name "Unit price" is present in all the cases, yet the message gives the list
    // or record name when that is bad too, so those two are checked before the column names.
    struct {
        const char16_t *List, *Record;
        const char16_t* Bad;
    } Cases[] = {{u"my list", u"row", u"my list"},
                 {u"list", u"1row", u"1row"},
                 {u"list", u"row", u"Unit price"},
                 {u"", u"row", u""},
                 {u"list", u"r<", u"r<"},
                 // a prefix no namespace declaration binds
                 {u"a:b", u"row", u"a:b"},
                 {u"list", u"x:row", u"x:row"}};
    for (const auto& Case : Cases) {
        try {
            Grid->SaveToXML(Xml(), Case.List, Case.Record, &Names);
            ADD_FAILURE() << Utf8(Case.Bad);
        } catch (const EKelGridError& E) {
            EXPECT_EQ(E.Message(), u"\"" + String(Case.Bad) + u"\" is not a valid XML element name");
        }
        EXPECT_EQ(ReadFileBytes(Xml()), "OLD CONTENT");
    }
    // Names of any script, digits, "-", "." and "_" after the first.
    Grid->SetXMLEncoding(u"UTF-8");
    Names.Clear();
    Names.Add(u"\u00e9t\u00e9_2.b-c");
    Grid->SetCells(0, 0, u"v");
    Grid->SaveToXML(Xml(), u"L\u4e2d", u"_r", &Names);
    // Blanked, so that "v" can only come from the file.
    Grid->SetCells(0, 0, u"");
    Grid->LoadFromXML(Xml());
    EXPECT_EQ(Grid->Cells(0, 0), u"v");
}

// A document whose records spread over more cells than a grid may load:
// one record of 4,000 fields above 3,000 records of one.
TEST_F(ExchangeXMLTest, ADocumentImplyingTooManyCellsIsRefusedInBoundedMemory) {
    // The document has only 10,000 fields, 4,000 in the first record and two in each of the
    // others. A grid needs the widest record times the number of records, though: 4,000 x 3,001,
    // or about 12 million cells.
    std::string Bytes = "<L><R>";
    for (int i = 0; i < 4000; ++i) Bytes += "<F>x</F>";
    Bytes += "</R>";
    for (int i = 0; i < 3000; ++i) Bytes += "<R><F>y</F><G>z</G></R>";
    WriteFileBytes(Xml(), Bytes + "</L>");
    Grid->SetCells(0, 0, u"old");
    // Runs in a child so that its peak memory can be measured. The grid there must still be 2 x 1
    // with "old" when the error arrives, so the size has to be checked before any cell is
    // replaced.
    const TChildRun Run = RunInChild([&] {
        try {
            Grid->LoadFromXML(Xml());
        } catch (const EKelGridError& E) {
            const bool Same = Grid->ColCount() == 2 && Grid->RowCount() == 1 && Grid->Cells(0, 0) == u"old";
            return E.Message() == u"Grid of 4000 x 3001 cells is larger than a load may make" ? (Same ? 0 : 2) : 3;
        }
        return 1;
    });
    EXPECT_EQ(Run.ExitCode, 0) << "1: accepted, 2: grid changed, 3: other message";
    EXPECT_LT(Run.PeakBytes, OneGiB);
}

// Written before empty cells became empty elements.
TEST_F(ExchangeXMLTest, OlderFilesQuotedEmptyCellsReadAsEmpty) {
    // Parsed, the element holds two quote characters, which in such a file mean an empty cell.
    // TextsReadBackEqual covers the opposite case: a cell that really holds two quotes keeps them
    // when exported and loaded again.
    WriteFileBytes(Xml(), "<LIST><ROW><A>x</A><B>&quot;&quot;</B></ROW></LIST>");
    Grid->LoadFromXML(Xml());
    EXPECT_EQ(Grid->Cells(0, 0), u"x");
    EXPECT_EQ(Grid->Cells(1, 0), u"");
}

TEST_F(ExchangeXMLTest, AFailedExportKeepsTheOldFile) {
    Grid->SetRowCount(3);
    Grid->SetCells(0, 2, u"z");
    // Rows 0 and 1 pass and row 2 throws, so the export fails when part of its output has already
    // been produced.
    Grid->OnSaveCell = [](TObject*, Integer, Integer ARow, String&) {
        if (ARow == 2) throw Exception(u"stop");
    };
    TIntList Positions{0, 0};
    const std::pair<const char*, std::function<void(const String&)>> Exports[] = {
        {"xml", [&](const String& F) { Grid->SaveToXML(F, u"L", u"R", nullptr); }},
        {"fixed", [&](const String& F) { Grid->SaveToFixed(F, &Positions); }},
        {"json", [&](const String& F) { Grid->SaveToJSON(F, u"r", nullptr); }},
    };
    for (const auto& [Name, Export] : Exports) {
        const String File = Folder / (u"k." + FromUtf8(Name));
        WriteFileBytes(File, "OLD CONTENT");
        // The exception must reach the caller, and the old bytes must outlive the rows that were
        // already handled.
        EXPECT_THROW(Export(File), Exception) << Name;
        EXPECT_EQ(ReadFileBytes(File), "OLD CONTENT") << Name;
    }
    // The three are k.xml, k.fixed and k.json, one for each export.
    EXPECT_EQ(Folder.FileCount(), 3u); // no temporary file left behind
}

TEST_F(ExchangeXMLTest, TextsReadBackEqual) {
    // Texts that once stood for others in old files ("$amp;" for "&", two
    // quotes for an empty cell) come back as written.
    const char16_t* Texts[] = {
        u"a&b",      u"1 < 2 > 0", u"say \"hi\"", u"",     u"two\r\nlines",   u"\u00e9\u20ac\U0001F600",
        u"lone\nLF", u"lone\rCR",  u"$amp;",      u"\"\"", u"a $amp; b &amp;"};
    Grid->SetColCount(Integer(std::size(Texts)));
    Grid->SetRowCount(2);
    for (Integer c = 0; c < Grid->ColCount(); ++c) {
        Grid->SetCells(c, 0, Texts[c]);
        // A plain second record, which would be lost or shifted if a text in the first one broke
        // the markup.
        Grid->SetCells(c, 1, u"r");
    }
    // The euro sign and the emoji do not exist in ISO-8859-1 and must still come back. The grid is
    // not refilled between the rounds, so the UTF-8 round saves what the first round loaded.
    for (const char16_t* Encoding : {u"ISO-8859-1", u"UTF-8"}) {
        Grid->SetXMLEncoding(Encoding);
        Grid->SaveToXML(Xml(), u"LIST", u"ROW", nullptr, true);
        // Emptied and cut to one column, so that the eleven columns found afterwards have to come
        // from the file.
        Grid->ClearAll();
        Grid->SetColCount(1);
        Grid->LoadFromXML(Xml());
        ASSERT_EQ(Grid->ColCount(), Integer(std::size(Texts)));
        ASSERT_EQ(Grid->RowCount(), 2);
        for (Integer c = 0; c < Grid->ColCount(); ++c) {
            EXPECT_EQ(Grid->Cells(c, 0), Texts[c]) << c;
            EXPECT_EQ(Grid->Cells(c, 1), u"r");
        }
    }
}

TEST_F(ExchangeXMLTest, ReadingMapsElementsAndAttributes) {
    // The id attribute counts as a field ahead of the elements: the second record gives "7" and
    // "3", and its empty B would be a third field. In this document "$amp;" reads as "&".
    WriteFileBytes(Xml(), "<LIST><ROW><A>1 $amp; 2</A><B>x</B></ROW><ROW id=\"7\"><A>3</A><B/></ROW></LIST>");
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->SetCells(1, 1, u"old");
    Grid->LoadFromXML(Xml(), false, true);
    // Row 0 holds the field names when the fixed cells are saved.
    EXPECT_EQ(Grid->Cells(0, 0), u"A");
    EXPECT_EQ(Grid->Cells(1, 0), u"B");
    EXPECT_EQ(Grid->Cells(0, 1), u"1 & 2");
    EXPECT_EQ(Grid->Cells(1, 1), u"x");
    EXPECT_EQ(Grid->Cells(0, 2), u"7");
    EXPECT_EQ(Grid->Cells(1, 2), u"3");
    // An empty element fills its cell but does not widen the grid.
    EXPECT_EQ(Grid->ColCount(), 2);
    // One row of field names and two records.
    EXPECT_EQ(Grid->RowCount(), 3);
}

TEST_F(ExchangeXMLTest, ReadingErrors) {
    try {
        Grid->LoadFromXML(Folder / u"none.xml");
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"XML file not found");
    }
    // ROW is still open when LIST is closed on the third line, which is the line the message must
    // name. The parser's own wording in between is not compared.
    WriteFileBytes(Xml(), "<LIST>\n<ROW>\n</LIST>");
    try {
        Grid->LoadFromXML(Xml());
        FAIL();
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message().starts_with(u"XMLDOM Parsing error ")) << Utf8(E.Message());
        EXPECT_TRUE(E.Message().ends_with(u" on line 3")) << Utf8(E.Message());
    }
    // An external entity is never fetched.
    WriteFileBytes(Folder / u"secret.txt", "secret");
    // The entity points to a file that does exist, so the load cannot fail merely because there is
    // nothing to fetch.
    WriteFileBytes(Xml(), "<!DOCTYPE L [<!ENTITY e SYSTEM \"" + Folder.Native(u"secret.txt") +
                              "\">]><L><R><F>&e;</F></R></L>");
    EXPECT_THROW(Grid->LoadFromXML(Xml()), Exception);
    EXPECT_EQ(Grid->Cells(0, 0), u"");
}

TEST_F(ExchangeXMLTest, XmllintAcceptsTheFile) {
    if (!HaveTool("xmllint --version >/dev/null 2>&1")) GTEST_SKIP() << "xmllint is not installed";
    // Holds the characters that markup reserves, one outside ISO-8859-1, and a control character
    // that XML 1.0 does not allow. Only xmllint judges this cell; the comparison after loading is
    // on the other one.
    Grid->SetCells(0, 0, u"a&b<c>\"\u4e2d\x01");
    // Half a character (a cell may hold ill-formed UTF-16) is written as U+FFFD.
    Grid->SetCells(1, 0, String(u"lone\xD800high\xDC00", 10));
    for (const char16_t* Encoding : {u"ISO-8859-1", u"UTF-8"}) {
        Grid->SetXMLEncoding(Encoding);
        Grid->SaveToXML(Xml(), u"LIST", u"ROW", nullptr, true);
        EXPECT_EQ(std::system(("xmllint --noout " + Folder.Native(u"g.xml")).c_str()), 0);
        Grid->SetCells(1, 0, u"");
        Grid->LoadFromXML(Xml());
        EXPECT_EQ(Grid->Cells(1, 0), u"lone\uFFFDhigh\uFFFD");
        // The load has put U+FFFD in place of the two halves, so they are set again for the next
        // encoding.
        Grid->SetCells(1, 0, String(u"lone\xD800high\xDC00", 10));
    }
}

TEST_F(ExchangeXMLTest, JsonRows) {
    struct Case {
        Integer Rows;
        const char16_t* Record;
        bool Names;
        const char16_t* Expected;
    };
    const Case Cases[] = {
        {2, u"", false, u"{\"grid\":[[\"a\",\"b\"]\r\n,[\"c\",\"d\\\"\\\\\\r\\n\\t\\u0001\"]\r\n]}\r\n"},
        {1, u"rec", true, u"{\"grid\":[{\"rec\":[{\"n\\\"1\":\"a\"},{\"n2\":\"b\"}]}\r\n]}\r\n"},
        {0, u"", false, u"{\"grid\":[]}\r\n"},
    };
    TStringList Names;
    Names.Add(u"n\"1");
    Names.Add(u"n2");
    for (const Case& C : Cases) {
        Grid->SetRowCount(std::max<Integer>(C.Rows, 1));
        Grid->SetCells(0, 0, u"a");
        Grid->SetCells(1, 0, u"b");
        if (C.Rows > 1) {
            Grid->SetCells(0, 1, u"c");
            Grid->SetCells(1, 1, u"d\"\\\r\n\t\x01");
        }
        // The size is kept at one row or more, so the case without rows gives its single row a
        // height of zero; the export leaves such a row out.
        if (C.Rows == 0) Grid->SetRowHeights(0, 0);
        String JSON;
        Grid->SaveToJSON(C.Record, C.Names ? &Names : nullptr, JSON);
        EXPECT_EQ(JSON, C.Expected) << C.Rows;
    }
}

TEST_F(ExchangeXMLTest, PythonAcceptsTheJson) {
    if (!HaveTool((PythonCommand() + " -c 'import json' >/dev/null 2>&1").c_str())) GTEST_SKIP() << "python3 is not installed";
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, u"q\"\\\r\n\u00e9\x02");
    Grid->SaveToJSON(Folder / u"g.json", u"r", nullptr);
    EXPECT_EQ(std::system((PythonCommand() + " -m json.tool " + Folder.Native(u"g.json") + " >/dev/null").c_str()), 0);
    // With both rows at height zero the list of rows is empty, and that too must be JSON that a
    // parser accepts.
    Grid->SetRowHeights(0, 0);
    Grid->SetRowHeights(1, 0);
    Grid->SaveToJSON(Folder / u"e.json", u"", nullptr);
    EXPECT_EQ(std::system((PythonCommand() + " -m json.tool " + Folder.Native(u"e.json") + " >/dev/null").c_str()), 0);
}

} // namespace
