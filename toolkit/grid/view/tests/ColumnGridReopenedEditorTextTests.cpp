// An editor opened again on the cell it was just closed on shows the cell's
// text from its first character, for every kind of editor of the column grid.

#include "ColumnGridTestSupport.h"
#include "EditingDriver.h"
#include "grid/GridCombo.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Messages.h"

namespace {

class ColumnGridReopenedEditorTextTest : public ColumnGridTest {};

// F2, then Esc or Enter, then F2 again on a cell of each kind: the first
// character of the text stays inside the editor (its x from EM_POSFROMCHAR
// is not left of the editor).
TEST_F(ColumnGridReopenedEditorTextTest, SecondOpeningShowsTheTextFromItsStart) {
    const TEditorType Kinds[] = {edNormal, edFloat, edComboEdit, edComboList, edEditBtn};
    const Integer Closings[] = {winapi::VK_ESCAPE, winapi::VK_RETURN};
    for (const TEditorType Kind : Kinds)
        for (const Integer Closing : Closings) {
            const std::string Name = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Kind)) +
                                     (Closing == winapi::VK_ESCAPE ? " closed by Esc" : " closed by Enter");
            TearDown();
            SetUp();
            Grid->SetColCount(3);
            Grid->SetRowCount(4);
            TGridOptions Options = Grid->Options();
            Options.Include(goEditing);
            Grid->SetOptions(Options);
            Grid->Columns()->Items(1)->SetEditor(Kind);
            Grid->Columns()->Items(1)->SetWidth(120);
            Grid->Columns()->Items(1)->ComboItems()->Add(u"wk2");
            Grid->SetCells(1, 2, u"wk2");
            Show();
            TEditingDriver Drive(static_cast<THeadlessBackend&>(Backend()), *Grid);
            Drive.ClickCell(1, 2);
            for (int Opening = 1; Opening <= 2; ++Opening) {
                Drive.Key(winapi::VK_F2);
                ASSERT_TRUE(Grid->EditMode()) << Name;
                TWinControl* Shown = Grid->EditCtrl();
                if (!Shown) Shown = Grid->InplaceEditor();
                ASSERT_TRUE(Shown) << Name;
                winapi::HWND Editor = Shown->Handle();
                const winapi::LRESULT At = winapi::SendMessage(Editor, winapi::EM_POSFROMCHAR, 0, 0);
                EXPECT_GE(std::int16_t(winapi::LOWORD(At)), 0) << Name << " opening " << Opening;
                if (Opening == 1) {
                    Drive.Key(Closing);
                    Drive.ClickCell(1, 2);
                }
            }
            Drive.Key(winapi::VK_ESCAPE);
            EXPECT_EQ(Utf8(Grid->Cells(1, 2)), "wk2") << Name;
        }
}

} // namespace
