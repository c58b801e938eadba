// The floating footer: the bar's rows, size, template, clicks, cell under
// the mouse, hints, balloon text and top line.

#include "ViewTestSupport.h"

#include "graphics/Graphic.h"
#include "rtl/Convert.h"
#include "vcl/ControlMessages.h"
#include "windowing/Input.h"
#include "windowing/ToolTips.h"

using namespace winapi;

namespace {

// Drives the floating footer bar of a small grid through its properties and window messages, then
// checks the grid's row counts, the bar's answers and its painted pixels. SetUp prepares the grid
// and fetches the bar, ShowFooter picks a style and makes the bar visible, and Snapshot paints it
// into a bitmap for the pixel tests. The positions used in the tests follow from the column widths
// set beforehand. Tests that depend on a shown window call Show before they send messages or
// paint.
class FloatingFooterTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Grid->SetColCount(6);
        Grid->SetRowCount(5);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        // Equal widths make positions easy to work out: column c starts at c * 50 while the grid
        // is not scrolled, so x = 120 lies in column 2.
        for (Integer c = 0; c < Grid->ColCount(); ++c) Grid->SetColWidths(c, 50);
        Panel = Grid->FloatingFooterPanel();
        ASSERT_NE(Panel, nullptr);
    }
    void ShowFooter(TFooterStyle Style) {
        // The style comes first because showing the bar is what adds a row or sets the fixed
        // footer, depending on the style.
        Grid->FloatingFooter()->SetFooterStyle(Style);
        Grid->FloatingFooter()->SetVisible(true);
    }
    // The bar painted into a bitmap of its size.
    std::unique_ptr<TBitmap> Snapshot() {
        // The bitmap has the bar's size and is painted from 0,0, so its pixel coordinates are the
        // bar's own.
        auto Bmp = std::make_unique<TBitmap>();
        Bmp->SetSize(Panel->Width(), Panel->Height());
        Panel->PaintTo(Bmp->Canvas()->Handle(), 0, 0);
        return Bmp;
    }
    TFloatingFooterPanel* Panel = nullptr;
};

} // namespace

TEST_F(FloatingFooterTest, StylesSetFixedFootersOrAddTheRowTheBarCovers) {
    struct Case {
        TFooterStyle Style;
        Integer RowCount;
        Integer FixedFooters;
    };
    // The fixed style turns the last of the five rows into a footer; the others add a sixth row
    // and leave the fixed footer count at 0.
    for (const Case& C : {Case{fsFixedLastRow, 5, 1}, Case{fsColumnPreview, 6, 0}, Case{fsCustomPreview, 6, 0},
                          Case{fsCustomPaint, 6, 0}}) {
        SCOPED_TRACE(int(C.Style));
        ShowFooter(C.Style);
        EXPECT_EQ(Grid->RowCount(), C.RowCount);
        EXPECT_EQ(Grid->FixedFooters(), C.FixedFooters);
        // Only the fixed last row hides the grid's last row behind the bar.
        EXPECT_EQ(Grid->HideLastRow(), C.Style == fsFixedLastRow);
        EXPECT_TRUE(Panel->Visible());
        // Hiding has to undo what showing did, which also gives the next case its five rows back.
        Grid->FloatingFooter()->SetVisible(false);
        EXPECT_EQ(Grid->RowCount(), 5);
        EXPECT_EQ(Grid->FixedFooters(), 0);
        EXPECT_FALSE(Grid->HideLastRow());
        EXPECT_FALSE(Panel->Visible());
        EXPECT_EQ(Panel->Height(), 0);
    }
}

TEST_F(FloatingFooterTest, SwitchingBackToTheFixedLastRowRemovesTheAddedRow) {
    ShowFooter(fsColumnPreview);
    ASSERT_EQ(Grid->RowCount(), 6);
    // The style changes while the bar is visible, so the added row must go at once. Showing this
    // style directly would give one fixed footer, but switching to it leaves 0.
    Grid->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_FALSE(Grid->FloatingFooter()->RowAdded());
    // The fixed footer count stays as the showing set it.
    EXPECT_EQ(Grid->FixedFooters(), 0);
}

TEST_F(FloatingFooterTest, TheBarIsOnePixelLowerThanTheFooterHeight) {
    Grid->FloatingFooter()->SetHeight(30);
    ShowFooter(fsFixedLastRow);
    EXPECT_EQ(Panel->Height(), 29);
    Grid->FloatingFooter()->SetHeight(40);
    EXPECT_EQ(Panel->Height(), 39);
    // The footer follows the default row height.
    Grid->SetDefaultRowHeight(26);
    EXPECT_EQ(Grid->FloatingFooter()->Height(), 26);
}

TEST_F(FloatingFooterTest, TheTemplateTakesTheCurrentRowsTexts) {
    Grid->SetCells(2, 2, u"42");
    Grid->SetCells(3, 2, u"kg");
    // Tags name a column of the current row, so "<#2>" reads cell (2, 2). A tag whose column is
    // not a number gives an empty text, which leaves two spaces in "Total  units".
    Grid->SetRow(2);
    const std::vector<std::pair<String, String>> Cases = {
        {u"Total <#2> units", u"Total 42 units"},
        {u"<#2> <#3>", u"42 kg"},
        {u"Total <#b> units", u"Total  units"},
        {u"no tags", u"no tags"},
        // An open tag without its end leaves the rest as it is.
        {u"Total <#2 units", u"Total <#2 units"},
        {u"<#2>, then <#3", u"42, then <#3"},
        {u"", u""},
    };
    for (const auto& [Template, Expected] : Cases) EXPECT_EQ(Panel->ExpandTemplate(Template), Expected);
}

TEST_F(FloatingFooterTest, AClickFiresOnClickThenOnClickCellWithTheLastRow) {
    Show();
    ShowFooter(fsFixedLastRow);
    std::vector<std::string> Log;
    Grid->OnClick = [&](TObject* Sender) { Log.push_back(Sender == Grid ? "click grid" : "click other"); };
    // The handler receives row before column, while the log writes column first: "3,4" is column 3
    // in row 4, the last of five.
    Grid->OnClickCell = [&](TObject*, Integer ARow, Integer ACol) {
        Log.push_back("cell " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    // Column 3 lies from 150 to 200 (one fixed column, LeftCol 1).
    Panel->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(170, 5));
    Panel->Perform(WM_LBUTTONUP, 0, MAKELPARAM(170, 5));
    EXPECT_EQ(Log, (std::vector<std::string>{"click grid", "cell 3,4"}));
}

TEST_F(FloatingFooterTest, MouseToCellWalksTheFixedColumnsThenFromLeftCol) {
    Grid->SetColCount(20);
    Grid->SetFixedCols(2);
    for (Integer c = 0; c < Grid->ColCount(); ++c) Grid->SetColWidths(c, 40);
    Show();
    Grid->SetLeftCol(5);
    ASSERT_EQ(Grid->LeftCol(), 5);
    struct Case {
        Integer X, Col;
    };
    // Two fixed columns of 40 fill 0 to 79, and column 5 follows at 80 because LeftCol is 5. So 85
    // gives column 5 and 125 gives 6, while a point far past the end gives the last column, 19.
    for (const Case& C : {Case{5, 0}, Case{45, 1}, Case{85, 5}, Case{125, 6}, Case{5000, 19}}) {
        Integer Col = -2, Row = -2;
        Panel->MouseToCell(C.X, 3, Col, Row);
        EXPECT_EQ(Col, C.Col) << C.X;
        EXPECT_EQ(Row, Grid->RowCount() - 1);
    }
    // The two fixed columns and the 15 from 5 to 19 make 680 pixels; columns 2 to 4, scrolled out,
    // do not count.
    EXPECT_EQ(Panel->FooterWidth(), 2 * 40 + 15 * 40);
}

TEST_F(FloatingFooterTest, AHintRequestAsksOnGridHintForTheLastRowsCell) {
    Show();
    ShowFooter(fsFixedLastRow);
    Integer SeenRow = -1, SeenCol = -1;
    Grid->OnGridHint = [&](TObject*, Integer ARow, Integer ACol, String& Hint) {
        SeenRow = ARow;
        SeenCol = ACol;
        Hint = u"sum";
    };
    THintInfo Info;
    Info.CursorPos = TPoint(120, 4);
    // A result of 1 keeps the hint from showing, yet OnGridHint has been asked and its text
    // stored. With ShowHint on, the result is 0 and the column is remembered until the mouse
    // leaves.
    EXPECT_EQ(Panel->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)), 1);
    EXPECT_EQ(SeenRow, 4);
    EXPECT_EQ(SeenCol, 2);
    EXPECT_EQ(Info.HintStr, u"sum");
    EXPECT_EQ(Panel->LastHintCol(), -1);

    Grid->FloatingFooter()->SetShowHint(true);
    EXPECT_EQ(Panel->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)), 0);
    EXPECT_EQ(Panel->LastHintCol(), 2);
    Panel->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Panel->LastHintCol(), -1);
}

TEST_F(FloatingFooterTest, TheBalloonCutsALongTextAfter2045Characters) {
    Grid->Balloon()->SetEnable(true);
    Show();
    ShowFooter(fsFixedLastRow);
    ASSERT_NE(Panel->BalloonWindow(), nullptr);
    Grid->SetCells(2, 4, String(3000, u'x'));
    const TPoint OnCell = Panel->ClientToScreen(TPoint(120, 4));
    // The text request sent below carries no position, so the cursor is placed over column 2 of
    // the bar and pending messages are handled first.
    SetCursorPos(OnCell.X, OnCell.Y);
    Pump();
    NMTTDISPINFOW Info;
    Info.hdr.hwndFrom = Panel->BalloonWindow();
    Info.hdr.code = TTN_GETDISPINFOW;
    Panel->Perform(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&Info));
    ASSERT_NE(Info.lpszText, nullptr);
    const String Shown(Info.lpszText);
    // 2045 characters and the three dots make 2048.
    EXPECT_EQ(Shown, String(2045, u'x') + u"...");
    EXPECT_EQ(Panel->LastBalloonCell(), TPoint(2, 4));
}

TEST_F(FloatingFooterTest, TheTopLineRunsAcrossThePaintedWidthOnlyWhenABorderColourIsSet) {
    Grid->SetColCount(4);
    Show();
    ShowFooter(fsColumnPreview);
    const Integer Painted = Panel->FooterWidth();
    ASSERT_EQ(Painted, 200);
    // Leaves room to the right of the four columns, so that the pixel at Painted + 5 exists and
    // can show that the line has stopped.
    ASSERT_GT(Panel->Width(), Painted + 10);

    auto None = Snapshot();
    EXPECT_NE(None->Canvas()->Pixels(100, 0), clRed);

    Grid->FloatingFooter()->SetBorderColor(clRed);
    auto Red = Snapshot();
    EXPECT_EQ(Panel->PaintedWidth(), Painted);
    EXPECT_EQ(Red->Canvas()->Pixels(100, 0), clRed);
    EXPECT_EQ(Red->Canvas()->Pixels(Painted - 1, 0), clRed);
    EXPECT_NE(Red->Canvas()->Pixels(Painted + 5, 0), clRed);
}

TEST_F(FloatingFooterTest, TheLastRowStylePaintsTheFooterCellsInTheBar) {
    Show();
    ShowFooter(fsFixedLastRow);
    std::vector<std::pair<Integer, TRect>> Painted;
    // Set after the bar is shown, so that the list holds just the cells painted by the Snapshot
    // below.
    Grid->OnFooterPaint = [&](TObject* Sender, Integer AColumn, TCanvas*, TRect ARect) {
        EXPECT_EQ(Sender, Panel);
        Painted.emplace_back(AColumn, ARect);
    };
    Snapshot();
    // The fixed column goes to the cell painter; the others, 50 wide each,
    // to the handler.
    ASSERT_EQ(Painted.size(), 5u);
    EXPECT_EQ(Painted[0].first, 1);
    // Column 0 takes pixels 0 to 49, and the rectangle handed over starts one pixel inside column
    // 1.
    EXPECT_EQ(Painted[0].second.Left, 51);
    EXPECT_EQ(Painted[4].first, 5);
}

TEST_F(FloatingFooterTest, ColumnCalcLivesInTheLastRowsCellAndRecalculates) {
    ShowFooter(fsFixedLastRow);
    EXPECT_EQ(Grid->FooterColumnCalc(2), ctSum);
    // Rows 1 to 3 get 10, 20 and 30, and row 4 is left to the result. The maximum is 30 where the
    // default sum would give 60, so the check proves that the change recalculated the cell.
    for (Integer r = 1; r < 4; ++r) Grid->SetCells(2, r, IntToStr(r * 10));
    Grid->SetFooterColumnCalc(2, ctMax);
    EXPECT_EQ(Grid->FooterColumnCalc(2), ctMax);
    EXPECT_EQ(Grid->FooterColumnCalc(3), ctSum);
    EXPECT_DOUBLE_EQ(Grid->Floats(2, 4), 30.0);
}
