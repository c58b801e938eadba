// The column grid answers the per-cell questions from the cell's column.

#include "ColumnGridTestSupport.h"
#include "ViewTestSupport.h"

#include "grid/EditLink.h"
#include "grid/GridCombo.h"
#include "grid_testing/WordListLink.h"
#include "rtl/Encoding.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"
#include "graphics/Graphic.h"
#include "vcl/StdCtrls.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"

#include <vector>

namespace {

// Sets properties on a grid's column items and checks what the grid then reports, paints, prints,
// filters or stores for cells of those columns. Some tests call the grid's query methods directly,
// often passing a variable that the call may change. Others show the form and go through painting
// or keys typed at the headless backend. Form and Grid come from the base fixture, and the column
// count is set before an item is fetched, as items are found by column index. Row 0 is the header
// row in the tests that query cells, and several queries there must ignore the column's settings.
TGridColumnItem* Item(TVarErozidOvur* G, Integer i) { return G->Columns()->Items(i); }

} // namespace

// A grid shaped like the program's peak grid: a fixed header row, a plain
// column, a per-row drop-down list, a right-aligned float column with two
// decimals, a masked date column and a fixed drop-down list.
class PeakGridTest : public ColumnGridTest {
protected:
    // The base SetUp runs first because the lines after it already use Grid. Column 0 gets no
    // settings and stands for the plain column. Columns 1 and 4 get lists of different lengths,
    // one item and two, so a later test can tell from the count whose list is loaded.
    void SetUp() override {
        ColumnGridTest::SetUp();
        Grid->SetColCount(5);
        Grid->SetFixedCols(0);
        Grid->SetRowCount(4);
        // The options are read, extended and written back, so those already set stay on.
        TGridOptions Options = Grid->Options();
        Options.Include(goEditing);
        Grid->SetOptions(Options);
        Item(Grid, 1)->SetEditor(edComboList);
        Item(Grid, 1)->ComboItems()->Add(u"maize");
        Item(Grid, 2)->SetEditor(edFloat);
        Item(Grid, 2)->SetAlignment(taRightJustify);
        Item(Grid, 2)->SetFloatFormat(u"%.2f");
        Item(Grid, 3)->SetEditMask(u"90-LLL-0000");
        Item(Grid, 4)->SetEditor(edComboList);
        Item(Grid, 4)->ComboItems()->Add(u"spray drift");
        Item(Grid, 4)->ComboItems()->Add(u"drainage");
    }
    // Kind starts as edNormal, so a query that leaves it alone reads as the normal editor. That is
    // the answer expected for plain columns and for the header row.
    TEditorType EditorOf(Integer ACol, Integer ARow) {
        TEditorType Kind = edNormal;
        Grid->DoGetEditorType(ACol, ARow, Kind);
        return Kind;
    }
    // Can starts as true, so a false result means that the grid refused the cell.
    bool CanEdit(Integer ACol, Integer ARow) {
        bool Can = true;
        Grid->DoCanEdit(ACol, ARow, Can);
        return Can;
    }
};

TEST_F(PeakGridTest, AnswersEditorKindComboAlignmentAndEditability) {
    struct Case {
        Integer Col;
        TEditorType Editor;
        bool Combo;
        TAlignment Align;
    };
    // Column 3 has an edit mask but no editor kind, so it is expected to answer like the plain
    // column 0.
    const Case Cases[] = {{0, edNormal, false, taLeftJustify},
                          {1, edComboList, true, taLeftJustify},
                          {2, edFloat, false, taRightJustify},
                          {3, edNormal, false, taLeftJustify},
                          {4, edComboList, true, taLeftJustify}};
    for (const Case& C : Cases) {
        EXPECT_EQ(EditorOf(C.Col, 1), C.Editor) << C.Col;
        EXPECT_EQ(Grid->DoHasComboBox(C.Col, 1, edNone), C.Combo) << C.Col;
        EXPECT_FALSE(Grid->DoHasComboBox(C.Col, 0, edNone)) << C.Col;
        TAlignment H = taLeftJustify;
        TVAlignment V = vtaTop;
        Grid->DoGetAlignment(C.Col, 1, H, V);
        EXPECT_EQ(H, C.Align) << C.Col;
        EXPECT_TRUE(CanEdit(C.Col, 1)) << C.Col;
        EXPECT_FALSE(CanEdit(C.Col, 0)) << C.Col;
    }
    // The header row keeps the header alignment, the editor the grid's.
    TAlignment H = taCenter;
    // H goes in centred and must come out left-aligned. That rules out both an untouched value and
    // the right alignment of column 2.
    TVAlignment V = vtaTop;
    Grid->DoGetAlignment(2, 0, H, V);
    EXPECT_EQ(H, taLeftJustify);
    EXPECT_EQ(EditorOf(4, 0), edNormal);
    EXPECT_EQ(Item(Grid, 4)->ComboItems()->Strings(1), u"drainage");
    // The grid's float format stays the grid's; the column's is its own.
    const String GridFormat = Grid->FloatFormat();
    // The returned kind is dropped. The call is made because asking for a float column's editor
    // must not write the column's format into the grid.
    EditorOf(2, 1);
    EXPECT_EQ(Grid->FloatFormat(), GridFormat);
    String Fmt;
    Grid->DoGetFloatFormat(2, 1, Fmt);
    EXPECT_EQ(Fmt, u"%.2f");
    // Fmt still holds column 2's format when it is passed in. Column 0 has no format of its own
    // and gives the grid's.
    Grid->DoGetFloatFormat(0, 1, Fmt);
    EXPECT_EQ(Fmt, GridFormat);
}

TEST_F(PeakGridTest, MasksAndLengthsComeFromTheColumnUnlessTheGridHasItsOwn) {
    EXPECT_EQ(Grid->ResolveEditMask(3, 1), u"90-LLL-0000");
    EXPECT_EQ(Grid->ResolveEditMask(2, 1), u"");
    // The handler sets a value for column 2 and leaves the others alone. Column 3 must therefore
    // keep its own mask even though the grid now has a handler.
    Grid->OnGetEditMask = [](TObject*, Integer ACol, Integer, String& Value) {
        if (ACol == 2) Value = u"99";
    };
    EXPECT_EQ(Grid->ResolveEditMask(2, 1), u"99");
    EXPECT_EQ(Grid->ResolveEditMask(3, 1), u"90-LLL-0000");
    Item(Grid, 2)->SetEditLength(5);
    // ResolveEditLimit takes no cell, so the cell in question has to be focused first.
    Grid->FocusCell(2, 1);
    EXPECT_EQ(Grid->ResolveEditLimit(), 5);
}

TEST_F(PeakGridTest, ReadOnlyAndFixedColumns) {
    Item(Grid, 0)->SetReadOnly(true);
    // SetUp left the grid with no fixed columns, so column 3 is fixed through its item alone, with
    // ordinary columns on both sides.
    Item(Grid, 3)->SetFixed(true);
    for (Integer r = 1; r < Grid->RowCount(); ++r) {
        EXPECT_FALSE(CanEdit(0, r));
        EXPECT_FALSE(CanEdit(3, r));
        EXPECT_TRUE(CanEdit(2, r));
        EXPECT_TRUE(Grid->IsFixed(3, r));
        EXPECT_FALSE(Grid->IsFixed(2, r));
    }
    TBrush Brush;
    TFont Font;
    // The draw state passed in is empty, so the fixed colour has to follow from the column and not
    // from a state flag.
    Grid->DoGetCellColor(3, 1, TGridDrawState{}, &Brush, &Font);
    EXPECT_EQ(Brush.Color(), Grid->FixedColor());
    // A cell's own read-only flag and the application's event come after.
    Grid->SetReadOnly(2, 2, true);
    EXPECT_FALSE(CanEdit(2, 2));
    // The row comes first in this event, while the mask event above passes the column first.
    // Combining with the incoming Can keeps earlier refusals: row 3 is refused here, and row 1
    // stays editable.
    Grid->OnCanEditCell = [](TObject*, Integer ARow, Integer, bool& Can) { Can = Can && ARow != 3; };
    EXPECT_FALSE(CanEdit(2, 3));
    EXPECT_TRUE(CanEdit(2, 1));
}

TEST_F(PeakGridTest, FloatFormatsShowNumbersOnly) {
    Item(Grid, 2)->SetFloatFormat(u"%.3f");
    struct Case {
        String Text, Shown;
    };
    // Text that is not a number passes through unchanged, and an empty cell stays empty instead of
    // showing as 0.000.
    const Case Cases[] = {{u"2.5", u"2.500"}, {u"abc", u"abc"}, {u"7", u"7.000"}, {u"", u""}};
    for (const Case& C : Cases) {
        Grid->SetCells(2, 1, C.Text);
        EXPECT_EQ(Grid->GetFormattedCell(2, 1), C.Shown) << Utf8(C.Text);
    }
    // The column without a format shows the text as it is.
    Grid->SetCells(0, 1, u"2.5");
    EXPECT_EQ(Grid->GetFormattedCell(0, 1), u"2.5");
}

TEST_F(PeakGridTest, AFormatThatDoesNotFitTheValueShowsTheCellText) {
    struct Case {
        const char16_t *Format, *Text, *Shown;
    };
    // An integer conversion is applied to 7 but not to 1.5 or 2.5, and a float conversion not to
    // abc. In those cases the cell shows its raw text.
    const Case Cases[] = {
        {u"%d", u"1.5", u"1.5"}, {u"%d", u"7", u"7"},        {u"%s", u"1.5", u"1.5"},
        {u"%.2f", u"abc", u"abc"}, {u"%.2f", u"1.5", u"1.50"}, {u"%x", u"2.5", u"2.5"},
    };
    for (const Case& C : Cases) {
        Item(Grid, 2)->SetFloatFormat(C.Format);
        Grid->SetCells(2, 1, C.Text);
        EXPECT_EQ(Grid->GetFormattedCell(2, 1), C.Shown) << Utf8(C.Format) << " " << Utf8(C.Text);
    }

    // Painting, measuring and export go on past such a cell.
    Item(Grid, 2)->SetFloatFormat(u"%d");
    for (Integer r = 1; r < Grid->RowCount(); ++r) {
        Grid->SetCells(2, r, u"1.5");
        Grid->SetCells(0, r, u"after");
    }
    // Counts the exceptions that reach the application's handler while the form shows and the grid
    // paints.
    Integer Raised = 0;
    Application->OnException = [&](TObject*, Exception*) { ++Raised; };
    Show();
    TBitmap* Bmp = WhiteCanvasBitmap(Grid->Width(), Grid->Height());
    Grid->PaintTo(Bmp->Canvas()->Handle(), 0, 0);
    EXPECT_EQ(Raised, 0);
    // The first column of the last row, painted after the float cells above it.
    const TRect Last = Grid->CellRect(0, Grid->RowCount() - 1);
    // The scan stays one pixel inside the cell so that its edges don't count, and it stops at the
    // first dark pixel. The colour is compared as one number below 0x404040, so black text counts
    // as ink and the white background does not.
    bool Ink = false;
    for (Integer x = Last.Left + 1; x < Last.Right - 1 && !Ink; ++x)
        for (Integer y = Last.Top + 1; y < Last.Bottom - 1 && !Ink; ++y)
            Ink = (Bmp->Canvas()->Pixels(x, y) & 0xFFFFFF) < 0x404040;
    EXPECT_TRUE(Ink);
    Free(Bmp);
    EXPECT_NO_THROW(Grid->AutoSizeCol(2, 4));
    TTempFolder Folder;
    // The export must succeed before the file can be read back. Finding both texts in it shows
    // that the plain column and the misfit cells were both written.
    ASSERT_NO_THROW(Grid->SaveToCSV(Folder / u"out.csv", false));
    const std::string Csv = ReadFileBytes(Folder / u"out.csv");
    EXPECT_NE(Csv.find("after"), std::string::npos);
    EXPECT_NE(Csv.find("1.5"), std::string::npos);
}

TEST_F(ColumnGridTest, ACellsOwnFontSizePrintsAsInAStringGrid) {
    // The same cell, with its own 14-point size, printed by a string grid
    // and by a column grid whose column has a print font of its own.
    auto* Plain = Create<TZirOvararIzaz>(Form);
    Plain->SetParent(Form);
    // Both grids are prepared through the string grid type, so they get the same text, cell font
    // size and print settings. The differences are the column settings made afterwards.
    auto Prepare = [](TZirOvararIzaz* G) {
        G->SetColCount(2);
        G->SetRowCount(3);
        G->SetFixedRows(0);
        G->SetFixedCols(0);
        G->SetCells(1, 2, u"R2C1");
        G->SetFontSizes(1, 2, 14);
        G->PrintSettings()->SetBorders(pbNoborder);
        G->PrintSettings()->SetUseDisplayFont(true);
        G->PrintSettings()->SetCentered(false);
    };
    Prepare(Plain);
    Prepare(Grid);
    // Only the text makes ink: no printed cell borders.
    for (Integer c = 0; c < 2; ++c) Item(Grid, c)->SetPrintBorderCustom(false);
    // The column's print font is a copy of the plain grid's font, without the cell's 14-point
    // size. If it won over the cell's own size, the two ink heights would be expected to differ.
    Item(Grid, 1)->SetPrintFontCustom(true);
    Item(Grid, 1)->PrintFont()->Assign(Plain->Font());
    // Both edges of the ink box count as ink, hence the added one: rows 10 to 24 make a height of
    // 15.
    auto InkHeight = [](TZirOvararIzaz* G) {
        TBitmap* Page = WhiteCanvasBitmap(794, 400);
        G->PrintDraw(Page->Canvas(), TRect(0, 0, 794, 400));
        const TRect Box = CellInkBox(Page);
        Free(Page);
        return Box.Bottom - Box.Top + 1;
    };
    const Integer PlainHeight = InkHeight(Plain);
    // Without a real height here, two nearly blank pages could agree and the comparison below
    // would prove nothing.
    EXPECT_GT(PlainHeight, 5);
    EXPECT_NEAR(InkHeight(Grid), PlainHeight, 1);
}

TEST_F(ColumnGridTest, BandsAlternateFromThePrimaryColour) {
    Grid->SetColCount(3);
    Grid->SetRowCount(6);
    Grid->Bands()->SetActive(true);
    Grid->Bands()->SetPrimaryLength(1);
    Grid->Bands()->SetSecondaryLength(1);
    Grid->Bands()->SetPrimaryColor(clYellow);
    Grid->Bands()->SetSecondaryColor(clAqua);
    // The bands are switched on for the grid, and the column is set to show them as well.
    Item(Grid, 1)->SetShowBands(true);
    // Counting starts below the header, so row 1 gives (1 - 1) % 2 = 0 and is yellow, row 2 is
    // aqua and row 3 yellow again. The simple remainder works because both band lengths are 1.
    for (Integer r = 1; r < 6; ++r) {
        TFont Font;
        TBrush Brush;
        // To starts at 0, which is black and not clNone, so the call itself has to report that
        // there is no gradient.
        TColor To = 0, Mirror = 0, MirrorTo = 0;
        TAlignment H = taLeftJustify;
        TVAlignment V = vtaTop;
        bool WW = false;
        TCellGradientDirection GD = GradientHorizontal;
        Grid->GetCellLook(1, r, &Font, &Brush, To, Mirror, MirrorTo, H, V, WW, GD);
        EXPECT_EQ(Brush.Color(), (r - 1) % 2 == 0 ? clYellow : clAqua) << r;
        EXPECT_EQ(To, clNone);
    }
}

TEST_F(ColumnGridTest, ColumnSettingsForBordersChecksButtonsSortAndSizes) {
    Grid->SetColCount(4);
    TGridColumnItem* I = Item(Grid, 2);
    I->SetBorders(TCellBorders{cbTop, cbBottom});
    I->BorderPen()->SetColor(clRed);
    TPen Pen;
    TCellBorders Borders;
    Grid->DoGetCellBorder(2, 1, &Pen, Borders);
    EXPECT_EQ(Borders, (TCellBorders{cbTop, cbBottom}));
    EXPECT_EQ(Pen.Color(), clRed);

    I->SetCheckTrue(u"yes");
    EXPECT_EQ(Grid->DoGetCheckTrue(2, 1), u"yes");
    // The header cell of column 2 must not take "yes"; it answers like a cell of column 1, which
    // has no check value of its own.
    EXPECT_EQ(Grid->DoGetCheckTrue(2, 0), Grid->DoGetCheckTrue(1, 1));

    I->SetEditor(edButton);
    TCellGraphic* Button = Grid->GetCellGraphic(2, 1);
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->CellType(), ctVirtButton);
    EXPECT_EQ(Button->CellIndex(), 18 * 65536 + 24);
    EXPECT_EQ(Grid->GetCellGraphic(2, 0), nullptr);
    // The same item changes its editor, and the cell's graphic must follow. The cell type names
    // the data check box, while the graphic drawn for it is a virtual one.
    I->SetEditor(edDataCheckBox);
    EXPECT_EQ(Grid->GetCellType(2, 1), ctDataCheckBox);
    EXPECT_EQ(Grid->GetCellGraphic(2, 1)->CellType(), ctVirtCheckBox);

    I->SetSortStyle(ssNumeric);
    I->SetSortPrefix(u"$");
    TSortStyle Style = ssAutomatic;
    String Prefix, Suffix;
    Grid->DoGetFormat(2, Style, Prefix, Suffix);
    EXPECT_EQ(Style, ssNumeric);
    EXPECT_EQ(Prefix, u"$");

    I->SetMinSize(40);
    I->SetMaxSize(90);
    I->SetAutoMaxSize(60);
    struct Case {
        Integer Proposed, Sized, Auto;
    };
    // A proposed width is held between 40 and 90, so 10 becomes 40 and 200 becomes 90. Automatic
    // sizing applies the cap of 60 but not the minimum, so 10 stays 10 and 70 becomes 60.
    for (const Case& C : {Case{10, 40, 10}, Case{70, 70, 60}, Case{200, 90, 60}}) {
        Integer W = C.Proposed;
        Grid->DoUpdateColumnSize(2, W);
        EXPECT_EQ(W, C.Sized);
        // W is both input and result, so it is reset before the second call.
        W = C.Proposed;
        Grid->DoUpdateAutoColumnSize(2, W);
        EXPECT_EQ(W, C.Auto);
    }
}

TEST_F(ColumnGridTest, AColumnsFilterListFillsTheDropDownAndFilters) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    const String Values[] = {u"5", u"12", u"abc", u"20"};
    for (Integer r = 1; r < 5; ++r) Grid->SetCells(1, r, Values[r - 1]);
    // The text before the first equals sign is what the list shows, and the rest is the condition:
    // "Over 10" stands for ">10". An entry without the sign, such as "abc", serves as both.
    Item(Grid, 1)->Filter()->Add(u"Over 10=>10");
    Item(Grid, 1)->Filter()->Add(u"abc");
    ASSERT_TRUE(Grid->DoGetColumnFilter(1));
    ASSERT_EQ(Grid->FilterList()->Count(), 2);
    EXPECT_EQ(Grid->FilterList()->Strings(0), u"Over 10");
    EXPECT_EQ(Grid->FilterList()->Strings(1), u"abc");
    EXPECT_FALSE(Grid->DoGetColumnFilter(2));

    Grid->SetAutoFilterDisplay(true);
    struct Case {
        Integer Index;
        String Condition, Header;
    };
    for (const Case& C : {Case{0, u">10", u"Over 10"}, Case{1, u"abc", u"abc"}}) {
        // A pick sets FilterCol back to -1, so the column has to be named again before each one.
        // The second pick replaces the first condition on the same column.
        Grid->SetFilterCol(1);
        Grid->DoFilterSelect(C.Index);
        EXPECT_EQ(Grid->FilterCol(), -1);
        ASSERT_GT(Grid->Filter()->Count(), 0);
        EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->Condition(), C.Condition);
        EXPECT_EQ(Item(Grid, 1)->Header(), C.Header);
        EXPECT_TRUE(Grid->FilterActive());
    }

    // With automatic lists the column's list plays no part in filling, nor
    // in a pick: the value picked is the condition.
    Grid->SetFilterActive(false);
    // The earlier filter is cleared so that the one found at the end can come only from the
    // automatic list's pick.
    Grid->Filter()->Clear();
    Grid->SetFilterDropDownAuto(true);
    ASSERT_TRUE(Grid->DoGetColumnFilter(1));
    EXPECT_EQ(Grid->FilterList()->IndexOf(u"Over 10"), -1);
    const Integer Abc = Grid->FilterList()->IndexOf(u"abc");
    // In the column's own list "abc" sits at index 1, so an index of 2 or more shows that the list
    // was built another way.
    ASSERT_GE(Abc, 2);
    Grid->SetFilterCol(1);
    Grid->DoFilterSelect(Abc);
    ASSERT_TRUE(Grid->Filter()->HasFilter(1));
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->Condition(), u"abc");
    EXPECT_EQ(Grid->FilterCol(), -1);
}

// A list column hands its items to the grid's combo editor, so the cell's
// text is found in the column's own list; a plain column empties the list.
TEST_F(PeakGridTest, ListColumnsFillTheComboEditorWithTheirItems) {
    Grid->SetCells(4, 2, u"drainage");
    EXPECT_EQ(Grid->GetComboIndex(4, 2), 1);
    EXPECT_EQ(Grid->GetComboCount(), 2);
    // The same text goes into a column that lists only "maize". Had column 4's list stayed loaded,
    // the answer would be 1 instead of -1.
    Grid->SetCells(1, 2, u"drainage");
    EXPECT_EQ(Grid->GetComboIndex(1, 2), -1);
    EXPECT_EQ(Grid->GetComboCount(), 1);
    // The result is dropped; the call is made to load column 0's empty list before the count is
    // read.
    Grid->GetComboIndex(0, 2);
    EXPECT_EQ(Grid->GetComboCount(), 0);
}

// A column with an edit link edits its cells through the link's control;
// another column's cells take the grid's own editor, and a link freed on
// another form is cleared from the column.
TEST_F(ColumnGridTest, AColumnsEditLinkEditsItsCells) {
    // The form has no owner and is freed by the test. The link belongs to it, so freeing the form
    // takes the link away while the column still refers to it.
    TForm* Other = Create<TForm>(nullptr);
    auto* Link = Create<TWordListLink>(Other);
    Grid->SetBounds(0, 0, 400, 200);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    Item(Grid, 2)->SetEditor(edCustom);
    Item(Grid, 2)->SetEditLink(Link);
    Grid->SetCells(1, 1, u"plain");
    Grid->SetCells(2, 1, u"alpha");
    Show();
    Grid->SetFocus();
    auto& Input = static_cast<THeadlessBackend&>(Backend());
    // Messages are pumped after each key so that its effects are in place before the next check.
    auto Key = [&](Integer VirtualKey) {
        Input.TypeKey(VirtualKey);
        Pump();
    };

    Grid->FocusCell(2, 1);
    Pump();
    Key(winapi::VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    EXPECT_EQ(Grid->EditLink(), Link);
    ASSERT_NE(Link->List, nullptr);
    EXPECT_EQ(Grid->EditCtrl(), Link->List);
    EXPECT_EQ(Link->GetEditorValue(), u"alpha");
    // Painting the other columns leaves the open edit with its link.
    Grid->Repaint();
    Pump();
    EXPECT_EQ(Grid->EditLink(), Link);
    // The choice is made in the link's own control, and Enter must then bring its value, "gamma",
    // into the cell.
    Link->List->SetItemIndex(2);
    Key(winapi::VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(2, 1), u"gamma");

    Grid->FocusCell(1, 1);
    Pump();
    Key(winapi::VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    EXPECT_EQ(Grid->EditLink(), nullptr);
    ASSERT_NE(Grid->NormalEdit(), nullptr);
    EXPECT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_FALSE(Link->List->Visible());
    Key(winapi::VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 1), u"plain");

    Free(Other);
    EXPECT_EQ(Item(Grid, 2)->EditLink(), nullptr);
}

// The list editor a grid with an always-shown editor puts up before the
// cursor ever moves lists what its column lists when the user opens it, also
// when the column's list was set after the editor came up; the value the
// cell shows is kept.
TEST_F(PeakGridTest, AShowingListEditorTakesTheListItsColumnIsGivenLater) {
    // Cell is the text before the edit and Later the list given while the editor shows. Chosen is
    // the combo's index right after that, Typed the keys sent before Enter, and Stored the cell's
    // final text.
    struct Case {
        const char* Name;
        String Cell;
        std::vector<String> Later;
        Integer Chosen;
        String Typed;
        String Stored;
    };
    const Case Cases[] = {
        {"an unlisted text stays until an item is picked", u"<choose>", {u"wheat", u"barley"}, -1, u"b", u"barley"},
        {"the chosen item is found in the new list", u"maize", {u"oats", u"maize"}, 1, u"", u"maize"},
        {"an emptied list keeps the cell's text", u"maize", {}, -1, u"", u"maize"},
    };
    TGridOptions Options = Grid->Options();
    Options.Include(goAlwaysShowEditor);
    Grid->SetOptions(Options);
    Show();
    auto& Input = static_cast<THeadlessBackend&>(Backend());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetCells(1, 1, C.Cell);
        Item(Grid, 1)->ComboItems()->Clear();
        Item(Grid, 1)->ComboItems()->Add(u"maize");
        // Going to row 2 and back brings the editor up anew on row 1, after the cell and the list
        // have been reset for this case.
        Grid->FocusCell(1, 2);
        Grid->SetFocus();
        Pump();
        Grid->FocusCell(1, 1);
        Pump();
        TGridCombo& Combo = *Grid->Combobox();
        ASSERT_TRUE(Grid->EditMode() && Grid->EditCtrl() == &Combo);
        TStringList Later;
        for (const String& S : C.Later) Later.Add(S);
        Item(Grid, 1)->SetComboItems(&Later);
        // Nothing is pumped or reopened in between, so the showing combo must take the new list at
        // once. "maize" is then found at index 1 of oats and maize, while "<choose>" is in no list
        // and gives -1.
        EXPECT_EQ(Combo.Items()->Count(), Integer(C.Later.size()));
        EXPECT_EQ(Combo.ItemIndex(), C.Chosen);
        // Typing "b" selects "barley", which Enter stores. With nothing typed, Enter must leave
        // the cell's text as it was, even with an empty list.
        if (!C.Typed.empty()) Input.TypeText(C.Typed);
        Input.TypeKey(winapi::VK_RETURN);
        Pump();
        EXPECT_EQ(Grid->Cells(1, 1), C.Stored);
    }
}

TEST_F(ColumnGridTest, AColumnFormatIsReadByItsPlaceholdersConversion) {
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    // Letters such as the d in "days" or the d and x in "index" are plain text and must not be
    // taken for the conversion, nor must what follows the literal %%. A half is rounded up here,
    // 12.5 to 13, where C's printf would usually give 12. A width pads on the left, so "%5d" puts
    // three spaces before 42.
    const struct {
        const char16_t* Cell;
        const char16_t* Format;
        const char16_t* Shown;
    } Cases[] = {{u"12.5", u"%.1f mg/d", u"12.5 mg/d"},
                 {u"12.5", u"%.2f days", u"12.50 days"},
                 {u"12.5", u"index %.1f", u"index 12.5"},
                 {u"12.5", u"%.0f x", u"13 x"},
                 {u"12.5", u"%.1f %% dx", u"12.5 % dx"},
                 {u"42", u"%d days", u"42 days"},
                 {u"42", u"%5d", u"   42"},
                 {u"12.5", u"%d days", u"12.5"}}; // a fraction never goes through an integer format
    for (const auto& C : Cases) {
        Grid->SetCells(2, 1, C.Cell);
        Grid->Columns()->Items(2)->SetFloatFormat(C.Format);
        EXPECT_EQ(Grid->GetFormattedCell(2, 1), String(C.Shown)) << Utf8(C.Format);
    }
}

TEST_F(ColumnGridTest, EachAlwaysVisibleEditButtonShowsItsOwnColumnsCaption) {
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    for (Integer c = 2; c <= 4; ++c) {
        Grid->SetColWidths(c, 120);
        Grid->Columns()->Items(c)->SetEditor(edEditBtn);
    }
    // Column 4 gets no caption, so its button shows the default and serves as the third picture to
    // compare.
    Grid->Columns()->Items(2)->SetButtonCaption(u"AA");
    Grid->Columns()->Items(3)->SetButtonCaption(u"ZZ");
    Grid->ControlLook()->SetDropDownAlwaysVisible(true);
    Grid->SetOptions(TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine});
    Show();
    auto Button = [&](Integer Col) { // the pixels of the button in row 2
        auto* B = Create<TBitmap>();
        B->SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
        // The strip is the rightmost 24 pixels of the cell. The three strips come from one row and
        // have the same size, so any difference lies in the pixels.
        const TRect R = Grid->CellRect(Col, 2);
        std::vector<TColor> P;
        for (Integer y = R.Top; y < R.Bottom; ++y)
            for (Integer x = R.Right - 24; x < R.Right; ++x)
                P.push_back(B->Canvas()->Pixels(x, y));
        Free(B);
        return P;
    };
    auto Differ = [&] {
        const auto AA = Button(2), ZZ = Button(3), Dots = Button(4);
        return AA != ZZ && AA != Dots && ZZ != Dots;
    };
    EXPECT_TRUE(Differ()) << "before any edit";
    // The edit takes place in row 1 while the compared buttons are in row 2. The second comparison
    // thus shows whether the caption used for the edit has spread to painted buttons of other
    // columns.
    Grid->FocusCell(3, 1);
    Grid->ShowInplaceEdit();
    Pump();
    Grid->HideInplaceEdit();
    EXPECT_TRUE(Differ()) << "after editing a cell of the \"ZZ\" column";
}
