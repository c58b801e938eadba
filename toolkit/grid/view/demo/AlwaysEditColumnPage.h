#pragma once
// The page a program sets up for a column of values the user types with the
// editor always shown: a text field above a page control of two pages, and
// on the second page a column grid with a read-only first column of
// captions and a right-aligned second column edited with one editor kind;
// one fixed row, no fixed column, DefaultRowHeight 21, goEditing and
// goAlwaysShowEditor set before the grid loads (it reads them as
// Navigation.AlwaysEdit). The first page is the active one. The
// demonstration program and the headless tests build the same page.

#include "grid/GridColumnItem.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"
#include "vcl/PageControl.h"
#include "vcl/StdCtrls.h"

struct TAlwaysEditColumnPage {
    TEdit* Field = nullptr;
    TPageControl* Pages = nullptr;
    TTabSheet* First = nullptr;
    TTabSheet* Second = nullptr;
};

// Builds the page on Form (600 pixels wide, 320 high) around Grid, whose
// rows 1 to EditedRows are captioned "point <row>" and start with Start in
// the edited column.
inline TAlwaysEditColumnPage SetUpAlwaysEditColumnPage(TForm* Form, TVarErozidOvur* Grid, TEditorType Kind,
                                                       const String& Start, Integer EditedRows) {
    TAlwaysEditColumnPage Page;
    Page.Field = Create<TEdit>(Form);
    Page.Field->SetParent(Form);
    Page.Field->SetBounds(10, 10, 200, 24);
    Page.Pages = Create<TPageControl>(Form);
    Page.Pages->SetParent(Form);
    Page.Pages->SetBounds(0, 44, 600, 276);
    Page.First = Create<TTabSheet>(Form);
    Page.First->SetPageControl(Page.Pages);
    Page.First->SetCaption(u"Areas");
    Page.Second = Create<TTabSheet>(Form);
    Page.Second->SetPageControl(Page.Pages);
    Page.Second->SetCaption(u"Factors");

    Grid->SetParent(Page.Second);
    Grid->SetAlign(alClient);
    Grid->SetColCount(2);
    TGridColumnItem* Caption = Grid->Columns()->Items(0);
    Caption->SetHeader(u"Point");
    Caption->SetReadOnly(true);
    Caption->SetWidth(300);
    TGridColumnItem* Edited = Grid->Columns()->Items(1);
    Edited->SetHeader(u"Value");
    Edited->SetEditor(Kind);
    Edited->SetAlignment(taRightJustify);
    Edited->SetWidth(150);
    Edited->ComboItems()->SetCommaText(u"Apple,Pear");
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetDefaultRowHeight(21);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Options.Include(goAlwaysShowEditor);
    Grid->SetOptions(Options);
    Grid->Loaded();
    Grid->SetRowCount(EditedRows + 1);
    for (Integer R = 1; R <= EditedRows; ++R) {
        Grid->SetCells(0, R, u"point " + IntToStr(R));
        Grid->SetCells(1, R, Start);
    }
    Page.Pages->SetActivePage(Page.First);
    return Page;
}
