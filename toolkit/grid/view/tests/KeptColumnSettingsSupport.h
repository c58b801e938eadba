#pragma once
// Column sizes, places and layouts a column grid keeps: the set-ups and the
// checks the tests of their files share.

#include "ColumnGridTestSupport.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <fstream>
#include <string>

// Has G keep its column sizes and places in the INI file File, under Section.
inline void KeepColumnSizesInIni(TZirOvararIzaz* G, const String& File, const String& Section) {
    G->ColumnSize()->SetLocation(clIniFile);
    G->ColumnSize()->SetKey(File);
    G->ColumnSize()->SetSection(Section);
}

// A column grid of Columns columns on a form of its own, neither shown yet,
// that keeps its widths in the INI file File under Section and saves them as
// it goes.
struct TGridOnItsOwnForm {
    TForm* Form;
    TVarErozidOvur* Grid;
};
inline TGridOnItsOwnForm WidthSavingGridOnItsOwnForm(Integer Columns, const String& File,
                                                     const String& Section) {
    auto* F = Create<TForm>(nullptr);
    auto* G = Create<TVarErozidOvur>(F);
    G->SetParent(F);
    G->SetColCount(Columns);
    KeepColumnSizesInIni(G, File, Section);
    G->ColumnSize()->SetSave(true);
    return {F, G};
}

// A section named in UTF-8 without a byte-order mark, in the INI file File
// (written anew), is found: its width comes to column 0.
inline void ExpectUtf8SectionWithoutMarkFound(TTestColumnGrid* Grid, const std::string& File) {
    std::ofstream(File, std::ios::binary) << "[Gr\xc3\xb6\xc3\x9f" "e]\r\nCol0=11\r\n";
    Grid->SetColCount(3);
    Grid->SetColWidths(0, 64);
    KeepColumnSizesInIni(Grid, FromUtf8(File), u"Gr\u00f6\u00dfe");
    Grid->LoadColSizes();
    EXPECT_EQ(Grid->ColWidths(0), 11);
}

// Layouts whose widths lie beyond any screen are refused before anything
// changes, on a grid filling its shown form.
inline void ExpectLayoutsWithWidthsBeyondAnyScreenRefused(TForm* Form, TTestColumnGrid* Grid) {
    Form->SetBounds(0, 0, 800, 300);
    Grid->SetAlign(alClient);
    Grid->SetColCount(6);
    Grid->SetRowCount(20);
    Form->Show();
    Application->ProcessMessages();
    const String Before = Grid->ColumnStatesToString();
    EXPECT_THROW(Grid->StringToColumnStates(u"6#50,2147483647,70,80,90,100#0,1,2,3,4,5#1,1,1,1,1,1"), Exception);
    EXPECT_EQ(Grid->ColumnStatesToString(), Before);
    EXPECT_THROW(Grid->StringToColumnStates(u"6#100000,60,70,80,90,100#0,1,2,3,4,5#1,1,1,1,1,1"), Exception);
    EXPECT_EQ(Grid->ColumnStatesToString(), Before);
}

// A column's float format applies to the value though its text holds
// letters (a d or an x among them).
inline void ExpectFloatFormatsWithLettersApplied(TTestColumnGrid* Grid) {
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    Grid->SetCells(2, 1, u"12.5");
    const struct { const char16_t* Format; const char16_t* Shown; } Cases[] = {
        {u"%.1f mg/d", u"12.5 mg/d"}, {u"%.2f days", u"12.50 days"}, {u"index %.1f", u"index 12.5"}};
    for (const auto& C : Cases) {
        Grid->Columns()->Items(2)->SetFloatFormat(C.Format);
        EXPECT_EQ(Grid->GetFormattedCell(2, 1), String(C.Shown));
    }
}
