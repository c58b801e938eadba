// Every export of a grid of awkward texts read back by the program users
// open it with: Python's csv, json, xml.etree, html.parser, python-docx and
// openpyxl each read the file, and every cell must come back as the grid
// held it (with the few changes a format itself makes, listed below).

#include "ViewTestSupport.h"

#include "gridbase/IntList.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"
#include "rtl/StringUtils.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Clipbrd.h"

#include <cstdlib>
#include <functional>

namespace {

// 3 rows of 4 cells; the long text stays within a workbook cell's 32,767
// characters.
const std::vector<String>& AwkwardCells() {
    static const std::vector<String> Texts{
        u"say \"hi\", ok", u"two\r\nlines", u"lone\nLF", u"tab\there", u"007", u"12345678901234567890",
        u"\u00e9\u6f22\U0001F600", u"  padded  ", u"", String(32000, u'x') + u"end", u"1,234.5", u"1 < 2 & 3 > 0"};
    return Texts;
}

// Reads the file in the given format and writes its cells, row by row, as a
// JSON list of lists of texts.
const char* ReaderScript = R"(import sys, json
fmt, path, out = sys.argv[1], sys.argv[2], sys.argv[3]
if fmt.startswith('csv'):
    import csv
    delimiter = {'csv': ',', 'csvsemicolon': ';', 'csvtab': '\t'}[fmt]
    with open(path, newline='', encoding='utf-8-sig') as f:
        rows = [r for r in csv.reader(f, delimiter=delimiter, strict=True)]
elif fmt == 'json':
    rows = json.load(open(path, encoding='utf-8'))['grid']
elif fmt == 'xml':
    import xml.etree.ElementTree as ET
    rows = [[c.text or '' for c in r] for r in ET.parse(path).getroot()]
elif fmt == 'html':
    from html.parser import HTMLParser
    class Cells(HTMLParser):
        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.rows, self.cell = [], None
        def handle_starttag(self, tag, attrs):
            if tag == 'tr': self.rows.append([])
            elif tag in ('td', 'th'): self.cell = ''
            elif tag == 'br' and self.cell is not None: self.cell += '\n'
        def handle_endtag(self, tag):
            if tag in ('td', 'th') and self.cell is not None:
                self.rows[-1].append(self.cell)
                self.cell = None
        def handle_data(self, data):
            if self.cell is not None: self.cell += data
    parser = Cells()
    parser.feed(open(path, encoding='utf-8-sig').read())
    rows = parser.rows
elif fmt == 'docx':
    import docx
    rows = [[c.text for c in r.cells] for r in docx.Document(path).tables[0].rows]
elif fmt == 'xlsx':
    import openpyxl
    ws = openpyxl.load_workbook(path).active
    rows = [['' if v is None else v if isinstance(v, str) else repr(v) for v in r]
            for r in ws.iter_rows(min_row=1, max_row=3, max_col=4, values_only=True)]
json.dump(rows, open(out, 'w', encoding='utf-8'), ensure_ascii=True)
)";

class ExchangeRoundTripTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(4);
        Grid->SetRowCount(3);
        Grid->SetMultilinecells(true);
        for (size_t i = 0; i < AwkwardCells().size(); ++i) Grid->SetCells(Integer(i % 4), Integer(i / 4), AwkwardCells()[i]);
        WriteFileBytes(Folder / u"read.py", ReaderScript);
    }
    // The cells as the Python reader saw them, as one JSON text.
    std::string ReadBack(const char* Format, const String& File) {
        const std::string Cmd = PythonCommand() + " " + Folder.Native(u"read.py") + " " + Format + " " +
                                Utf8(File) + " " + Folder.Native(u"out.json");
        EXPECT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        return ReadFileBytes(Folder / u"out.json");
    }
    // The JSON text of the grid's cells, each changed by Change.
    static std::string Expected(const std::function<String(const String&)>& Change) {
        String Json = u"[";
        for (Integer r = 0; r < 3; ++r) {
            Json += r ? u", [" : u"[";
            for (Integer c = 0; c < 4; ++c) {
                String Text = Change(AwkwardCells()[size_t(r * 4 + c)]);
                String Escaped;
                for (size_t i = 0; i < Text.size(); ++i) {
                    const Char Ch = Text[i];
                    if (Ch == u'"' || Ch == u'\\') Escaped += String(u"\\") + Ch;
                    else if (Ch == u'\n') Escaped += u"\\n";
                    else if (Ch == u'\r') Escaped += u"\\r";
                    else if (Ch == u'\t') Escaped += u"\\t";
                    else if (Ch < 0x20 || Ch > 0x7E) Escaped += u"\\u" + LowerCase(IntToHex(Integer(Ch), 4));
                    else Escaped += Ch;
                }
                Json += (c ? u", \"" : u"\"") + Escaped + u"\"";
            }
            Json += u"]";
        }
        return Utf8(Json + u"]");
    }
    // Where two JSON texts first differ, with a little context: the long
    // cell would drown any other report.
    static std::string Difference(const std::string& Got, const std::string& Want) {
        size_t At = 0;
        while (At < Got.size() && At < Want.size() && Got[At] == Want[At]) ++At;
        const size_t From = At < 40 ? 0 : At - 40;
        return "read: ..." + Got.substr(From, 100) + "\nwant: ..." + Want.substr(From, 100);
    }
    void ExpectReadBack(const char* Format, const String& File, const std::string& Want) {
        const std::string Got = ReadBack(Format, File);
        EXPECT_TRUE(Got == Want) << Difference(Got, Want);
    }
    static String Same(const String& Text) { return Text; }
    static String LineFeeds(const String& Text) { return StringReplace(Text, u"\r\n", u"\n", {rfReplaceAll}); }
    bool HasModule(const char* Module) {
        return std::system((PythonCommand() + " -c 'import " + Module + "' >/dev/null 2>&1").c_str()) == 0;
    }
    TTempFolder Folder;
};

TEST_F(ExchangeRoundTripTest, PythonCsvReadsEveryCell) {
    Grid->SaveToCSV(Folder / u"g.csv");
    ExpectReadBack("csv", Folder / u"g.csv", Expected(Same));
}

// Every CSV dialect, read by Python's strict csv reader and by the grid:
// each cell comes back as written, with only the changes its dialect makes.
TEST_F(ExchangeRoundTripTest, EveryCsvDialectReadsBackInPythonAndTheGrid) {
    auto Vt = [](const String& T) { return StringReplace(T, u"\r\n", u"\v", {rfReplaceAll}); };
    // JavaCSV writes each line break as "~" (read back as CR LF) and an
    // empty cell as "^".
    auto Java = [](const String& T) {
        if (T.empty()) return String(u"^");
        return StringReplace(
            StringReplace(StringReplace(T, u"\r\n", u"~", {rfReplaceAll}), u"\r", u"~", {rfReplaceAll}),
            u"\n", u"~", {rfReplaceAll});
    };
    auto JavaBack = [Java](const String& T) {
        return T.empty() ? T : StringReplace(Java(T), u"~", u"\r\n", {rfReplaceAll});
    };
    struct TDialect {
        const char* Name;
        bool Multi, Always, JavaCSV;
        Char Delimiter;
        const char* Reader;
        std::function<String(const String&)> Python, Grid;
    };
    const TDialect Dialects[] = {
        {"multi-line cells", true, false, false, u',', "csv", Same, Same},
        // With multi-line cells a quoted field keeps its CR LF; else it is
        // written as LF.
        {"multi-line cells, always quotes", true, true, false, u',', "csv", Same, Same},
        {"always quotes", false, true, false, u',', "csv", LineFeeds, LineFeeds},
        {"default: a line break as VT", false, false, false, u',', "csv", Vt, Same},
        {"semicolons", true, false, false, u';', "csvsemicolon", Same, Same},
        {"tabs", true, false, false, u'\t', "csvtab", Same, Same},
        {"JavaCSV: a line break as ~", false, false, true, u',', "csv", Java, JavaBack},
    };
    for (const TDialect& D : Dialects) {
        SCOPED_TRACE(D.Name);
        for (size_t i = 0; i < AwkwardCells().size(); ++i)
            Grid->SetCells(Integer(i % 4), Integer(i / 4), AwkwardCells()[i]);
        Grid->SetMultilinecells(D.Multi);
        Grid->SetAlwaysQuotes(D.Always);
        Grid->SetJavaCSV(D.JavaCSV);
        Grid->SetDelimiter(D.Delimiter);
        Grid->SaveToCSV(Folder / u"d.csv", true);
        ExpectReadBack(D.Reader, Folder / u"d.csv", Expected(D.Python));
        Grid->ClearAll();
        Grid->LoadFromCSV(Folder / u"d.csv");
        ASSERT_EQ(Grid->ColCount(), 4);
        ASSERT_EQ(Grid->RowCount(), 3);
        for (size_t i = 0; i < AwkwardCells().size(); ++i)
            EXPECT_TRUE(Grid->Cells(Integer(i % 4), Integer(i / 4)) == D.Grid(AwkwardCells()[i]))
                << i << ": " << Utf8(Grid->Cells(Integer(i % 4), Integer(i / 4))).substr(0, 60);
    }
}

TEST_F(ExchangeRoundTripTest, PythonJsonReadsEveryCell) {
    Grid->SaveToJSON(Folder / u"g.json", String(), nullptr);
    ExpectReadBack("json", Folder / u"g.json", Expected(Same));
}

TEST_F(ExchangeRoundTripTest, XmlEtreeReadsEveryCell) {
    Grid->SetXMLEncoding(u"UTF-8");
    Grid->SaveToXML(Folder / u"g.xml", u"LIST", u"ROW", nullptr, true);
    ExpectReadBack("xml", Folder / u"g.xml", Expected(Same));
}

// HTML has one kind of line break (<br>), and an empty cell holds a
// no-break space, so that a browser draws the cell.
TEST_F(ExchangeRoundTripTest, HtmlParserReadsEveryCell) {
    Grid->SaveToHTML(Folder / u"g.html");
    ExpectReadBack("html", Folder / u"g.html",
                   Expected([](const String& Text) { return Text.empty() ? String(u"\u00a0") : LineFeeds(Text); }));
}

// A document's line break is one break.
TEST_F(ExchangeRoundTripTest, PythonDocxReadsEveryCell) {
    if (!HasModule("docx")) GTEST_SKIP() << "python3-docx is not installed";
    Grid->SaveToDOC(Folder / u"g.docx");
    ExpectReadBack("docx", Folder / u"g.docx", Expected(LineFeeds));
}

// A workbook's texts stay texts, whatever they look like; a line break in
// a spreadsheet cell is one LF.
TEST_F(ExchangeRoundTripTest, OpenpyxlReadsEveryCell) {
    if (!HasModule("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    Grid->SaveToXLS(Folder / u"g.xlsx");
    ExpectReadBack("xlsx", Folder / u"g.xlsx", Expected(LineFeeds));
}

// The default CSV dialect writes a line break inside a field as VT and reads
// every VT as a line break: a VT in a cell comes back as CR LF (a known
// limit, with Multilinecells too). Every other cell of the row is kept.
TEST_F(ExchangeRoundTripTest, AVerticalTabInACsvCellReadsBackAsALineBreak) {
    for (bool Multi : {false, true}) {
        Grid->SetMultilinecells(Multi);
        for (size_t i = 0; i < AwkwardCells().size(); ++i)
            Grid->SetCells(Integer(i % 4), Integer(i / 4), AwkwardCells()[i]);
        Grid->SetCells(0, 0, u"v\vt");
        Grid->SaveToCSV(Folder / u"vt.csv", true);
        Grid->ClearAll();
        Grid->LoadFromCSV(Folder / u"vt.csv");
        EXPECT_EQ(Grid->Cells(0, 0), u"v\r\nt") << Multi;
        EXPECT_EQ(Grid->Cells(1, 0), AwkwardCells()[1]) << Multi;
    }
}

// Every export with an import of its own, read back by the grid: the awkward
// cells and a few more (a lone CR, a trailing line break, a semicolon, a TAB
// and blanks at both ends) come back as the grid held them, but for the
// changes a format makes (a workbook cell breaks its lines with LF alone).
TEST_F(ExchangeRoundTripTest, EveryExportWithAnImportReadsBackInTheGrid) {
    std::vector<String> Cells = AwkwardCells();
    for (const String& More :
         {String(u"lone\rCR"), String(u"ends\r\n"), String(u"a;b"), String(u"\t both \t")})
        Cells.push_back(More);
    const Integer Rows = Integer(Cells.size() + 3) / 4;
    struct TFormat {
        const char* Name;
        std::function<void()> Save, Load;
        std::function<String(const String&)> Change;
    };
    TMemoryStream Stream;
    TIntList Widths(0, 0);
    // A fixed-width line is one byte a character: a line break becomes a
    // blank, a character beyond Latin-1 a "?" (a pair of surrogates one),
    // and the load trims the padding.
    auto FixedWidth = [](const String& Text) {
        String Out;
        for (size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            if (Text[i] >= 0xD800 && Text[i] <= 0xDBFF) ++i;
            Out += Text[i] == u'\r' || Text[i] == u'\n' ? u' ' : Text[i] > 0xFF ? u'?' : Text[i];
        }
        return Trim(Out);
    };
    auto Spreadsheet = [](const String& Text) {
        return StringReplace(LineFeeds(Text), u"\r", u"\n", {rfReplaceAll});
    };
    const std::vector<TFormat> Formats = {
        {"own text file", [&] { Grid->SaveToFile(Folder / u"g.txt"); },
         [&] { Grid->LoadFromFile(Folder / u"g.txt"); }, Same},
        {"own text stream",
         [&] {
             Stream.Clear();
             Grid->SaveToStream(Stream);
         },
         [&] {
             Stream.SetPosition(0);
             Grid->LoadFromStream(Stream);
         },
         Same},
        {"binary cell file", [&] { Grid->SaveToBinFile(Folder / u"g.bin"); },
         [&] { Grid->LoadFromBinFile(Folder / u"g.bin"); }, Same},
        {"binary cell stream",
         [&] {
             Stream.Clear();
             Grid->SaveToBinStream(Stream);
         },
         [&] {
             Stream.SetPosition(0);
             Grid->LoadFromBinStream(Stream);
         },
         Same},
        {"clipboard cells",
         [&] {
             Grid->Navigation()->PlainSettings().AllowFmtClipboard = true;
             Grid->SetSelection(TGridRect{0, 0, 3, Rows - 1});
             Grid->CopySelectionToClipboard();
         },
         [&] {
             Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
             Grid->SetSelection(TGridRect{0, 0, 0, 0});
             Grid->PasteSelectionFromClipboard();
         },
         Same},
        {".xlsx", [&] { Grid->SaveToXLS(Folder / u"g.xlsx"); },
         [&] { Grid->LoadFromXLS(Folder / u"g.xlsx"); }, Spreadsheet},
        {"XML in UTF-8",
         [&] {
             Grid->SetXMLEncoding(u"UTF-8");
             Grid->SaveToXML(Folder / u"g.xml", u"LIST", u"ROW", nullptr, true);
         },
         [&] { Grid->LoadFromXML(Folder / u"g.xml"); }, Same},
        {"fixed width",
         [&] {
             Widths.Clear();
             Grid->SaveToFixed(Folder / u"g.fixed", &Widths);
         },
         [&] {
             // Each column starts where the widths the export chose put it.
             TIntList Starts(0, 0);
             Starts.Add(1);
             for (Integer c = 0; c < Widths.Count(); ++c)
                 Starts.Add(Starts.Items(c) + Widths.Items(c));
             Grid->LoadFromFixed(Folder / u"g.fixed", &Starts, true);
         },
         FixedWidth},
    };
    for (const TFormat& F : Formats) {
        SCOPED_TRACE(F.Name);
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows);
        for (size_t i = 0; i < Cells.size(); ++i) Grid->SetCells(Integer(i % 4), Integer(i / 4), Cells[i]);
        F.Save();
        // The grid's own text lists only the cells that hold a text: the
        // load starts from an empty grid.
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < 4; ++c) Grid->SetCells(c, r, String());
        F.Load();
        ASSERT_EQ(Grid->ColCount(), 4);
        ASSERT_EQ(Grid->RowCount(), Rows);
        for (size_t i = 0; i < Cells.size(); ++i)
            EXPECT_TRUE(Grid->Cells(Integer(i % 4), Integer(i / 4)) == F.Change(Cells[i]))
                << i << ": " << Utf8(Grid->Cells(Integer(i % 4), Integer(i / 4)).substr(0, 40));
    }
}

// The printed grid, read by poppler: every cell's text is in the PDF's text
// (blanks and line breaks aside, which the page layout moves), the long
// cell as far as its column shows it. A character beyond the basic plane is
// left out: whether a font on the machine draws it decides if poppler sees it.
TEST_F(ExchangeRoundTripTest, PopplerReadsEveryPrintedCell) {
    std::vector<String> Cells = AwkwardCells();
    for (const String& More :
         {String(u"lone\rCR"), String(u"ends\r\n"), String(u"a;b"), String(u"\t both \t")})
        Cells.push_back(More);
    Grid->SetColCount(4);
    Grid->SetRowCount(Integer(Cells.size() + 3) / 4);
    for (size_t i = 0; i < Cells.size(); ++i) Grid->SetCells(Integer(i % 4), Integer(i / 4), Cells[i]);
    PrintToPdfFile(Grid, Folder / u"g.pdf");
    const std::string Cmd = "pdftotext -enc UTF-8 " + Folder.Native(u"g.pdf") + " " + Folder.Native(u"g.pdf.txt");
    ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
    auto Visible = [](const String& Text) {
        String Out;
        for (size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] >= 0xD800 && Text[i] <= 0xDFFF) continue;
            if (Text[i] != u' ' && Text[i] != u'\t' && Text[i] != u'\r' && Text[i] != u'\n' && Text[i] != u'\f')
                Out += Text[i];
        }
        return Out;
    };
    const String Printed = Visible(FromUtf8(ReadFileBytes(Folder / u"g.pdf.txt")));
    for (const String& Cell : Cells) {
        const String Want = Visible(Cell.size() > 1000 ? Cell.substr(0, 100) : Cell);
        EXPECT_NE(Printed.find(Want), String::npos) << Utf8(Want).substr(0, 60);
    }
}

} // namespace
