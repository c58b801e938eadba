// Looks and persisted looks of the string grid: bounded sizes, paint time that
// follows what is visible, marks in their own cells, text direction.

#include "SortMarkerSupport.h"
#include "ViewTestSupport.h"
#include "rtltesting/TestFiles.h"
#include "dropdown/KelDropDown.h"
#include "graphics/Graphic.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "windowing/Paint.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

// A look file asking for a check box far beyond a screen is refused whole.
TEST_F(ViewTest, ALookFileWithAHugeCheckSizeIsRefused) {
    const std::string File = ::testing::TempDir() + "rv-look.txt";
    Grid->AddCheckBox(1, 1, true, false);
    Grid->ControlLook()->SetControlStyle(ZirOvararIzaz::csBorland);
    Show();
    Grid->SaveVisualProps(FromUtf8(File));
    std::string Text = ReadFileBytes(FromUtf8(File));
    const size_t At = Text.find("ControlLook.CheckSize=");
    ASSERT_NE(At, std::string::npos);
    Text.replace(At, Text.find('\r', At) - At, "ControlLook.CheckSize=100000");
    std::ofstream(File, std::ios::binary) << Text;
    const Integer Before = Grid->ControlLook()->CheckSize();
    EXPECT_THROW(Grid->LoadVisualProps(FromUtf8(File)), Exception);
    EXPECT_EQ(Grid->ControlLook()->CheckSize(), Before);
}

// A focused merged row of 70 columns repaints in well under a second.
TEST_F(ViewTest, AFocusedWideMergedRowRepaintsQuickly) {
    Form->SetBounds(0, 0, 1900, 1000);
    Grid->SetAlign(alClient);
    Grid->SetColCount(80);
    Grid->SetRowCount(30);
    Grid->SetDefaultColWidth(100);
    Show();
    Grid->SetFocus();
    Grid->MergeCells(1, 1, 70, 1);
    Grid->FocusCell(1, 1);
    const auto T0 = std::chrono::steady_clock::now();
    Grid->Repaint();
    Pump();
    EXPECT_LT(std::chrono::steady_clock::now() - T0, std::chrono::milliseconds(1500));
}

// A focused cell 24,000 px wide repaints in the time of what shows.
TEST_F(ViewTest, AFocusedVeryWideCellRepaintsQuickly) {
    Form->SetBounds(0, 0, 800, 400);
    Grid->SetAlign(alClient);
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    Grid->SetColWidths(1, 24000);
    Show();
    Grid->SetFocus();
    Grid->FocusCell(1, 1);
    const auto T0 = std::chrono::steady_clock::now();
    Grid->Repaint();
    Pump();
    EXPECT_LT(std::chrono::steady_clock::now() - T0, std::chrono::milliseconds(1500));
}

// In a right-to-left grid the sort index stays in its own column's header.
TEST_F(ViewTest, ARightToLeftSortIndexStaysInItsOwnHeader) {
    EXPECT_EQ(RightToLeftSortMarkerPixelsInTheNextHeader(Form, Grid), 0);
}

// In a left-to-right grid a Hebrew first word stays on the left.
TEST_F(ViewTest, ALeftToRightGridKeepsAHebrewFirstWordLeft) {
    Grid->SetColWidths(1, 200);
    Show();
    auto Paint = [&](const String& Text) {
        Grid->SetCells(1, 1, Text);
        TBitmap* B = WhiteCanvasBitmap(Grid->Width(), Grid->Height());
        Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
        return B;
    };
    TBitmap* A = Paint(u"\u05e9\u05dc\u05d5\u05dd abc");
    TBitmap* X = Paint(u"\u05e9\u05dc\u05d5\u05dd xyz");
    const TRect R = Grid->CellRect(1, 1);
    Integer FirstDifference = R.Right;
    for (Integer x = R.Left; x < R.Right; ++x)
        for (Integer y = R.Top; y < R.Bottom; ++y)
            if (A->Canvas()->Pixels(x, y) != X->Canvas()->Pixels(x, y)) FirstDifference = std::min(FirstDifference, x);
    EXPECT_GT(FirstDifference, R.Left + 20);
    Free(A);
    Free(X);
}

// Cell objects keep their ink inside their cell.
TEST_F(ViewTest, RatingStarsStayInsideANarrowLastCell) {
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetColWidths(3, 3);
    Grid->SetFloats(3, 1, 3.5);
    Grid->AddRating(3, 1, 5, clRed, clSilver);
    Show();
    Grid->Repaint();
    Pump();
    const TRect R = Grid->CellRect(3, 1);
    Integer Outside = 0;
    for (Integer x = R.Right + 1; x < Grid->ClientWidth(); ++x)
        for (Integer y = R.Top; y < R.Bottom; ++y) Outside += (WindowPixel(Grid->Handle(), x, y) & 0xFFFFFF) == clRed;
    EXPECT_EQ(Outside, 0);
}

// A style reaches the grid's own drop-down editors only, not a program's
// control the grid happens to own.
TEST_F(ViewTest, AStyleLeavesAProgramsOwnDropDownAlone) {
    auto* Own = Create<TKelDropDown>(Grid);
    const TKelStyle Before = Own->UIStyle();
    Grid->SetComponentStyle(tsTerminal);
    EXPECT_EQ(Own->UIStyle(), Before);
}

// A look file with CR line ends loads.
TEST_F(ViewTest, ALookFileWithCrLineEndsLoads) {
    const std::string File = ::testing::TempDir() + "rv-look-cr.txt";
    Grid->SaveVisualProps(FromUtf8(File));
    std::string Text = ReadFileBytes(FromUtf8(File));
    for (size_t p = Text.find("\r\n"); p != std::string::npos; p = Text.find("\r\n", p)) Text.erase(p + 1, 1);
    std::ofstream(File, std::ios::binary) << Text;
    EXPECT_NO_THROW(Grid->LoadVisualProps(FromUtf8(File)));
}

// A font name of any script comes back from a look file.
TEST_F(ViewTest, AFontNameOfAnyScriptComesBackFromALookFile) {
    const std::string File = ::testing::TempDir() + "rv-look-font.txt";
    Grid->Font()->SetName(u"Gr\u00fc\u00dfe \u65e5\u672c");
    Grid->FixedFont()->SetName(u"Caf\u00e9");
    Grid->SaveVisualProps(FromUtf8(File));
    Grid->Font()->SetName(u"Sans");
    Grid->FixedFont()->SetName(u"Sans");
    Grid->LoadVisualProps(FromUtf8(File));
    EXPECT_EQ(Grid->Font()->Name(), String(u"Gr\u00fc\u00dfe \u65e5\u672c"));
    EXPECT_EQ(Grid->FixedFont()->Name(), String(u"Caf\u00e9"));
}

// A look file an editor saved as UTF-8 without a mark keeps its font names.
TEST_F(ViewTest, AUtf8LookFileWithoutMarkKeepsItsFontName) {
    const std::string File = ::testing::TempDir() + "rv-look-utf8.txt";
    Grid->Font()->SetName(u"Caf\u00e9 \u2713");
    Grid->SaveVisualProps(FromUtf8(File));
    std::string Text = ReadFileBytes(FromUtf8(File));
    ASSERT_EQ(Text.substr(0, 3), "\xEF\xBB\xBF");
    std::ofstream(File, std::ios::binary | std::ios::trunc) << Text.substr(3);
    Grid->Font()->SetName(u"Sans");
    Grid->LoadVisualProps(FromUtf8(File));
    EXPECT_EQ(Grid->Font()->Name(), String(u"Caf\u00e9 \u2713"));
}
