// Column-grid settings that must survive every way in and out: widths saved
// when the form goes, INI names of any script, sizes read back within what a
// screen can show, all-or-nothing state strings, per-column looks.

#include "ColumnGridTestSupport.h"
#include "KeptColumnSettingsSupport.h"
#include "graphics/Graphic.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "windowing/Paint.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

// Sizes and positions come back under a section name of any script.
TEST_F(ColumnGridTest, SizesAndPositionsComeBackUnderAnAccentedSection) {
    const std::string Ini = ::testing::TempDir() + "rv-sizes.ini";
    std::remove(Ini.c_str());
    Grid->SetColCount(6);
    Show();
    KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"Sp\u00e4lten \u2713");
    Grid->MoveColumn(0, 3);
    Grid->SetColWidths(2, 123);
    const String Saved = Grid->ColumnStatesToString();
    Grid->SaveColSizes();
    Grid->SaveColPositions();
    Grid->ResetColumnOrder();
    for (Integer c = 0; c < 6; ++c) Grid->SetColWidths(c, 40);
    Grid->LoadColPositions();
    Grid->LoadColSizes();
    EXPECT_EQ(Grid->ColumnStatesToString(), Saved);
}

// A UTF-8 file without a byte-order mark is read as UTF-8.
TEST_F(ColumnGridTest, AUtf8SectionWithoutMarkIsFound) {
    ExpectUtf8SectionWithoutMarkFound(Grid, ::testing::TempDir() + "rv-utf8.ini");
}

// Widths far beyond a screen in a state string are refused whole.
TEST_F(ColumnGridTest, HugeStateStringWidthsAreRefusedWhole) {
    ExpectLayoutsWithWidthsBeyondAnyScreenRefused(Form, Grid);
}

// An INI width beyond a screen is refused, the width the column had kept.
TEST_F(ColumnGridTest, AHugeIniWidthKeepsTheWidth) {
    const std::string Ini = ::testing::TempDir() + "rv-cols.ini";
    std::ofstream(Ini, std::ios::binary) << "[Cols]\r\nCol0=2147483647\r\n";
    Grid->SetColCount(3);
    Grid->SetColWidths(0, 64);
    KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"Cols");
    try {
        Grid->LoadColSizes();
    } catch (const Exception&) {
    }
    EXPECT_EQ(Grid->ColWidths(0), 64);
}

// A layout that hides every column changes nothing.
TEST_F(ColumnGridTest, ALayoutHidingEveryColumnChangesNothing) {
    Grid->SetColCount(6);
    Show();
    const String Before = Grid->ColumnStatesToString();
    EXPECT_THROW(Grid->StringToColumnStates(u"6#50,60,70,80,90,100#0,1,2,3,4,5#0,0,0,0,0,0"), Exception);
    EXPECT_EQ(Grid->ColumnStatesToString(), Before);
}

// A float format with letters in its text formats the value.
TEST_F(ColumnGridTest, AFloatFormatWithLettersInItsTextIsApplied) {
    ExpectFloatFormatsWithLettersApplied(Grid);
}

// Saved places that name one column twice are refused, the order unchanged.
TEST_F(ColumnGridTest, SavedPlacesNamingAColumnTwiceAreRefused) {
    const std::string Ini = ::testing::TempDir() + "rv-pos.ini";
    std::ofstream(Ini, std::ios::binary | std::ios::trunc)
        << "[P]\r\nCP0=0\r\nCP1=2\r\nCP2=2\r\nCP3=3\r\n";
    Grid->SetColCount(4);
    Show();
    KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"P");
    const String Before = Grid->ColumnStatesToString();
    EXPECT_THROW(Grid->LoadColPositions(), Exception);
    EXPECT_EQ(Grid->ColumnStatesToString(), Before);
}

