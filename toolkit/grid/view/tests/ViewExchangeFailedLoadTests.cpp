// A load that fails halfway — its cell handler raising at the first, a middle
// or the last cell — passes the error on and leaves every cell (its text, its
// colour, its cell object: check box, image, bitmap, comment), count, fixed
// count, column width, row height and the undo history as they were, for
// every reader that stores cells; on a grid with hidden rows, a filter
// applied and a contracted node, these stay hidden, applied and contracted.

#include "ViewTestSupport.h"
#include "graphics/Graphic.h"
#include "gridbase/IntList.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Clipbrd.h"

#include <cstdlib>
#include <functional>
#include <tuple>

namespace {

// One cell's object as far as a load may touch it.
struct TGraphicLook {
    TCellType Kind = ctEmpty;
    Integer Index = 0;
    String Comment;
    const TObject* Owned = nullptr; // the bitmap, picture or list it shows
    bool operator==(const TGraphicLook&) const = default;
};

// One entry of the undo history.
using TUndoEntry = std::tuple<Integer, Integer, String, String, bool, bool>;

struct TGridSnapshot {
    Integer Cols = 0, Rows = 0, FixedCols = 0, FixedRows = 0;
    std::vector<Integer> Widths, Heights;
    std::vector<String> Cells;
    // Per cell: its brush colour (clNone without a record), the kind of its
    // object and the state of a check box.
    std::vector<std::tuple<TColor, TCellType, bool>> Looks;
    // Per cell: the object it holds.
    std::vector<TGraphicLook> Graphics;
    Integer UndoLevel = 0;
    std::vector<TUndoEntry> Undo;
    bool operator==(const TGridSnapshot&) const = default;
};

// What differs, for the failure message.
std::string Difference(const TGridSnapshot& A, const TGridSnapshot& B) {
    std::string Out;
    auto Count = [&](const char* Name, Integer X, Integer Y) {
        if (X != Y) Out += std::string(Name) + " " + std::to_string(X) + " -> " + std::to_string(Y) + "; ";
    };
    Count("cols", A.Cols, B.Cols);
    Count("rows", A.Rows, B.Rows);
    Count("fixed cols", A.FixedCols, B.FixedCols);
    Count("fixed rows", A.FixedRows, B.FixedRows);
    if (A.Widths != B.Widths) Out += "widths; ";
    for (size_t i = 0; i < std::min(A.Heights.size(), B.Heights.size()); ++i)
        if (A.Heights[i] != B.Heights[i]) {
            Out += "row " + std::to_string(i) + " height " + std::to_string(A.Heights[i]) + " -> " +
                   std::to_string(B.Heights[i]) + "; ";
            break;
        }
    for (size_t i = 0; i < std::min(A.Looks.size(), B.Looks.size()); ++i)
        if (A.Looks[i] != B.Looks[i]) {
            Out += "look of cell " + std::to_string(i) + " (colour, kind, checked) " +
                   std::to_string(std::get<0>(A.Looks[i])) + "," + std::to_string(int(std::get<1>(A.Looks[i]))) +
                   "," + std::to_string(std::get<2>(A.Looks[i])) + " -> " +
                   std::to_string(std::get<0>(B.Looks[i])) + "," + std::to_string(int(std::get<1>(B.Looks[i]))) +
                   "," + std::to_string(std::get<2>(B.Looks[i])) + "; ";
            break;
        }
    for (size_t i = 0; i < std::min(A.Cells.size(), B.Cells.size()); ++i)
        if (A.Cells[i] != B.Cells[i]) {
            Out += "cell " + std::to_string(i) + " " + Utf8(A.Cells[i]) + " -> " + Utf8(B.Cells[i]) + "; ";
            break;
        }
    for (size_t i = 0; i < std::min(A.Graphics.size(), B.Graphics.size()); ++i)
        if (A.Graphics[i] != B.Graphics[i]) {
            Out += "object of cell " + std::to_string(i) + " (kind, index, comment) " +
                   std::to_string(int(A.Graphics[i].Kind)) + "," + std::to_string(A.Graphics[i].Index) + "," +
                   Utf8(A.Graphics[i].Comment) + " -> " + std::to_string(int(B.Graphics[i].Kind)) + "," +
                   std::to_string(B.Graphics[i].Index) + "," + Utf8(B.Graphics[i].Comment) +
                   (A.Graphics[i].Owned != B.Graphics[i].Owned ? " (another object)" : "") + "; ";
            break;
        }
    Count("undo level", A.UndoLevel, B.UndoLevel);
    Count("undo entries", Integer(A.Undo.size()), Integer(B.Undo.size()));
    if (A.Undo.size() == B.Undo.size() && A.Undo != B.Undo) Out += "undo entries differ; ";
    return Out;
}

// What hides rows: each hidden row by its real index with its level, the
// filter state and the state of each displayed row's node.
struct THiddenLayout {
    std::vector<std::pair<Integer, Integer>> Rows;
    bool FilterActive = false;
    Integer FilterLevel = 0;
    std::vector<bool> Contracted;
    bool operator==(const THiddenLayout&) const = default;
};

struct TFailedLoadCase {
    const char* Name;
    std::function<void()> Load;
};

class ExchangeFailedLoadTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Show();
        Undo = Create<TKelGridUndoRedo>(Form);
        Grid->SetUndoRedo(Undo);
        Picture = Create<TBitmap>();
        Picture->SetSize(4, 3);
    }
    void TearDown() override {
        Grid->Clear();
        ViewTest::TearDown();
        Free(Picture);
    }

    // The grid every case starts from: fixed cells, widths and texts
    // everywhere; with Hide, row 2 under a contracted node on row 1, row 4
    // filtered out and row 5 hidden.
    void Prepare(bool Hide = false) {
        Grid->OnLoadCell = nullptr;
        Grid->OnClipboardBeforePasteCell = nullptr;
        ShowEveryRow();
        Grid->RemoveAllNodes();
        Grid->Filter()->Clear();
        Grid->Clear();
        Grid->SetColCount(5);
        Grid->SetRowCount(6);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        for (Integer c = 0; c < 5; ++c) Grid->SetColWidths(c, 40 + c);
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 5; ++c) Grid->SetCells(c, r, u"k" + IntToStr(c) + u"." + IntToStr(r));
        for (Integer r = 0; r < 6; ++r) Grid->SetRowHeights(r, 20 + r);
        Grid->CellProperties(2, 2)->SetBrushColor(clYellow);
        Grid->AddCheckBox(3, 3, true, false);
        // Objects in the last row and column (a smaller grid leaves them)
        // and inside: an image, a bitmap, a comment, a radio button.
        Grid->AddImageIdx(4, 5, 3, haLeft, vaTop);
        Grid->AddBitmap(4, 1, Picture, false, haLeft, vaTop);
        Grid->AddComment(1, 5, u"a note");
        Grid->AddRadioButton(2, 4, true);
        // An undo history of a step, a sequence and an undone step (a new
        // change would drop it).
        Undo->Reset();
        Undo->RegisterChange(1, 1, u"k1.1", u"e1");
        Undo->StartSequence();
        Undo->RegisterChange(2, 2, u"k2.2", u"e2");
        Undo->RegisterChange(3, 2, u"k3.2", u"e3");
        Undo->StopSequence();
        Undo->RegisterChange(1, 3, u"k1.3", u"e4");
        Undo->Undo();
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
        auto& Nav = Grid->Navigation()->PlainSettings();
        Nav.AllowClipboardColGrow = true;
        Nav.AllowClipboardRowGrow = true;
        Nav.ClipboardPasteAction = paReplace;
        Nav.AllowFmtClipboard = false;
        Grid->DragDropSettings()->SetOleInsertRows(false);
        Grid->SetSelection(TGridRect{1, 1, 1, 1});
        if (!Hide) return;
        Grid->AddNode(1, 2);
        Grid->ContractNode(1);
        Grid->Filter()->Add(2, u"!k2.4", foNONE);
        Grid->SetFilterActive(true);
        Grid->HideRow(5);
        ASSERT_EQ(Grid->RowCount(), 3);
    }

    void ShowEveryRow() {
        Grid->SetFilterActive(false);
        Grid->ExpandAll();
        Grid->UnHideRowsAll();
    }

    THiddenLayout Layout() {
        THiddenLayout L;
        for (Integer p = 0; p < Grid->HiddenRows()->Count(); ++p)
            L.Rows.emplace_back(Grid->HiddenRows()->Items(p)->Idx(), Grid->HiddenRows()->Items(p)->Level());
        L.FilterActive = Grid->FilterActive();
        L.FilterLevel = Grid->FilterLevel();
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            L.Contracted.push_back(Grid->GetNodeState(r));
        return L;
    }

    TGridSnapshot Snapshot() {
        TGridSnapshot S;
        S.Cols = Grid->ColCount();
        S.Rows = Grid->RowCount();
        S.FixedCols = Grid->FixedCols();
        S.FixedRows = Grid->FixedRows();
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            S.Widths.push_back(Grid->ColWidths(c));
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            S.Heights.push_back(Grid->RowHeights(r));
        // Beyond the counts too: a shrunk grid keeps its cells and shows them again.
        for (Integer r = 0; r < std::max(Grid->RowCount(), 12); ++r)
            for (Integer c = 0; c < std::max(Grid->ColCount(), 8); ++c)
                S.Cells.push_back(Grid->TStringGrid::Cells(c, r));
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c) {
                const TColor Brush = Grid->HasCellProperties(c, r) ? Grid->CellProperties(c, r)->BrushColor() : clNone;
                const TCellGraphic* G = Grid->GetCellGraphic(c, r);
                S.Looks.emplace_back(Brush, G ? G->CellType() : ctEmpty, G && G->CellBoolean());
            }
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c) {
                const TCellGraphic* G = Grid->HasCellProperties(c, r) ? Grid->GetCellGraphic(c, r) : nullptr;
                S.Graphics.push_back(
                    G ? TGraphicLook{G->CellType(), G->CellIndex(), G->CellComment(), G->CellBitmap()}
                      : TGraphicLook{});
            }
        S.UndoLevel = Undo->Level();
        for (Integer i = 0; i < Undo->Items()->Count(); ++i) {
            const TUndoRedoItem* I = Undo->Items()->Items(i);
            S.Undo.emplace_back(I->Col(), I->Row(), I->Value(), I->OrigValue(), I->SequenceStart(),
                                I->SequenceStop());
        }
        return S;
    }

    // Counts the cells a load stores; raises at the RaiseAt-th (never at 0).
    void Arm(Integer RaiseAt) {
        Stored = 0;
        auto Count = [this, RaiseAt] {
            if (++Stored == RaiseAt) throw Exception(u"handler stop");
        };
        Grid->OnLoadCell = [Count](TObject*, Integer, Integer, String&) { Count(); };
        Grid->OnClipboardBeforePasteCell = [Count](TObject*, Integer, Integer, String&, bool&) { Count(); };
    }

    // The screen point at the middle of a cell.
    TPoint At(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }

    Integer Stored = 0;
    TKelGridUndoRedo* Undo = nullptr;
    TBitmap* Picture = nullptr;
};

TEST_F(ExchangeFailedLoadTest, AHandlerRaisingHalfwayLeavesTheGridAsItWasForEveryReader) {
    TTempFolder Here;
    auto F = [&](const char* Name) { return Here / FromUtf8(Name); };

    // The loaded data: 3 x 4 cells of other texts, saved in every format.
    auto* Src = Create<TTestGrid>(Form);
    Src->SetParent(Form);
    Src->SetFixedCols(0);
    Src->SetFixedRows(0);
    Src->SetColCount(3);
    Src->SetRowCount(4);
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 3; ++c) Src->SetCells(c, r, u"n" + IntToStr(c) + u"." + IntToStr(r));
    // Cells with a colour and a check box: the binary forms carry them over
    // the target's.
    Src->CellProperties(0, 1)->SetBrushColor(clLime);
    Src->CellProperties(1, 2)->SetBrushColor(clAqua);
    Src->AddCheckBox(2, 2, false, false);
    Src->SetRowHeights(1, 37);
    Src->SaveToFile(F("own.txt"));
    Src->SaveToCSV(F("cells.csv"));
    Src->SaveToXML(F("cells.xml"), u"list", u"record", nullptr);
    Src->SaveToXLS(F("cells.xlsx"));
    Src->SaveToBinFile(F("cells.bin"));
    TMemoryStream OwnStream, BinStream;
    Src->SaveToStream(OwnStream);
    Src->SaveToBinStream(BinStream);
    WriteFileBytes(F("fixed.txt"), "aaa bbb ccc\r\nddd eee fff\r\nggg hhh iii\r\n");
    const std::string Db = "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('create table t(a,b,c)');"
                           "c.executemany('insert into t values (?,?,?)',[(i,i*2,'x') for i in range(5)]); c.commit()";
    ASSERT_EQ(std::system((PythonCommand() + " -c \"" + Db + "\" " + Utf8(F("cells.db"))).c_str()), 0);
    Src->Navigation()->PlainSettings().AllowFmtClipboard = true;
    Src->SetSelection(TGridRect{0, 0, 2, 3});
    const String Text = u"p\tq\tr\r\ns\tt\tu\r\nv\tw\tx\r\ny\tz\t0\r\n1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n";

    auto& Nav = Grid->Navigation()->PlainSettings();
    auto PasteText = [&] {
        Clipboard()->SetAsText(Text);
        Grid->PasteSelectionFromClipboard();
    };
    const std::vector<TFailedLoadCase> Cases = {
        {"own text file", [&] { Grid->LoadFromFile(F("own.txt")); }},
        {"own text stream",
         [&] {
             OwnStream.SetPosition(0);
             Grid->LoadFromStream(OwnStream);
         }},
        {"CSV", [&] { Grid->LoadFromCSV(F("cells.csv")); }},
        {"CSV insert", [&] { Grid->InsertFromCSV(F("cells.csv")); }},
        {"CSV stream",
         [&] {
             TFileStream S(F("cells.csv"), fmOpenRead);
             Grid->LoadFromCSVStream(S);
         }},
        {"fixed width",
         [&] {
             TIntList Positions(0, 0);
             for (Integer p : {1, 5, 9, 12}) Positions.Add(p);
             Grid->LoadFromFixed(F("fixed.txt"), &Positions);
         }},
        {"XML", [&] { Grid->LoadFromXML(F("cells.xml")); }},
        {".xlsx", [&] { Grid->LoadFromXLS(F("cells.xlsx")); }},
        {".xls", [&] { Grid->LoadFromXLS(FromUtf8(VANDREL_FIXTURES "/workbook.xls")); }},
        {"binary cell file", [&] { Grid->LoadFromBinFile(F("cells.bin")); }},
        {"binary cell stream at a point",
         [&] {
             BinStream.SetPosition(0);
             Grid->LoadAtPointFromBinStream(TPoint(2, 3), BinStream);
         }},
        {"database", [&] { Grid->LoadFromMDBTable(F("cells.db"), u"t"); }},
        {"clipboard text", PasteText},
        {"clipboard text inserted",
         [&] {
             Nav.ClipboardPasteAction = paInsert;
             PasteText();
         }},
        {"clipboard cells",
         [&] {
             Src->CopySelectionToClipboard();
             Nav.AllowFmtClipboard = true;
             Grid->PasteSelectionFromClipboard();
         }},
        {"clipboard cells inserted",
         [&] {
             Src->CopySelectionToClipboard();
             Nav.AllowFmtClipboard = true;
             Nav.ClipboardPasteAction = paInsert;
             Grid->PasteSelectionFromClipboard();
         }},
        {"dropped text", [&] { Grid->OleDropText(At(2, 2), Text); }},
        {"dropped text in rows of its own",
         [&] {
             Grid->DragDropSettings()->SetOleInsertRows(true);
             Grid->OleDropText(At(2, 2), Text);
         }},
        {"dropped cells in rows of their own",
         [&] {
             Grid->DragDropSettings()->SetOleInsertRows(true);
             BinStream.SetPosition(0);
             Grid->OleDropStream(At(2, 2), BinStream);
         }},
        {"dropped file",
         [&] {
             TStringList Files;
             Files.Add(F("cells.csv"));
             Grid->OleDropFiles(At(1, 1), Files);
         }},
    };

    for (const TFailedLoadCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A load without a failure tells how many cells it stores and must
        // change the grid (else the case shows nothing).
        Prepare();
        const TGridSnapshot Before = Snapshot();
        Arm(0);
        ASSERT_NO_THROW(Case.Load());
        const Integer Cells = Stored;
        ASSERT_GT(Cells, 2);
        ASSERT_NE(Snapshot(), Before);
        auto RaiseAndCompare = [&](Integer RaiseAt, Integer Of, bool Hide) {
            SCOPED_TRACE("raising at cell " + std::to_string(RaiseAt) + " of " + std::to_string(Of) +
                         (Hide ? " with rows hidden" : ""));
            Prepare(Hide);
            ShowEveryRow();
            const TGridSnapshot Whole = Snapshot();
            Prepare(Hide);
            const TGridSnapshot Shown = Snapshot();
            const THiddenLayout Hidden = Layout();
            Arm(RaiseAt);
            try {
                Case.Load();
                ADD_FAILURE() << "the load did not raise";
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), u"handler stop");
            }
            EXPECT_EQ(Stored, RaiseAt);
            const TGridSnapshot After = Snapshot();
            EXPECT_TRUE(After == Shown) << Difference(Shown, After);
            EXPECT_TRUE(Layout() == Hidden);
            // Shown again, the rows hold what the whole grid held.
            ShowEveryRow();
            const TGridSnapshot AllAfter = Snapshot();
            EXPECT_TRUE(AllAfter == Whole) << Difference(Whole, AllAfter);
        };
        for (const Integer RaiseAt : {Integer(1), Cells / 2, Cells})
            RaiseAndCompare(RaiseAt, Cells, false);

        // The same load on the grid with rows hidden stores as many cells or
        // fewer (a paste writes displayed rows only).
        Prepare(true);
        Arm(0);
        ASSERT_NO_THROW(Case.Load());
        const Integer HiddenCells = Stored;
        ASSERT_GT(HiddenCells, 2);
        for (const Integer RaiseAt : {Integer(1), HiddenCells / 2, HiddenCells})
            RaiseAndCompare(RaiseAt, HiddenCells, true);
    }
}

TEST_F(ExchangeFailedLoadTest, ARefusedFileLeavesHiddenRowsTheFilterAndNodesAsTheyWere) {
    TTempFolder Here;
    // Two rows more than the grid: a load that went through would change it.
    auto* Src = Create<TTestGrid>(Form);
    Src->SetParent(Form);
    Src->SetColCount(3);
    Src->SetRowCount(8);
    for (Integer r = 0; r < 8; ++r)
        for (Integer c = 0; c < 3; ++c)
            Src->SetCells(c, r, u"n" + IntToStr(c) + u"." + IntToStr(r));
    // Each stream cut before its last cell.
    auto Cut = [](TMemoryStream& S) {
        S.SetSize(S.Size() - 2);
        S.SetPosition(0);
    };
    TMemoryStream Core, Bin;
    Src->TZirOvararIzazCore::SaveToStream(&Core);
    Src->SaveToBinStream(Bin);
    Cut(Core);
    Cut(Bin);
    WriteFileBytes(Here / u"open.csv", "a,b\r\nc,\"d\r\n");
    const std::vector<TFailedLoadCase> Cases = {
        {"grid stream", [&] { Grid->TZirOvararIzazCore::LoadFromStream(&Core); }},
        {"binary cell stream", [&] { Grid->LoadFromBinStream(Bin); }},
        {"CSV with an open quote", [&] { Grid->LoadFromCSV(Here / u"open.csv"); }},
    };
    for (const TFailedLoadCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Prepare(true);
        ShowEveryRow();
        const TGridSnapshot Whole = Snapshot();
        Prepare(true);
        const TGridSnapshot Shown = Snapshot();
        const THiddenLayout Hidden = Layout();
        Core.SetPosition(0);
        Bin.SetPosition(0);
        EXPECT_THROW(Case.Load(), Exception);
        const TGridSnapshot After = Snapshot();
        EXPECT_TRUE(After == Shown) << Difference(Shown, After);
        EXPECT_TRUE(Layout() == Hidden);
        ShowEveryRow();
        const TGridSnapshot AllAfter = Snapshot();
        EXPECT_TRUE(AllAfter == Whole) << Difference(Whole, AllAfter);
    }
}

} // namespace
