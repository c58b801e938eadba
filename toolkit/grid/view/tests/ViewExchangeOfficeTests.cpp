#include "ChildRun.h"
#include "ViewTestSupport.h"

#include "data/ADODataSet.h"
#include "data/Connection.h"
#include "grid/GridError.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "rtltesting/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class ExchangeOfficeTest : public ViewTest {
protected:
    // A fixture workbook copied into the test folder.
    String Fixture(const char* Name) {
        std::filesystem::copy_file(std::string(VANDREL_FIXTURES) + "/" + Name, Folder.Native(FromUtf8(Name)));
        return Folder / FromUtf8(Name);
    }
    // Runs a Python script with arguments; answers what it wrote to out.json.
    std::string Python(const std::string& Script, const std::string& Args) {
        WriteFileBytes(Folder / u"script.py", Script);
        const std::string Cmd = PythonCommand() + " " + Folder.Native(u"script.py") + " " + Folder.Native(u"out.json") +
                                " " + Args;
        EXPECT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        return ReadFileBytes(Folder / u"out.json");
    }
    // A workbook openpyxl makes with the given cell assignments; "ok" once saved.
    std::string OpenpyxlBook(const std::string& Cells, const String& Name) {
        return Python("import openpyxl,sys\nwb=openpyxl.Workbook(); ws=wb.active\n" + Cells +
                          "\nwb.save(sys.argv[2]); open(sys.argv[1],'w').write('ok')\n",
                      Folder.Native(Name));
    }
    bool HasPythonModule(const char* Module) {
        return std::system((PythonCommand() + " -c 'import " + Module + "' >/dev/null 2>&1").c_str()) == 0;
    }
    TTempFolder Folder;
};

TEST_F(ExchangeOfficeTest, WorkbookColumnNamesGoBeyondTwoLetters) {
    const std::pair<Integer, const char16_t*> Cases[] = {{1, u"A"},     {26, u"Z"},     {27, u"AA"},
                                                         {52, u"AZ"},   {702, u"ZZ"},   {703, u"AAA"},
                                                         {704, u"AAB"}, {16384, u"XFD"}};
    for (const auto& [Col, Letters] : Cases) {
        EXPECT_EQ(TZirOvararIzaz::WorkbookColumnName(Col), Letters) << Col;
        EXPECT_EQ(TZirOvararIzaz::WorkbookColumnNumber(Letters), Col) << Col;
    }
    for (const char16_t* Bad : {u"", u"A1", u"XFE", u"ABCD"}) EXPECT_EQ(TZirOvararIzaz::WorkbookColumnNumber(Bad), 0);
}

// Both fixtures were made once by LibreOffice from one spreadsheet: sheet
// "Data" uses B2:D5 and holds a #DIV/0! cell at C4, sheet "One" only C3.
class WorkbookFixtureTest : public ExchangeOfficeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkbookFixtureTest, UsedRangeLoadsAtTheSaveOffsets) {
    const String File = Fixture(GetParam());
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    Grid->SetCells(1, 2, u"kept");
    Grid->SetCells(2, 3, u"overwritten");
    Grid->LoadFromXLSSheet(File, u"Data");
    ASSERT_EQ(Grid->ColCount(), 3);
    ASSERT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->Cells(0, 0), u"Name");
    EXPECT_EQ(Grid->Cells(2, 0), u"Date");
    EXPECT_EQ(Grid->Cells(0, 1), u"Alpha");
    EXPECT_EQ(Grid->Cells(1, 1), FloatToStr(12.5));
    EXPECT_EQ(Grid->Cells(2, 1), DateToStr(EncodeDate(2024, 3, 15)));
    EXPECT_EQ(Grid->Cells(0, 2), u"Beta, \"quoted\"");
    // The error cell leaves the grid cell alone.
    EXPECT_EQ(Grid->Cells(1, 2), u"kept");
    EXPECT_EQ(Grid->Cells(2, 2), DateToStr(EncodeDate(2024, 12, 31)));
    EXPECT_EQ(Grid->Cells(0, 3), u"Gr\u00f6\u00dfe");
    EXPECT_EQ(Grid->Cells(1, 3), u"-3");
    EXPECT_EQ(Grid->Cells(2, 3), u"1000000");
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->FixedRows(), 1);

    // The active sheet is "Data"; without saved fixed cells the range moves
    // past the fixed column and row.
    Grid->SaveFixedCells = false;
    Grid->LoadFromXLS(File);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->Cells(1, 1), u"Name");
    EXPECT_EQ(Grid->Cells(3, 4), u"1000000");
}

TEST_P(WorkbookFixtureTest, SheetsAndSingleCell) {
    const String File = Fixture(GetParam());
    std::unique_ptr<TStringList> Sheets(Grid->GetXLSSheets(File));
    EXPECT_EQ(Sheets->CommaText(), u"Data,One");
    Grid->LoadFromXLSSheet(File, u"One");
    EXPECT_EQ(Grid->ColCount(), 1);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->Cells(0, 0), u"Solo");
    try {
        Grid->LoadFromXLSSheet(File, u"Missing");
        FAIL() << "no error";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Excel worksheet Missing not found");
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookFixtureTest, ::testing::Values("workbook.xlsx", "workbook.xls"));

TEST_F(ExchangeOfficeTest, FilesThatAreNoWorkbooksAreRefused) {
    const std::pair<const char16_t*, std::string> Cases[] = {
        {u"text.xlsx", "Name,Amount\r\n"},
        {u"short.xls", "PK"},
        {u"broken.xlsx", std::string("PK\3\4", 4) + std::string(40, '\0')},
        {u"broken.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0')},
    };
    for (const auto& [Name, Bytes] : Cases) {
        WriteFileBytes(Folder / Name, Bytes);
        try {
            Grid->LoadFromXLS(Folder / Name);
            ADD_FAILURE() << Utf8(Name);
        } catch (const EKelGridError&) {
            ADD_FAILURE() << Utf8(Name);
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), u"Incorrect Excel file") << Utf8(Name);
        }
    }
    // An existing file that is not a workbook is not overwritten.
    EXPECT_THROW(Grid->SaveToXLSSheet(Folder / u"text.xlsx", u"Grid"), Exception);
    EXPECT_EQ(ReadFileBytes(Folder / u"text.xlsx"), "Name,Amount\r\n");
    try {
        Grid->SaveToXLSSheet(Folder / u"new.xlsx", u"a/b");
        FAIL() << "no error";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Invalid worksheet name a/b");
    }
}

// A new workbook from a grid of 27 columns and 10 rows fills A1:AA10;
// numbers are numbers, carriage returns are gone.
TEST_F(ExchangeOfficeTest, NewWorkbookIsReadByOpenpyxl) {
    Grid->SetColCount(27);
    Grid->SetRowCount(10);
    Grid->SetCells(0, 0, u"Name");
    Grid->SetCells(26, 0, u"Last");
    Grid->SetCells(0, 1, u"12");
    Grid->SetCells(1, 1, FloatToStr(12.5));
    Grid->SetCells(2, 1, u"a\r\nb");
    Grid->SetCells(26, 9, u"end \u00e9");
    Grid->ExportCalls.clear();
    Grid->SaveToXLS(Folder / u"new.xlsx", true);
    ASSERT_EQ(Grid->ExportCalls.size(), 12u);
    EXPECT_EQ(Grid->ExportCalls.front(), std::make_pair(Integer(esExportStart), 0));
    EXPECT_EQ(Grid->ExportCalls.back(), std::make_pair(Integer(esExportDone), -1));

    TTestGrid* Back = Grid; // reads its own file back
    Back->ClearAll();
    Back->LoadFromXLS(Folder / u"new.xlsx");
    EXPECT_EQ(Back->ColCount(), 27);
    EXPECT_EQ(Back->RowCount(), 10);
    EXPECT_EQ(Back->Cells(2, 1), u"a\nb");
    EXPECT_EQ(Back->Cells(26, 9), u"end \u00e9");

    if (!HasPythonModule("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string Script = "import openpyxl,sys,json\n"
                               "wb=openpyxl.load_workbook(sys.argv[2])\n"
                               "ws=wb[wb.sheetnames[0]]\n"
                               "v=[ws[a].value for a in ('A1','AA1','A2','B2','C2','AA10')]\n"
                               "json.dump({'sheets':wb.sheetnames,'dim':ws.dimensions,'v':v},open(sys.argv[1],'w'))\n";
    EXPECT_EQ(Python(Script, Folder.Native(u"new.xlsx")),
              R"({"sheets": ["Sheet1"], "dim": "A1:AA10", "v": ["Name", "Last", 12, 12.5, "a\nb", "end \u00e9"]})");
}

// Texts that look like numbers stay texts; only a number's own rendering is
// written as a number, so the spreadsheet and the grid give back what the
// cells held.
TEST_F(ExchangeOfficeTest, WorkbookCellsKeepTheirTextsAndNumbersTheirDigits) {
    const char16_t* Texts[] = {u"007", u"0612345678", u"12345678901234567890", u"3.14159265358979323846", u"1e5",
                               u"+5", u"1.50", u"12", u"-3", u"123456789012345", u"0.5", u"a\tb"};
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(Integer(std::size(Texts)));
    for (Integer r = 0; r < Grid->RowCount(); ++r) Grid->SetCells(0, r, Texts[r]);
    Grid->SaveToXLS(Folder / u"t.xlsx", true);
    Grid->ClearAll();
    Grid->LoadFromXLS(Folder / u"t.xlsx");
    ASSERT_EQ(Grid->RowCount(), Integer(std::size(Texts)));
    for (Integer r = 0; r < Grid->RowCount(); ++r) EXPECT_EQ(Grid->Cells(0, r), Texts[r]) << r;

    if (!HasPythonModule("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string Script = "import openpyxl,sys,json\n"
                               "ws=openpyxl.load_workbook(sys.argv[2]).active\n"
                               "json.dump([[type(c.value).__name__,c.value] for c in ws['A']],open(sys.argv[1],'w'))\n";
    EXPECT_EQ(Python(Script, Folder.Native(u"t.xlsx")),
              R"([["str", "007"], ["str", "0612345678"], ["str", "12345678901234567890"], )"
              R"(["str", "3.14159265358979323846"], ["str", "1e5"], ["str", "+5"], ["str", "1.50"], ["int", 12], )"
              R"(["int", -3], ["int", 123456789012345], ["float", 0.5], ["str", "a\tb"]])");
}

// A workbook saved by a program that does not calculate: the formula cell
// has no cached value and reads as empty, the rest of the sheet loads.
TEST_F(ExchangeOfficeTest, AFormulaWithoutItsValueReadsAsEmpty) {
    if (!HasPythonModule("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    ASSERT_EQ(OpenpyxlBook("ws['A1']=7; ws['B1']='=A1*2'; ws['C1']='x'", u"f.xlsx"), "ok");
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->LoadFromXLS(Folder / u"f.xlsx");
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->Cells(0, 0), u"7");
    EXPECT_EQ(Grid->Cells(1, 0), u"");
    EXPECT_EQ(Grid->Cells(2, 0), u"x");
}

// Truth values read "True" and "False" and error cells leave the grid's
// cells alone, from a legacy workbook (made by xlwt) as from a workbook
// (made by openpyxl).
TEST_F(ExchangeOfficeTest, TruthValuesAndErrorsReadAlikeFromBothWorkbookKinds) {
    struct Case {
        const char* Module;
        const char16_t* File;
        std::string Script;
    };
    const Case Cases[] = {
        {"xlwt", u"values.xls",
         "import xlwt,sys\nwb=xlwt.Workbook(); ws=wb.add_sheet('Data')\n"
         "ws.write(0,0,True); ws.write(0,1,False); ws.write(0,2,1); ws.write(0,3,'True')\n"
         "ws.row(1).set_cell_error(0,'#DIV/0!'); ws.write(1,1,2.5)\n"},
        {"openpyxl", u"values.xlsx",
         "import openpyxl,sys\nwb=openpyxl.Workbook(); ws=wb.active\n"
         "ws['A1']=True; ws['B1']=False; ws['C1']=1; ws['D1']='True'; ws['A2']='#DIV/0!'; ws['B2']=2.5\n"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Module);
        if (!HasPythonModule(C.Module)) GTEST_SKIP() << C.Module << " for python3 is not installed";
        ASSERT_EQ(Python(C.Script + "wb.save(sys.argv[2]); open(sys.argv[1],'w').write('ok')\n", Folder.Native(C.File)),
                  "ok");
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(4);
        Grid->SetRowCount(2);
        Grid->SetCells(0, 1, u"kept");
        Grid->LoadFromXLS(Folder / C.File);
        EXPECT_EQ(Grid->ColCount(), 4);
        EXPECT_EQ(Grid->RowCount(), 2);
        const char16_t* FirstRow[] = {u"True", u"False", u"1", u"True"};
        for (Integer c = 0; c < 4; ++c) EXPECT_EQ(Grid->Cells(c, 0), FirstRow[c]) << c;
        EXPECT_EQ(Grid->Cells(0, 1), u"kept");
        EXPECT_EQ(Grid->Cells(1, 1), FloatToStr(2.5));
    }
}

// A sheet's declared extent (its dimension record) is not trusted: a legacy
// workbook whose record claims more or fewer cells than it holds is refused
// before anything is allocated for it, the grid unchanged; a workbook's
// declared range plays no part, its cells make the used range.
TEST_F(ExchangeOfficeTest, ADeclaredSheetExtentIsCheckedAgainstTheCells) {
    if (!HasPythonModule("xlwt") || !HasPythonModule("openpyxl")) GTEST_SKIP() << "xlwt or openpyxl is not installed";
    // The first sheet's dimension record (BIFF8: rows from, rows to + 1,
    // columns from, columns to + 1) and the worksheet's <dimension> rewritten.
    const std::string Make = "import xlwt,openpyxl,struct,sys,zipfile\n"
                             "wb=xlwt.Workbook(); ws=wb.add_sheet('Data'); ws.write(0,0,'a'); ws.write(2,1,'b')\n"
                             "wb.save('plain.xls'); d=bytearray(open('plain.xls','rb').read())\n"
                             "i=d.find(bytes([0,2,14,0])); assert i>0\n"
                             "for name,rows,cols in (('wide.xls',65536,256),('narrow.xls',1,1)):\n"
                             "  e=bytearray(d); struct.pack_into('<IIHH',e,i+4,0,rows,0,cols); open(name,'wb').write(e)\n"
                             "wb=openpyxl.Workbook(); wb.active['A1']='a'; wb.active['B3']='b'; wb.save('plain.xlsx')\n"
                             "for name,ref in (('wide.xlsx','A1:XFD1048576'),('narrow.xlsx','A1')):\n"
                             "  with zipfile.ZipFile('plain.xlsx') as z, zipfile.ZipFile(name,'w') as o:\n"
                             "    for n in z.namelist():\n"
                             "      t=z.read(n)\n"
                             "      if n=='xl/worksheets/sheet1.xml': t=t.replace(b'ref=\"A1:B3\"',('ref=\"'+ref+'\"').encode())\n"
                             "      o.writestr(n,t)\n"
                             "open(sys.argv[1],'w').write('ok')\n";
    ASSERT_EQ(Python("import os,sys\nos.chdir(sys.argv[2])\n" + Make, Folder.Native(u"")), "ok");
    for (const char16_t* Name : {u"plain.xls", u"plain.xlsx", u"wide.xlsx", u"narrow.xlsx"}) {
        SCOPED_TRACE(Utf8(Name));
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->LoadFromXLS(Folder / Name);
        EXPECT_EQ(Grid->ColCount(), 2);
        EXPECT_EQ(Grid->RowCount(), 3);
        EXPECT_EQ(Grid->Cells(1, 2), u"b");
    }
    for (const char16_t* Name : {u"wide.xls", u"narrow.xls"}) {
        SCOPED_TRACE(Utf8(Name));
        Grid->SetColCount(3);
        Grid->SetRowCount(2);
        Grid->SetCells(1, 1, u"kept");
        const std::int64_t Before = ResidentBytesNow();
        const TChildRun Run = RunInChild([&] {
            try {
                Grid->LoadFromXLS(Folder / Name);
            } catch (const Exception& E) {
                const bool Same = Grid->ColCount() == 3 && Grid->RowCount() == 2 && Grid->Cells(1, 1) == u"kept";
                return E.Message() == u"Incorrect Excel file" ? (Same ? 0 : 2) : 3;
            }
            return 1;
        });
        EXPECT_EQ(Run.ExitCode, 0) << "1: accepted, 2: grid changed, 3: other message";
        // A reader allocating for the declared cells would take over 256 MiB.
        EXPECT_LT(Run.PeakBytes - Before, OneGiB / 8);
    }
}

// Two cells at the sheet's opposite corners once made a grid of 16,384 x
// 1,048,576 cells: refused before the grid changes, within bounded memory.
TEST_F(ExchangeOfficeTest, AUsedRangeLargerThanAGridMayLoadIsRefused) {
    if (!HasPythonModule("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    ASSERT_EQ(OpenpyxlBook("ws['A1']='a'; ws['XFD1048576']='z'", u"far.xlsx"), "ok");
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    Grid->SetCells(1, 1, u"kept");
    const TChildRun Run = RunInChild([&] {
        try {
            Grid->LoadFromXLS(Folder / u"far.xlsx");
        } catch (const EKelGridError& E) {
            const bool Same = Grid->ColCount() == 3 && Grid->RowCount() == 2 && Grid->Cells(1, 1) == u"kept";
            return E.Message() == u"Grid of 16384 x 1048576 cells is larger than a load may make" ? (Same ? 0 : 2) : 3;
        }
        return 1;
    });
    EXPECT_EQ(Run.ExitCode, 0) << "1: accepted, 2: grid changed, 3: other message";
    EXPECT_LT(Run.PeakBytes, OneGiB);
}

// Writing a sheet into an existing workbook keeps its other sheets; a new
// sheet is added, an existing one is overwritten from row 1 on.
TEST_F(ExchangeOfficeTest, SheetWrittenIntoAnExistingWorkbook) {
    const String Book = Fixture("workbook.xlsx");
    Grid->SetColCount(704);
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, u"first");
    Grid->SetCells(703, 0, u"far");
    Grid->SetCells(703, 1, u"42");
    Grid->SaveToXLSSheet(Book, u"Grid");

    Grid->SetColCount(2);
    Grid->SetCells(0, 0, u"x");
    Grid->SetCells(1, 1, u"<&>");
    Grid->SaveToXLSSheet(Book, u"One");

    std::unique_ptr<TStringList> Sheets(Grid->GetXLSSheets(Book));
    EXPECT_EQ(Sheets->CommaText(), u"Data,One,Grid");
    Grid->LoadFromXLSSheet(Book, u"Grid");
    EXPECT_EQ(Grid->ColCount(), 704);
    EXPECT_EQ(Grid->Cells(703, 0), u"far");
    EXPECT_EQ(Grid->Cells(703, 1), u"42");
    Grid->LoadFromXLSSheet(Book, u"One");
    ASSERT_EQ(Grid->ColCount(), 3);
    ASSERT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->Cells(0, 0), u"x");
    EXPECT_EQ(Grid->Cells(1, 1), u"<&>");
    EXPECT_EQ(Grid->Cells(2, 2), u"Solo");
    Grid->LoadFromXLSSheet(Book, u"Data");
    EXPECT_EQ(Grid->Cells(2, 1), DateToStr(EncodeDate(2024, 3, 15)));

    if (!HasPythonModule("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string Script = "import openpyxl,sys,json\n"
                               "wb=openpyxl.load_workbook(sys.argv[2])\n"
                               "g=wb['Grid']\n"
                               "v=[wb['Data']['B3'].value,wb['Data']['C3'].value,g['A1'].value,g['AAB1'].value,"
                               "g['AAB2'].value,wb['One']['B2'].value,wb['One']['C3'].value]\n"
                               "json.dump({'sheets':wb.sheetnames,'dim':g.dimensions,'v':v},open(sys.argv[1],'w'))\n";
    EXPECT_EQ(Python(Script, Folder.Native(u"workbook.xlsx")),
              R"({"sheets": ["Data", "One", "Grid"], "dim": "A1:AAB2", "v": ["Alpha", 12.5, "first", "far", 42, "<&>", "Solo"]})");
}

// python-docx sees the table where it belongs: at the start of a new
// document, at a bookmark's paragraph, or after the last line.
TEST_F(ExchangeOfficeTest, DocumentTablesAreReadByPythonDocx) {
    if (!HasPythonModule("docx")) GTEST_SKIP() << "python3-docx is not installed";
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, u"a");
    Grid->SetCells(1, 0, u"b\r\nc");
    Grid->SetCells(0, 1, u"1");
    Grid->SetCells(1, 1, u"x&<y>");
    Grid->SetAlignments(0, 1, taRightJustify);
    Grid->SetAlignments(1, 1, taCenter);

    const std::string Make = "import docx,sys\n"
                             "from docx.oxml import OxmlElement\n"
                             "from docx.oxml.ns import qn\n"
                             "d=docx.Document()\n"
                             "d.add_paragraph('Intro')\n"
                             "p=d.add_paragraph('Marked')\n"
                             "b=OxmlElement('w:bookmarkStart');b.set(qn('w:id'),'0');b.set(qn('w:name'),'Here')\n"
                             "p._p.insert(0,b)\n"
                             "e=OxmlElement('w:bookmarkEnd');e.set(qn('w:id'),'0');p._p.append(e)\n"
                             "d.add_paragraph('Outro')\n"
                             "d.save(sys.argv[2]);d.save(sys.argv[3])\n"
                             "open(sys.argv[1],'w').write('')\n";
    Python(Make, Folder.Native(u"marked.docx") + " " + Folder.Native(u"plain.docx"));
    Grid->AppendToDoc(Folder / u"marked.docx", u"here");
    Grid->AppendToDoc(Folder / u"plain.docx", u"Nope");
    Grid->SaveToDOC(Folder / u"new.docx");

    const std::string Read =
        "import docx,sys,json\n"
        "from docx.oxml.ns import qn\n"
        "d=docx.Document(sys.argv[2])\n"
        "body=[]\n"
        "for el in d.element.body.iterchildren():\n"
        "  tag=el.tag.split('}')[1]\n"
        "  if tag=='p': body.append(''.join(t.text or '' for t in el.iter(qn('w:t'))))\n"
        "  elif tag=='tbl': body.append('TABLE')\n"
        "t=d.tables[0]\n"
        "cells=[[c.text for c in r.cells] for r in t.rows]\n"
        "al=[t.cell(1,0).paragraphs[0].alignment,t.cell(1,1).paragraphs[0].alignment]\n"
        "json.dump({'body':body,'cells':cells,'align':[int(a) if a is not None else None for a in al]},"
        "open(sys.argv[1],'w'))\n";
    const std::string Table = R"("cells": [["a", "b\nc"], ["1", "x&<y>"]], "align": [2, 1]})";
    EXPECT_EQ(Python(Read, Folder.Native(u"marked.docx")),
              R"({"body": ["", "Intro", "TABLE", "Marked", "Outro"], )" + Table);
    EXPECT_EQ(Python(Read, Folder.Native(u"plain.docx")),
              R"({"body": ["", "Intro", "Marked", "Outro", "TABLE", ""], )" + Table);
    EXPECT_EQ(Python(Read, Folder.Native(u"new.docx")), R"({"body": ["TABLE", ""], )" + Table);
}

TEST_F(ExchangeOfficeTest, DatabaseTableLoadsBelowTheFieldNames) {
    WriteFileBytes(Folder / u"data.db", ""); // an empty file is an empty SQLite database
    {
        auto* Connection = Create<TADOConnection>(nullptr);
        auto* Query = Create<TADOQuery>(nullptr);
        Connection->SetConnectionString(u"Provider=SQLite;Data Source=" + (Folder / u"data.db"));
        Connection->Open();
        Query->SetConnection(Connection);
        for (const char16_t* Sql : {u"CREATE TABLE Crops (Name TEXT, Area REAL, Note TEXT)",
                                    u"INSERT INTO Crops VALUES ('Maize', 12.5, NULL)",
                                    u"INSERT INTO Crops VALUES ('Wheat', 3, 'late')"}) {
            Query->SQL()->SetText(Sql);
            Query->ExecSQL();
        }
        Free(Query);
        Free(Connection);
    }
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->LoadFromMDBTable(Folder / u"data.db", u"Crops");
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->RowCount(), 3);
    const char16_t* Expected[3][3] = {
        {u"Name", u"Area", u"Note"}, {u"Maize", u"12.5", u""}, {u"Wheat", u"3", u"late"}};
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 3; ++c) EXPECT_EQ(Grid->Cells(c, r), Expected[r][c]) << c << "," << r;

    // An Access file is told by its signature.
    WriteFileBytes(Folder / u"old.mdb", std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(100, '\0'));
    try {
        Grid->LoadFromMDBSQL(Folder / u"old.mdb", u"SELECT * FROM Crops");
        FAIL() << "no error";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Access database files are not supported");
    }
}

// The office-suite check (scripts/check-office.sh): LibreOffice converts a
// CSV written by the grid to .xlsx and back to CSV; the grid reads that back
// into equal cells, and reads the .xlsx itself into equal cells too.
TEST_F(ExchangeOfficeTest, CsvRoundTripThroughLibreOffice) {
    if (!std::getenv("VANDREL_CHECK_OFFICE")) GTEST_SKIP() << "run by scripts/check-office.sh";
    Grid->SetMultilinecells(true);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    const char16_t* Texts[2][4] = {{u"a,b", u"say \"hi\"", u"one\ntwo", u"\u00e9\u4e2d"},
                                   {u"plain", u"x;y", u"tab\there", u"last"}};
    Grid->SetColCount(4);
    Grid->SetRowCount(2);
    for (Integer r = 0; r < 2; ++r)
        for (Integer c = 0; c < 4; ++c) Grid->SetCells(c, r, Texts[r][c]);
    Grid->SaveToCSV(Folder / u"grid.csv", true);
    const std::string Office = "soffice -env:UserInstallation=file://" + Folder.Native(u"profile") +
                               " --headless --infilter=CSV:44,34,76,1 --convert-to ";
    ASSERT_EQ(std::system((Office + "xlsx --outdir " + Folder.Native(u"x") + " " + Folder.Native(u"grid.csv") +
                           " >/dev/null 2>&1").c_str()),
              0);
    ASSERT_EQ(std::system((Office + "csv:\"Text - txt - csv (StarCalc)\":44,34,76,1 --outdir " +
                           Folder.Native(u"y") + " " + Folder.Native(u"x/grid.xlsx") + " >/dev/null 2>&1")
                              .c_str()),
              0);
    for (const String& File : {Folder / u"y/grid.csv", Folder / u"x/grid.xlsx"}) {
        Grid->ClearAll();
        if (File.ends_with(u".csv")) Grid->LoadFromCSV(File);
        else Grid->LoadFromXLS(File);
        ASSERT_EQ(Grid->RowCount(), 2) << Utf8(File);
        for (Integer r = 0; r < 2; ++r)
            for (Integer c = 0; c < 4; ++c) // the CSV reader makes line breaks CR LF, a workbook holds LF
                EXPECT_EQ(StringReplace(Grid->Cells(c, r), u"\r\n", u"\n", {rfReplaceAll}), Texts[r][c])
                    << Utf8(File) << c << r;
    }
}

// Line breaks of every kind, a NUL and other control characters, as the
// readers of workbooks and documents see them: a workbook cell keeps them
// (line breaks as LF, controls escaped), a document breaks its lines at any
// of them and leaves the other controls out; the grid reads its workbook
// back whole.
TEST_F(ExchangeOfficeTest, LineBreaksAndControlCharactersReachTheReaders) {
    if (!HasPythonModule("openpyxl") || !HasPythonModule("docx"))
        GTEST_SKIP() << "openpyxl or python-docx missing";
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(5);
    Grid->SetRowCount(1);
    const String Texts[] = {u"old\rmac", u"cr\r\nlf", u"lone\nlf", String(u"nul\0inside", 10),
                            u"vt\vbell\a_x0041_"};
    for (Integer c = 0; c < 5; ++c)
        Grid->SetCells(c, 0, Texts[c]);
    Grid->SaveToDOC(Folder / u"t.docx");
    Grid->SaveToXLS(Folder / u"t.xlsx");
    EXPECT_EQ(Python("import sys, json, docx, openpyxl\n"
                     "d = [c.text for c in docx.Document(sys.argv[2]).tables[0].rows[0].cells]\n"
                     "x = [c.value for c in next(openpyxl.load_workbook(sys.argv[3]).active.iter_rows())]\n"
                     "json.dump([d, x], open(sys.argv[1], 'w'))\n",
                     Folder.Native(u"t.docx") + " " + Folder.Native(u"t.xlsx")),
              R"([["old\nmac", "cr\nlf", "lone\nlf", "nulinside", "vtbell_x0041_"], )"
              // openpyxl shows a control character's escape as it stands
              R"(["old\nmac", "cr\nlf", "lone\nlf", "nul_x0000_inside", "vt_x000B_bell_x0007__x0041_"]])");
    Grid->ClearAll();
    Grid->LoadFromXLS(Folder / u"t.xlsx");
    EXPECT_EQ(Grid->Cells(0, 0), u"old\nmac");
    EXPECT_EQ(Grid->Cells(3, 0), Texts[3]);
    EXPECT_EQ(Grid->Cells(4, 0), Texts[4]);
}

} // namespace
