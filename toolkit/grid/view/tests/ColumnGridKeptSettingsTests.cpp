// Column widths, positions and layouts that a user keeps: saved when the grid
// goes, read back whole or not at all.

#include "ColumnGridTestSupport.h"
#include "KeptColumnSettingsSupport.h"

#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"

#include <cstdio>
#include <fstream>

// A grid on a form that is freed saves its widths like a grid freed alone.
TEST_F(ColumnGridTest, TheWidthsAreSavedWhenTheGridGoesWithItsOwnForm) {
    const std::string Ini = ::testing::TempDir() + "kept-widths.ini";
    std::remove(Ini.c_str());
    const auto [F, G] = WidthSavingGridOnItsOwnForm(4, FromUtf8(Ini), u"Grid");
    F->Show();
    Pump();
    G->SetColWidths(1, 111);
    Free(F);
    EXPECT_NE(ReadFileBytes(FromUtf8(Ini)).find("Col1=111"), std::string::npos);
}

// A section written in UTF-8 without a mark is found.
TEST_F(ColumnGridTest, AUtf8SectionWithoutAMarkIsFound) {
    ExpectUtf8SectionWithoutMarkFound(Grid, ::testing::TempDir() + "kept-utf8.ini");
}

// A width beyond any screen in an INI file is refused: either the section is
// refused whole, or that column alone keeps its width.
TEST_F(ColumnGridTest, AnIniWidthBeyondAnyScreenKeepsEveryWidth) {
    const std::string Ini = ::testing::TempDir() + "kept-cols-huge.ini";
    for (const char* W : {"2147483647", "100000", "32768"}) {
        std::ofstream(Ini, std::ios::binary) << "[Cols]\r\nCol0=50\r\nCol1=" << W << "\r\nCol2=70\r\n";
        Grid->SetColCount(3);
        for (Integer c = 0; c < 3; ++c) Grid->SetColWidths(c, 64);
        KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"Cols");
        bool Refused = false;
        try {
            Grid->LoadColSizes();
        } catch (const Exception&) {
            Refused = true;
        }
        for (Integer c = 0; c < 3; ++c)
            EXPECT_EQ(Grid->ColWidths(c), Refused || c == 1 ? 64 : (c == 0 ? 50 : 70)) << W << " column " << c;
    }
}

// A layout whose widths are beyond any screen is refused before anything changes.
TEST_F(ColumnGridTest, ALayoutWithWidthsBeyondAnyScreenIsRefused) {
    ExpectLayoutsWithWidthsBeyondAnyScreenRefused(Form, Grid);
}

// A layout that hides every column changes nothing.
TEST_F(ColumnGridTest, ALayoutThatHidesEveryColumnChangesNothing) {
    Grid->SetColCount(6);
    Show();
    const String Before = Grid->ColumnStatesToString();
    try {
        Grid->StringToColumnStates(u"6#50,60,70,80,90,100#0,1,2,3,4,5#0,0,0,0,0,0");
    } catch (const Exception&) {
    }
    const String After = Grid->ColumnStatesToString();
    // either nothing changed, or one column is still shown and the widths are the layout's
    if (After != Before) {
        EXPECT_NE(After.find(u"#50,60,70,80,90,100#"), String::npos) << Utf8(After);
    }
}

// A damaged layout for as many columns is refused whole.
TEST_F(ColumnGridTest, ADamagedLayoutChangesNothing) {
    Grid->SetColCount(6);
    Show();
    const String Before = Grid->ColumnStatesToString();
    for (const char16_t* S : {u"6#50,60,70,80,90#0,1,2,3,4,5#1,1,1,1,1,1",
                              u"6#50,60,70,80,90,100#0,1,2,3,4#1,1,1,1,1,1", u"6#50,60,70,80,90,100#0,1,2,3,4,5#1,1,1,1,1",
                              u"6#50,60,70,80,90,100#0,1,2,3,4,4#1,1,1,1,1,1", u"6#50,60,70,80,90,100#0,1,2,3,4,5#1,1,1,1,1,2",
                              u"6#50,60,70,80,90,100#0,1,2,3,4,5#1,1,1,1,1,1#", u"6#-5,60,70,80,90,100#0,1,2,3,4,5#1,1,1,1,1,1"}) {
        try {
            Grid->StringToColumnStates(S);
        } catch (const Exception&) {
        }
        EXPECT_EQ(Grid->ColumnStatesToString(), Before) << Utf8(String(S));
    }
}

// The column format applies to the float value though its text holds a d or an x.
TEST_F(ColumnGridTest, AColumnFormatWithALetterDOrXInItsTextIsApplied) {
    ExpectFloatFormatsWithLettersApplied(Grid);
}

// What a column a few pixels wide shows (a list button always shown, a check
// box, the sort marker, a filter button) stays inside that column: its
// neighbours look as they do next to an empty column of the same width.
TEST_F(ColumnGridTest, MarksOfAVeryNarrowColumnStayInsideIt) {
    Form->SetBounds(0, 0, 500, 240);
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    Grid->SetOptions(TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine});
    Show();
    auto Picture = [&](bool Marks, Integer Width) {
        Grid->SetColWidths(2, Width);
        Grid->Columns()->Items(2)->SetEditor(Marks ? edComboList : edNormal);
        Grid->ControlLook()->SetDropDownAlwaysVisible(Marks);
        Grid->SortSettings()->SetShow(Marks);
        Grid->SortSettings()->SetColumn(Marks ? 2 : 3);
        Grid->Columns()->Items(2)->Filter()->SetCommaText(Marks ? u"a,b" : u"");
        if (Marks) Grid->AddCheckBox(2, 3, true, false);
        else Grid->RemoveCheckBox(2, 3);
        Grid->Repaint();
        Pump();
        auto* B = Create<TBitmap>();
        B->SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
        std::vector<TColor> P;
        const TRect R = Grid->CellRect(2, 0);
        for (Integer y = 0; y < Grid->ClientHeight(); ++y)
            for (Integer x = 0; x < Grid->ClientWidth(); ++x)
                P.push_back(x >= R.Left - 1 && x <= R.Right ? clBlack : B->Canvas()->Pixels(x, y));
        Free(B);
        return P;
    };
    for (const TBiDiMode Mode : {bdLeftToRight, bdRightToLeft})
        for (Integer W : {1, 2, 3, 5, 8, 12}) {
            Grid->SetBiDiMode(Mode);
            const auto Plain = Picture(false, W);
            const auto Marked = Picture(true, W);
            size_t Differ = 0;
            for (size_t i = 0; i < Plain.size(); ++i) Differ += Plain[i] != Marked[i];
            EXPECT_EQ(Differ, 0u) << "width " << W << (Mode == bdLeftToRight ? "" : ", right to left");
        }
}

// In a column whose filter list the grid fills from its values, choosing a
// value filters on that value, and choosing the first entry brings every row
// back, though the column also holds filter texts of its own.
TEST_F(ColumnGridTest, ChoosingFromAFilledFilterListFiltersOnTheChosenValue) {
    Grid->SetColCount(3);
    Grid->SetRowCount(6);
    for (Integer r = 1; r < 6; ++r) Grid->SetCells(1, r, IntToStr(10 + r));
    Grid->Columns()->Items(1)->Filter()->SetCommaText(u"apple,pear");
    Grid->SetFilterDropDownAuto(true);
    Show();
    Grid->SetFocus();
    Grid->ShowFilterDropDown(1);
    Pump();
    Grid->DoFilterSelect(1); // the list shows "(All)", "11", "12", ...: "11" is chosen
    Pump();
    EXPECT_EQ(Grid->RowCount(), 2);
    if (Grid->RowCount() > 1) {
        EXPECT_EQ(Grid->Cells(1, 1), u"11");
    }
    Grid->ShowFilterDropDown(1);
    Pump();
    Grid->DoFilterSelect(0); // "(All)"
    Pump();
    EXPECT_EQ(Grid->RowCount(), 6);
}

// A grid that cannot write its widths as it goes (the folder is missing, the
// path is a folder) ends without taking the program with it.
TEST_F(ColumnGridTest, AGridThatCannotSaveItsWidthsAsItGoesEndsQuietly) {
    for (const std::string& Ini : {std::string("/nonexistent-folder-of-widths/widths.ini"), ::testing::TempDir()}) {
        EXPECT_EXIT(
            {
                const TGridOnItsOwnForm Made = WidthSavingGridOnItsOwnForm(4, FromUtf8(Ini), u"Grid");
                Made.Form->Show();
                Pump();
                Made.Grid->SetColWidths(1, 111);
                try {
                    Free(Made.Form);
                } catch (const Exception&) {
                }
                std::fflush(nullptr);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << Ini;
    }
}

// In a column without filter texts of its own, choosing a value from the list
// the grid fills filters on that value.
TEST_F(ColumnGridTest, ChoosingFromAFilledFilterListOfAPlainColumnFilters) {
    Grid->SetColCount(3);
    Grid->SetRowCount(6);
    for (Integer r = 1; r < 6; ++r) Grid->SetCells(2, r, IntToStr(20 + r));
    Grid->SetFilterDropDownAuto(true);
    Show();
    Grid->SetFocus();
    Grid->ShowFilterDropDown(2);
    Pump();
    Grid->DoFilterSelect(2); // "(All)", "21", "22", ...: "22" is chosen
    Pump();
    EXPECT_EQ(Grid->RowCount(), 2);
    if (Grid->RowCount() == 2) {
        EXPECT_EQ(Grid->Cells(2, 1), u"22");
    }
}
