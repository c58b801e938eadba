// A column grid whose editor always shows (goAlwaysShowEditor set before the
// grid loads, read as Navigation.AlwaysEdit) on a page not shown yet, with a
// read-only first column and an edited second one, the keyboard with a field
// beside the pages: the page picked shows the grid in no edit mode and with
// no editor, and a click on an edited cell, Backspaces over its text, a value
// typed and Enter leave the value in the cell, for each text kind.

#include "ColumnGridTestSupport.h"
#include "EditingDriver.h"
#include "grid/GridColumnItem.h"
#include "rtl/TypeInfo.h"
#include "vcl/PageControl.h"
#include "vcl/StdCtrls.h"
#include "windowing/HeadlessBackend.h"

namespace {

class ColumnGridAlwaysEditTypingTest : public ColumnGridTest {};

TEST_F(ColumnGridAlwaysEditTypingTest, AClickBackspacesATypedValueAndEnterLeaveTheValueInTheCell) {
    struct Case {
        TEditorType Kind;
        const char16_t* Start;
        const char16_t* Typed;
    };
    const Case Cases[] = {
        {edNormal, u"abc", u"xy"},          {edNumeric, u"12", u"7"},         {edFloat, u"1.00", u"0.5"},
        {edPositiveFloat, u"1.00", u"0.25"}, {edUpperCase, u"ABC", u"XY"},
    };
    for (const Case& K : Cases) {
        const std::string Name = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K.Kind));
        TearDown();
        SetUp();
        auto* Other = Create<TEdit>(Form);
        Other->SetParent(Form);
        Other->SetBounds(0, 10, 200, 24);
        auto* Pages = Create<TPageControl>(Form);
        Pages->SetParent(Form);
        Pages->SetBounds(0, 44, 600, 340);
        auto* First = Create<TTabSheet>(Form);
        First->SetPageControl(Pages);
        First->SetCaption(u"First");
        auto* Second = Create<TTabSheet>(Form);
        Second->SetPageControl(Pages);
        Second->SetCaption(u"Factors");
        Grid->SetParent(Second);
        Grid->SetAlign(alClient);
        Grid->SetColCount(2);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        Grid->SetDefaultRowHeight(21);
        TGridColumnItem* Caption = Grid->Columns()->Items(0);
        Caption->SetHeader(u"Point");
        Caption->SetReadOnly(true);
        Caption->SetWidth(300);
        TGridColumnItem* Edited = Grid->Columns()->Items(1);
        Edited->SetHeader(u"Factor");
        Edited->SetEditor(K.Kind);
        Edited->SetAlignment(taRightJustify);
        Edited->SetWidth(150);
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goAlwaysShowEditor);
        Grid->SetOptions(O);
        Grid->Loaded();
        Grid->SetRowCount(3);
        for (Integer R = 1; R < 3; ++R) {
            Grid->SetCells(0, R, u"point " + IntToStr(R));
            Grid->SetCells(1, R, K.Start);
        }
        Pages->SetActivePage(First);
        Show();
        Other->SetFocus();
        TEditingDriver Drive(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Drive.Pump();
        const TRect Tab = Pages->TabRect(1);
        Drive.ClickAt(Pages->ClientToScreen(TPoint((Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2)));
        ASSERT_EQ(Pages->ActivePage(), Second);
        // Nobody entered the grid: it is in no edit mode and shows no editor.
        EXPECT_FALSE(Grid->EditorMode()) << Name;
        EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible()) << Name;
        const TRect Cell = Grid->CellRect(1, 1);
        Drive.ClickAt(Grid->ClientToScreen(TPoint(Cell.Left + 60, (Cell.Top + Cell.Bottom) / 2)));
        for (size_t I = 0; I < String(K.Start).size(); ++I)
            Drive.Key(winapi::VK_BACK);
        Drive.Type(K.Typed);
        Drive.Key(winapi::VK_RETURN);
        EXPECT_EQ(Utf8(Grid->Cells(1, 1)), Utf8(K.Typed)) << Name;
    }
}

} // namespace
