// The always-edit demonstration's page (AlwaysEditColumnPage.h) with the
// keyboard in the field above the pages: the grid's page picked shows the
// grid in no edit mode and with no editor, and a click on an edited cell,
// Backspaces over its text, a value typed and Enter leave the value in the
// cell, for each text kind.

#include "../demo/AlwaysEditColumnPage.h"
#include "ColumnGridTestSupport.h"
#include "EditingDriver.h"
#include "rtl/TypeInfo.h"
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
        Form->SetBounds(60, 80, 600, 320);
        const TAlwaysEditColumnPage Page = SetUpAlwaysEditColumnPage(Form, Grid, K.Kind, K.Start, 2);
        Show();
        Page.Field->SetFocus();
        TEditingDriver Drive(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Drive.Pump();
        const TRect Tab = Page.Pages->TabRect(1);
        Drive.ClickAt(Page.Pages->ClientToScreen(TPoint((Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2)));
        ASSERT_EQ(Page.Pages->ActivePage(), Page.Second);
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
