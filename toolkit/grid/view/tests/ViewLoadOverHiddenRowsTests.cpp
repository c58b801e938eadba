// A load into a grid that hides rows — hidden by hand, taken out by a filter
// or under a contracted node — puts every row of the file on the grid's real
// rows: once everything is shown again, the grid holds the file's rows and
// nothing of the rows it hid before, for every reader that replaces the rows.

#include "ViewTestSupport.h"
#include "gridbase/IntList.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Clipbrd.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr Integer Cols = 2, Rows = 9; // a fixed row and eight data rows

class LoadOverHiddenRowsTest : public ViewTest {
protected:
    // The old data: "o<col>.<row>"; column 1 says whether the filter keeps
    // the row (rows 3 and 4 are taken out).
    void FillOld() {
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(1);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetCells(0, r, u"o0." + IntToStr(r));
            Grid->SetCells(1, r, r == 3 || r == 4 ? String(u"drop") : String(u"keep"));
        }
    }

    // Every real row's texts, after everything is shown again.
    std::vector<String> AllRowsShown() {
        Grid->SetFilterActive(false);
        Grid->ExpandAll();
        Grid->UnHideRowsAll();
        std::vector<String> Out;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            Out.push_back(Grid->Cells(0, r) + u"|" + Grid->Cells(1, r));
        return Out;
    }
};

struct THiding {
    const char* Name;
    std::function<void(TTestGrid*)> Hide;
    std::vector<Integer> Hidden; // the real rows it hides
};

const std::vector<THiding>& Hidings() {
    static const std::vector<THiding> Table = {
        {"rows hidden", [](TTestGrid* G) { G->HideRows(3, 4); }, {3, 4}},
        {"rows filtered out",
         [](TTestGrid* G) {
             G->Filter()->Add(1, u"keep", foNONE);
             G->SetFilterActive(true);
         },
         {3, 4}},
        {"node contracted",
         [](TTestGrid* G) {
             G->AddNode(2, 3);
             G->ContractNode(2);
         },
         {3, 4}},
        {"last rows hidden", [](TTestGrid* G) { G->HideRows(7, 8); }, {7, 8}},
    };
    return Table;
}

struct TLoader {
    const char* Name;
    std::function<void()> Load;
    bool Replaces = true; // the grid holds the file's rows only
};

TEST_F(LoadOverHiddenRowsTest, EveryReaderPutsTheFileOnTheRealRowsWhateverHidesRows) {
    TTempFolder Here;
    auto F = [&](const char* Name) { return Here / FromUtf8(Name); };

    // The file's data: "n<col>.<row>", eight data rows below a fixed row.
    auto* Src = Create<TTestGrid>(Form);
    Src->SetParent(Form);
    Src->SetFixedCols(0);
    Src->SetFixedRows(1);
    Src->SetColCount(Cols);
    Src->SetRowCount(Rows);
    std::vector<String> Expected;
    for (Integer r = 0; r < Rows; ++r) {
        for (Integer c = 0; c < Cols; ++c)
            Src->SetCells(c, r, u"n" + IntToStr(c) + u"." + IntToStr(r));
        Expected.push_back(Src->Cells(0, r) + u"|" + Src->Cells(1, r));
    }
    Src->SaveToFile(F("own.txt"));
    Src->SaveToCSV(F("cells.csv"));
    Src->SaveToXML(F("cells.xml"), u"list", u"record", nullptr);
    Src->SaveToXLS(F("cells.xlsx"));
    Src->SaveToBinFile(F("cells.bin"));
    TMemoryStream OwnStream, CoreStream;
    Src->SaveToStream(OwnStream);
    Src->TZirOvararIzazCore::SaveToStream(&CoreStream);
    {
        std::string Fixed;
        for (Integer r = 0; r < Rows; ++r)
            Fixed += Utf8(Src->Cells(0, r) + u" " + Src->Cells(1, r)) + "\r\n";
        WriteFileBytes(F("fixed.txt"), Fixed);
    }

    const std::string Db =
        "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('create table t(a,b)');"
        "c.executemany('insert into t values (?,?)',[(i,i*2) for i in range(12)]); c.commit()";
    ASSERT_EQ(std::system((PythonCommand() + " -c \"" + Db + "\" " + Utf8(F("cells.db"))).c_str()), 0);

    const std::vector<TLoader> Loaders = {
        {"own text file", [&] { Grid->LoadFromFile(F("own.txt")); }},
        {"own text stream",
         [&] {
             OwnStream.SetPosition(0);
             Grid->LoadFromStream(OwnStream);
         }},
        {"grid stream",
         [&] {
             CoreStream.SetPosition(0);
             Grid->TZirOvararIzazCore::LoadFromStream(&CoreStream);
         }},
        {"CSV", [&] { Grid->LoadFromCSV(F("cells.csv")); }},
        {"CSV stream",
         [&] {
             TFileStream S(F("cells.csv"), fmOpenRead);
             Grid->LoadFromCSVStream(S);
         }},
        {"fixed width",
         [&] {
             TIntList Positions(0, 0);
             for (Integer p : {1, 6, 20})
                 Positions.Add(p);
             Grid->LoadFromFixed(F("fixed.txt"), &Positions);
         }},
        {"XML", [&] { Grid->LoadFromXML(F("cells.xml")); }},
        {".xlsx", [&] { Grid->LoadFromXLS(F("cells.xlsx")); }},
        {"binary cell file", [&] { Grid->LoadFromBinFile(F("cells.bin")); }},
        {"CSV inserted", [&] { Grid->InsertFromCSV(F("cells.csv")); }, false},
        {".xls", [&] { Grid->LoadFromXLS(FromUtf8(VANDREL_FIXTURES "/workbook.xls")); }, false},
        {"database", [&] { Grid->LoadFromMDBTable(F("cells.db"), u"t"); }, false},
    };

    for (const TLoader& Loader : Loaders) {
        // The model: the same load into the grid with nothing hidden.
        FillOld();
        Loader.Load();
        const std::vector<String> Model = AllRowsShown();
        if (Loader.Replaces) {
            SCOPED_TRACE(Loader.Name);
            EXPECT_EQ(Model, Expected);
        }
        for (const THiding& Hiding : Hidings()) {
            SCOPED_TRACE(std::string(Hiding.Name) + ", " + Loader.Name);
            FillOld();
            Hiding.Hide(Grid);
            ASSERT_GT(Grid->NumHiddenRows(), 0);
            Loader.Load();
            EXPECT_EQ(Grid->NumHiddenRows(), 0);
            EXPECT_FALSE(Grid->FilterActive());
            EXPECT_EQ(AllRowsShown(), Model);
        }
    }
}

// A paste writes on the rows the user sees, from the current one on, and
// adds rows after the last real row for the lines left over; the rows it
// does not see keep their texts.
TEST_F(LoadOverHiddenRowsTest, APasteWritesTheShownRowsAndKeepsEveryHiddenOne) {
    const std::vector<String> Lines = {u"p1", u"p2", u"p3", u"p4"};
    String Text;
    for (const String& L : Lines)
        Text += L + u"\t" + L + u"\r\n";
    for (const THiding& Hiding : Hidings()) {
        for (const Integer Start : {1, 5}) {
            SCOPED_TRACE(std::string(Hiding.Name) + ", pasted at shown row " + std::to_string(Start));
            FillOld();
            Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
            auto& Nav = Grid->Navigation()->PlainSettings();
            Nav.AllowClipboardRowGrow = true;
            Nav.ClipboardPasteAction = paReplace;
            // The plain model: the old rows, the lines on the shown ones.
            std::vector<String> Model;
            size_t Next = 0;
            Integer Shown = 0;
            for (Integer r = 0; r < Rows; ++r) {
                const bool Hidden = std::count(Hiding.Hidden.begin(), Hiding.Hidden.end(), r) > 0;
                if (!Hidden && Shown++ >= Start && Next < Lines.size())
                    Model.push_back(Lines[Next] + u"|" + Lines[Next]), ++Next;
                else
                    Model.push_back(Grid->Cells(0, r) + u"|" + Grid->Cells(1, r));
            }
            for (; Next < Lines.size(); ++Next)
                Model.push_back(Lines[Next] + u"|" + Lines[Next]);

            Hiding.Hide(Grid);
            Grid->SetSelection(TGridRect{0, Start, 0, Start});
            Clipboard()->SetAsText(Text);
            Grid->PasteSelectionFromClipboard();
            EXPECT_EQ(AllRowsShown(), Model);
        }
    }
}

} // namespace
