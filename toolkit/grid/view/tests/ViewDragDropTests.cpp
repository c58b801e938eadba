/*
 * Tests how the grid takes drops, calling its OleDrop and OleDragOver methods directly, so that no
 * mouse input or running drag is needed. The shared fixture shows a grid of four columns and five
 * rows and turns cell coordinates into the screen points these methods take. What a drop did is
 * read back from the cells, the selection and the events, whose handlers can also refuse it. One
 * test uses a second grid to check the registration of the window as a drop target, and the last
 * one finds the arrow windows among the form's components and compares their screen places with
 * the target cell.
 */
#include "ViewTestSupport.h"

#include "grid/GridCellStreamIO.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"
#include "vcl/StdCtrls.h"

#include <fstream>
#include <map>

namespace {

class DragDropTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Grid->SetColCount(4);
        Grid->SetRowCount(5);
        TGridOptions Options = Grid->Options();
        Options.Include(goEditing);
        Grid->SetOptions(Options);
        Show();
    }
    // The screen point at the middle of a cell.
    TPoint At(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
    // The point keeps to the middle of column 1 and lies 5 pixels under the last row, so only the
    // row is out of range.
    TPoint BelowLastRow() {
        const TRect R = Grid->CellRect(1, Grid->RowCount() - 1);
        return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, R.Bottom + 5));
    }
    TDragDropSettings* D() { return Grid->DragDropSettings(); }
};

// The drop target the window registers when it is made (the setting was on
// before there was a window) goes when the setting goes off.
TEST_F(DragDropTest, TurningTheDropTargetOffRevokesTheWindowsRegistration) {
    // The fixture's grid is already shown, so a fresh one is needed to switch the setting on
    // before SetParent and the window.
    auto* Other = Create<TTestGrid>(Form);
    Other->DragDropSettings()->SetOleDropTarget(true);
    Other->SetParent(Form);
    Other->SetBounds(0, 200, 100, 80);
    Pump();
    ASSERT_TRUE(Other->HandleAllocated());
    Other->DragDropSettings()->SetOleDropTarget(false);
    // RevokeDragDrop serves as the probe here: it answers DRAGDROP_E_NOTREGISTERED when the window
    // has no registration and S_OK when it has just removed one.
    EXPECT_EQ(winapi::RevokeDragDrop(Other->Handle()), winapi::DRAGDROP_E_NOTREGISTERED);
    // On again, it registers again.
    Other->DragDropSettings()->SetOleDropTarget(true);
    EXPECT_EQ(winapi::RevokeDragDrop(Other->Handle()), winapi::S_OK);
}

TEST_F(DragDropTest, ATextDropPastesAndSelectsUnlessRefused) {
    // No cell has the index -9, so a handler that was not called would show in the checks below.
    Integer SeenRow = -9, SeenCol = -9;
    bool Refuse = true;
    Grid->OnOleDrop = [&](TObject*, Integer ARow, Integer ACol, const String&, bool& Allow) {
        SeenRow = ARow, SeenCol = ACol;
        Allow = !Refuse;
    };
    EXPECT_FALSE(Grid->OleDropText(At(2, 2), u"a\tb\r\nc\td\r\n"));
    EXPECT_EQ(Grid->Cells(2, 2), u"");
    EXPECT_EQ(SeenRow, 2);
    EXPECT_EQ(SeenCol, 2);

    Refuse = false;
    TGridRect Dropped{};
    Grid->OnOleDropped = [&](TObject*, const TGridRect& R) { Dropped = R; };
    // Tabs part the columns and line ends the rows; the last line end adds no row. The text is
    // thus a block of 2 by 2, and dropped at column 1, row 2 it puts "d" in column 2, row 3.
    EXPECT_TRUE(Grid->OleDropText(At(1, 2), u"a\tb\r\nc\td\r\n"));
    EXPECT_EQ(Grid->Cells(1, 2), u"a");
    EXPECT_EQ(Grid->Cells(2, 3), u"d");
    EXPECT_EQ(Dropped, (TGridRect{1, 2, 2, 3}));
    EXPECT_EQ(Grid->Selection(), Dropped);
}

TEST_F(DragDropTest, ADropBelowTheLastRowAppendsEntireRows) {
    // Without fixed columns column 0 can take data too. The drop point is in column 1, yet with
    // entire rows the text starts at column 0.
    Grid->SetFixedCols(0);
    D()->SetOleEntireRows(true);
    D()->SetOleAppendRows(true);
    D()->SetOleInsertRows(true);
    EXPECT_TRUE(Grid->OleDropText(BelowLastRow(), u"r0\tr1\r\n"));
    // The five rows were 0 to 4, so the appended one has index 5.
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->Cells(0, 5), u"r0");
    EXPECT_EQ(Grid->Cells(1, 5), u"r1");
}

TEST_F(DragDropTest, DroppedCellsLoadAtTheDropPoint) {
    auto* Source = Create<TTestGrid>(Form);
    Source->SetParent(Form);
    Source->SetCells(1, 1, u"s");
    Source->SetCells(2, 1, u"t");
    TMemoryStream Stream;
    Source->SaveRectToBinStream(TRect(1, 1, 2, 1), Stream, false);
    // Saving leaves the position behind the bytes written; the drop has to read from the start.
    Stream.SetPosition(0);
    Grid->OleDropStream(At(2, 3), Stream);
    EXPECT_EQ(Grid->Cells(2, 3), u"s");
    EXPECT_EQ(Grid->Cells(3, 3), u"t");
}

TEST_F(DragDropTest, FilesGoToTheirImportOrTheListEvent) {
    TTempFolder Folder;
    // The mixed case of the extension checks that the import is chosen without regard to case.
    const String Csv = Folder / u"data.CsV";
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the drop reads it.
    std::ofstream(Utf8(Csv)) << "x,y\r\n1,2\r\n";
    struct TSeen {
        Integer Row, Col;
        String Data;
    };
    std::vector<TSeen> Drops;
    Grid->OnOleDrop = [&](TObject*, Integer ARow, Integer ACol, const String& Data, bool& Allow) {
        Drops.push_back({ARow, ACol, Data});
        Allow = !Data.ends_with(u".xlsx");
    };
    TStringList One;
    One.Add(Csv);
    Grid->OleDropFiles(At(1, 1), One);
    ASSERT_EQ(Drops.size(), 1u);
    // A file import is not tied to the cell under the cursor: the event gets -1 for row and
    // column, and the data fills the grid from cell (0, 0) although the drop was at (1, 1).
    EXPECT_EQ(Drops[0].Row, -1);
    EXPECT_EQ(Drops[0].Col, -1);
    EXPECT_EQ(Grid->Cells(0, 0), u"x");
    EXPECT_EQ(Grid->Cells(1, 1), u"2");

    TStringList Book;
    Book.Add(Folder / u"book.xlsx");
    Grid->OleDropFiles(At(1, 1), Book); // refused: the workbook import is not reached
    EXPECT_EQ(Drops.size(), 2u);

    TStringList Two;
    Two.Add(u"a.txt");
    Two.Add(Csv);
    Integer Listed = 0;
    // With more than one file only this event is asked; the count of OnOleDrop calls stays at 2.
    Grid->OnOleDropFiles = [&](TObject*, Integer, Integer, TStrings& Files) { Listed = Files.Count(); };
    Grid->OleDropFiles(At(1, 1), Two);
    EXPECT_EQ(Listed, 2);
    EXPECT_EQ(Drops.size(), 2u);
}

TEST_F(DragDropTest, AColumnIsRefusedOnBodyRowsAndReorderedOnTheHeader) {
    TDropFormats Column;
    Column.Include(dfCol);
    bool Allow = true;
    Grid->OleDragOver(At(2, 2), Allow, Column);
    EXPECT_FALSE(Allow);
    // Allow comes in as false from the call before and must be set to true again, so its value on
    // entry does not decide the answer.
    Grid->OleDragOver(At(2, 0), Allow, Column);
    EXPECT_TRUE(Allow);

    for (Integer c = 0; c < 4; ++c) Grid->SetCells(c, 0, String(1, Char(u'A' + c)));
    D()->SetOleColumnReorder(true);
    Integer DroppedCol = -1;
    Grid->OnOleDropCol = [&](TObject*, Integer, Integer ACol, Integer) { DroppedCol = ACol; };
    // Moving column 1 to place 3 turns A B C D into A C D B: B is now at 3 and C has moved up to
    // 1.
    Grid->OleDropCol(At(3, 0), 1);
    EXPECT_EQ(DroppedCol, 3);
    EXPECT_EQ(Grid->Cells(3, 0), u"B");
    EXPECT_EQ(Grid->Cells(1, 0), u"C");
}

TEST_F(DragDropTest, AColumnFromTheHiddenColumnListComesBackAtTheDropPlace) {
    for (Integer c = 0; c < 4; ++c) Grid->SetCells(c, 0, String(1, Char(u'A' + c)));
    // With B hidden the headers read A, C, D, so place 2 is that of D, and B must come back in
    // front of it.
    Grid->HideColumn(1);
    auto* List = Create<TListBox>(Form);
    List->SetParent(Form);
    for (const char16_t* Item : {u"x", u"B", u"y"}) List->Items()->Add(Item);
    // Marks the hidden column as the one being dragged and remembers the list it came from. The
    // drop takes "B" out of that list and resets both, which the checks for -1 and nullptr show.
    Grid->OleColumnDragStart(1, 1, List);
    Integer DroppedCol = -1;
    Grid->OnOleDropCol = [&](TObject*, Integer, Integer ACol, Integer) { DroppedCol = ACol; };

    Grid->OleDropCol(At(2, 0), 1);
    EXPECT_EQ(DroppedCol, 2);
    ASSERT_EQ(Grid->ColCount(), 4);
    String Header;
    for (Integer c = 0; c < 4; ++c) Header += Grid->Cells(c, 0);
    EXPECT_EQ(Header, u"ACBD");
    EXPECT_EQ(List->Items()->CommaText(), u"x,y");
    EXPECT_EQ(Grid->OleDragCol(), -1);
    EXPECT_EQ(Grid->OleDragList(), nullptr);

    // Nothing pending and no reordering: the columns stay.
    Grid->OleDropCol(At(0, 0), 2);
    Header.clear();
    for (Integer c = 0; c < 4; ++c) Header += Grid->Cells(c, 0);
    EXPECT_EQ(Header, u"ACBD");
}

TEST_F(DragDropTest, TextOverFixedRowsIsRefusedAndTheRefusalHidesTheArrow) {
    TDropFormats Text;
    Text.Include(dfText);
    bool Allow = true;
    Grid->OleDragOver(At(1, 0), Allow, Text);
    EXPECT_FALSE(Allow);
    Grid->OleDragOver(At(1, 2), Allow, Text);
    EXPECT_TRUE(Allow);
    Grid->OnOleDragOver = [](TObject*, Integer, Integer, bool& A) { A = false; };
    // The same cell was allowed just before, so this refusal can come only from the handler.
    Grid->OleDragOver(At(1, 2), Allow, Text);
    EXPECT_FALSE(Allow);
}

} // namespace

namespace {

// The screen rectangles of the drop arrows shown, by direction.
std::map<TArrowDirection, TRect> ShownDropArrows(TForm* Form) {
    // The arrows are looked up by type among the form's components. The map holds one rectangle
    // for a direction, and a hidden arrow leaves no entry.
    std::map<TArrowDirection, TRect> Shown;
    for (Integer i = 0; i < Form->ComponentCount(); ++i)
        if (auto* Arrow = dynamic_cast<TArrowWindow*>(Form->Components(i)); Arrow && Arrow->Visible()) {
            TRect R;
            winapi::GetWindowRect(Arrow->Handle(), R);
            Shown[Arrow->Dir()] = R;
        }
    return Shown;
}

TEST_F(DragDropTest, TheDropArrowsStandAtTheTargetOnTheScreen) {
    // The form is not at the screen's origin and the grid not at the form's.
    Grid->SetBounds(30, 40, 400, 200);
    Pump();
    const TPoint Origin = Grid->ClientToScreen(TPoint(0, 0));
    // At the origin, client and screen coordinates would be equal and a missing conversion would
    // go unseen.
    ASSERT_NE(Origin, TPoint(0, 0));

    TDropFormats Text;
    Text.Include(dfText);
    bool Allow = true;
    Grid->OleDragOver(At(2, 3), Allow, Text);
    ASSERT_TRUE(Allow);
    const TRect Cell = Grid->CellRect(2, 3);
    auto Shown = ShownDropArrows(Form);
    // The count is checked before the map is indexed, since operator[] would add an empty
    // rectangle for an arrow that is not shown.
    ASSERT_EQ(Shown.count(arrLeft), 1u);
    EXPECT_EQ(Shown[arrLeft].TopLeft(), TPoint(Origin.X + Cell.Left - 10, Origin.Y + Cell.Top));

    TDropFormats Column;
    Column.Include(dfCol);
    Grid->OleDragOver(At(2, 0), Allow, Column);
    ASSERT_TRUE(Allow);
    const TRect Header = Grid->CellRect(2, 0);
    // The map is a snapshot, so it is built again after the second drag over; the left arrow must
    // be gone from it.
    Shown = ShownDropArrows(Form);
    ASSERT_EQ(Shown.count(arrDown), 1u);
    ASSERT_EQ(Shown.count(arrUp), 1u);
    EXPECT_EQ(Shown.count(arrLeft), 0u);
    // A column is marked from both sides: the down arrow starts 8 pixels above the header cell,
    // the up arrow right at its bottom edge.
    EXPECT_EQ(Shown[arrDown].TopLeft(), TPoint(Origin.X + Header.Left, Origin.Y + Header.Top - 8));
    EXPECT_EQ(Shown[arrUp].TopLeft(), TPoint(Origin.X + Header.Left, Origin.Y + Header.Bottom));
}

} // namespace
