// Looks and print settings read back from files a user keeps, and a few
// pictures of the grid: what comes back is whole, and paints.

#include "SortMarkerSupport.h"
#include "ViewTestSupport.h"

#include "graphics/Graphic.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"
#include "windowing/Paint.h"

#include <cstdio>
#include <fstream>

namespace {

// The saved look file of Grid with the line of Key replaced by Line.
std::string LookFileWith(TZirOvararIzaz* Grid, const std::string& File, const std::string& Key,
                         const std::string& Line) {
    Grid->SaveVisualProps(FromUtf8(File));
    std::string Text = ReadFileBytes(FromUtf8(File));
    const size_t At = Text.find("\n" + Key + "=");
    if (At == std::string::npos) return Text + Line + "\r\n";
    const size_t End = Text.find('\r', At + 1);
    Text.replace(At + 1, End - At - 1, Line);
    return Text;
}

} // namespace

// A balloon transparency that no byte holds is refused, not cut to another one.
TEST_F(ViewTest, ALookFileWithATransparencyBeyondAByteIsRefused) {
    const std::string File = ::testing::TempDir() + "kept-look-transparency.txt";
    Grid->Balloon()->SetTransparency(10);
    for (const char* V : {"300", "-5", "2147483647"}) {
        const std::string Text =
            LookFileWith(Grid, File, "Balloon.Transparency", std::string("Balloon.Transparency=") + V);
        std::ofstream(File, std::ios::binary) << Text;
        try {
            Grid->LoadVisualProps(FromUtf8(File));
        } catch (const Exception&) {
        }
        EXPECT_EQ(Grid->Balloon()->Transparency(), 10) << V;
    }
}

// A colour that names no colour (a system colour past the table) is refused,
// or at least paints without harm.
TEST_F(ViewTest, ALookFileWithAColourThatIsNoColourPaintsOrIsRefused) {
    const std::string File = ::testing::TempDir() + "kept-look-colour.txt";
    Show();
    const TColor Before = Grid->Color();
    for (const char* V : {"-2147418113", "-2147483648", "$7FFFFFFF", "-1"}) {
        const std::string Text = LookFileWith(Grid, File, "Color", std::string("Color=") + V);
        std::ofstream(File, std::ios::binary) << Text;
        bool Refused = false;
        try {
            Grid->LoadVisualProps(FromUtf8(File));
        } catch (const Exception&) {
            Refused = true;
        }
        Grid->Repaint();
        Pump();
        if (Refused) {
            EXPECT_EQ(Grid->Color(), Before) << V;
        }
        Grid->SetColor(Before);
    }
}

// A font name written in Windows-1252 comes back as the same name.
TEST_F(ViewTest, ALookFileInWindows1252KeepsItsFontName) {
    const std::string File = ::testing::TempDir() + "kept-look-1252.txt";
    const std::string Text = LookFileWith(Grid, File, "FixedFont.Name", "FixedFont.Name=\xc4rial Sp\xe9" "cial");
    std::ofstream(File, std::ios::binary) << Text;
    Grid->LoadVisualProps(FromUtf8(File));
    EXPECT_EQ(Grid->FixedFont()->Name(), u"\u00c4rial Sp\u00e9cial");
}

// The sort marker of a right-to-left grid stays in its own column's header.
TEST_F(ViewTest, ARightToLeftGridKeepsTheSortMarkerInItsColumn) {
    EXPECT_EQ(RightToLeftSortMarkerPixelsInTheNextHeader(Form, Grid), 0);
}

// Print settings with margins and spacings below zero still lay out pages,
// never more pages than rows and columns.
TEST_F(ViewTest, PrintSettingsWithNegativeLengthsLayOutPages) {
    const std::string Ini = ::testing::TempDir() + "kept-print-negative.ini";
    std::ofstream(Ini, std::ios::binary) << "[Print]\r\nColumnSpacing=-90000\r\nRowSpacing=-90000\r\n"
                                            "LeftSize=-90000\r\nRightSize=-90000\r\nHeaderSize=-90000\r\n"
                                            "FooterSize=-90000\r\nTitleSpacing=-90000\r\nFixedHeight=-90000\r\n"
                                            "FixedWidth=-90000\r\nUseFixedHeight=Y\r\nUseFixedWidth=Y\r\n";
    Grid->SetColCount(5);
    Grid->SetRowCount(30);
    for (Integer r = 0; r < 30; ++r)
        for (Integer c = 0; c < 5; ++c) Grid->SetCells(c, r, IntToStr(c) + u":" + IntToStr(r));
    try {
        Grid->PrintSettings()->LoadFromIni(FromUtf8(Ini), u"Print");
    } catch (const Exception&) {
        return; // refused whole: sound
    }
    TBitmap* Page = WhiteCanvasBitmap(420, 594);
    Grid->PrintPreview(Page->Canvas(), TRect(0, 0, 420, 594));
    EXPECT_GE(Grid->PrintNrOfPages(), 1);
    EXPECT_LE(Grid->PrintNrOfPages(), 30 * 5);
    Free(Page);
}

// A filter file naming a column the grid does not have is refused whole: the
// filter stays as it was, and filtering goes on without harm.
TEST_F(ViewTest, AFilterFileNamingAColumnBeyondTheGridChangesNothing) {
    const std::string File = ::testing::TempDir() + "kept-filter-columns.flt";
    for (const char* Column : {"99", "-3", "2147483647"}) {
        for (const bool EditRow : {false, true}) {
            Grid->RemoveAllFilters();
            Grid->SetColCount(4);
            Grid->SetRowCount(6);
            for (Integer r = 1; r < 6; ++r) Grid->SetCells(1, r, r % 2 ? u"a" : u"b");
            // The filter-edit row is switched first: switching it clears the filter.
            Grid->FilterEdit()->SetEnabled(EditRow);
            Grid->Filter()->Clear();
            TFilterData* Own = Grid->Filter()->Add();
            Own->SetColumn(1);
            Own->SetCondition(u"a");
            std::ofstream(File, std::ios::binary) << "[FILTER]\r\nCOUNT=2\r\n[ITEM0]\r\nCONDITION=b\r\nCOLUMN=1\r\n"
                                                     "[ITEM1]\r\nCONDITION=c\r\nCOLUMN=" << Column << "\r\n";
            try {
                Grid->LoadFilter(FromUtf8(File));
            } catch (const Exception&) {
            }
            const std::string Case = std::string("column ") + Column + (EditRow ? ", filter row" : "");
            try {
                Grid->ApplyFilter();
            } catch (const Exception&) {
            }
            EXPECT_EQ(Grid->Filter()->Count(), 1) << Case;
            if (Grid->Filter()->Count() > 0) {
                EXPECT_EQ(Grid->Filter()->Items(0)->Condition(), u"a") << Case;
            }
            Grid->FilterEdit()->SetEnabled(false);
        }
    }
}

// A preview into a place a few pixels large, empty or turned over ends and
// draws nothing outside that place.
TEST_F(ViewTest, APreviewIntoATinyOrEmptyPlaceEndsAndStaysInside) {
    Grid->SetColCount(8);
    Grid->SetRowCount(200);
    for (Integer r = 0; r < 200; ++r)
        for (Integer c = 0; c < 8; ++c) Grid->SetCells(c, r, IntToStr(c) + u":" + IntToStr(r));
    Grid->PrintSettings()->SetBorders(pbSingle);
    const TRect Places[] = {TRect(50, 50, 50, 50), TRect(50, 50, 51, 51), TRect(50, 50, 53, 400),
                            TRect(50, 50, 400, 53), TRect(60, 60, 50, 50), TRect(50, 50, 58, 62)};
    for (const TPenStyle Style : {psSolid, psDot, psDash}) {
        Grid->PrintSettings()->SetBorderStyle(Style);
        for (const TRect& P : Places) {
            TBitmap* Page = WhiteCanvasBitmap(500, 500);
            Grid->PrintPreview(Page->Canvas(), P);
            Integer Outside = 0;
            for (Integer y = 0; y < 500; ++y)
                for (Integer x = 0; x < 500; ++x) {
                    const bool In = x >= std::min(P.Left, P.Right) && x < std::max(P.Left, P.Right) &&
                                    y >= std::min(P.Top, P.Bottom) && y < std::max(P.Top, P.Bottom);
                    if (!In && (Page->Canvas()->Pixels(x, y) & 0xFFFFFF) != 0xFFFFFF) ++Outside;
                }
            EXPECT_EQ(Outside, 0) << "place " << P.Left << "," << P.Top << "-" << P.Right << "," << P.Bottom
                                  << " style " << int(Style);
            Free(Page);
        }
    }
}

// Font sizes at the ends of what a look file may hold paint without harm.
TEST_F(ViewTest, LookFileFontSizesAtTheirBoundsPaint) {
    const std::string File = ::testing::TempDir() + "kept-look-font.txt";
    Form->SetBounds(0, 0, 800, 500);
    Grid->SetAlign(alClient);
    Grid->SetColCount(10);
    Grid->SetRowCount(30);
    for (Integer r = 0; r < 30; ++r)
        for (Integer c = 0; c < 10; ++c) Grid->SetCells(c, r, u"Wg" + IntToStr(c * 100 + r));
    Show();
    for (const char* Size : {"0", "1638", "-1638", "1", "-1"}) {
        std::string Text = LookFileWith(Grid, File, "Font.Size", std::string("Font.Size=") + Size);
        const size_t At = Text.find("\nFixedFont.Size=");
        if (At != std::string::npos) Text.replace(At + 1, Text.find('\r', At + 1) - At - 1, std::string("FixedFont.Size=") + Size);
        std::ofstream(File, std::ios::binary) << Text;
        Grid->LoadVisualProps(FromUtf8(File));
        Grid->Repaint();
        Pump();
    }
}
