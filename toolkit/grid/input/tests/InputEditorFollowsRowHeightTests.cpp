// An editor control of its own (spin, date, time, edit-button, combo, drop-
// down …) placed over its cell keeps its place in that cell when the cell's
// height changes while it shows, as it does when the cell moves or its
// column is resized: whatever changes the row's height (the program's
// SetRowHeights or DefaultRowHeight, or the user dragging the row's border),
// with the editor shown on demand or always, its insets in the cell stay as
// they were when it opened, or the edit has ended and no editor stays.

#include "EditorOverCellSupport.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace winapi;

namespace editor_follows_row_height {

using namespace editor_over_cell;

struct HeightChange {
    const char* Name;
    std::function<void(TTestInput&, TEditingDriver&)> Do;
    // The press on the fixed column may end the edit (as a click beside the
    // editor does): then no editor stays behind.
    bool MayEndEdit = false;
};

// The user drags the bottom border of the edited row in the fixed column.
void DragRowBorder(TTestInput& G, TEditingDriver& D, Integer By) {
    const TRect Rc = G.CellRect(0, EditRow);
    const TPoint From = G.ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, Rc.Bottom));
    THeadlessBackend& In = D.Backend();
    In.MoveMouse(From.X, From.Y);
    In.PressButton();
    D.Pump();
    In.MoveMouse(From.X, From.Y + By / 2);
    D.Pump();
    In.MoveMouse(From.X, From.Y + By);
    D.Pump();
    In.ReleaseButton();
    D.Pump();
}

const HeightChange Changes[] = {
    {"SetRowHeights taller", [](TTestInput& G, TEditingDriver&) { G.SetRowHeights(EditRow, 46); }},
    {"SetRowHeights shorter", [](TTestInput& G, TEditingDriver&) { G.SetRowHeights(EditRow, 18); }},
    {"DefaultRowHeight taller", [](TTestInput& G, TEditingDriver&) { G.SetDefaultRowHeight(40); }},
    {"the row's border dragged down", [](TTestInput& G, TEditingDriver& D) { DragRowBorder(G, D, 20); }, true},
};

class EditorFollowsRowHeightTest : public EditorOverCellTest {};

TEST_F(EditorFollowsRowHeightTest, EverySpecialEditorFollowsItsCellsHeightHoweverTheRowIsResized) {
    int Tried = 0;
    for (Integer K = Integer(edNormal); K <= Integer(edMaskEditBtn); ++K) {
        const TEditorType Kind = TEditorType(K);
        // Its editor comes from a library above this one.
        if (Kind == edKelGridDropDown) continue;
        const std::string Name = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Kind));
        for (const bool AlwaysShown : {false, true})
            for (const HeightChange& Change : Changes) {
                const std::string Case =
                    Name + (AlwaysShown ? " (goAlwaysShowEditor)" : " (on demand)") + ", " + Change.Name;
                TearDown();
                SetUp();
                if (!Open(Kind, AlwaysShown)) break; // no control of its own over the cell
                ++Tried;
                const TRect Before = Insets();
                TWinControl* const Editor = Grid->EditCtrl();
                const Integer Height = Grid->RowHeights(EditRow);
                Change.Do(*Grid, *Drive);
                Drive->Pump();
                ASSERT_NE(Grid->RowHeights(EditRow), Height) << Case << ": the row kept its height";
                if (!Grid->EditMode() || !Grid->EditCtrl()) {
                    EXPECT_TRUE(Change.MayEndEdit) << Case << ": the edit ended";
                    EXPECT_FALSE(Editor && Editor->Visible()) << Case << ": an editor stays without its edit";
                    continue;
                }
                TRect Expected = Before;
                // The date-and-time picker is never lower than its own height
                // as the edit opened: over a row that got lower it reaches
                // past the cell's bottom, as a fresh edit there does.
                if (Kind == edDateTimeEdit && Grid->RowHeights(EditRow) < Height)
                    Expected.Bottom = std::min(Before.Bottom, Insets().Bottom);
                EXPECT_EQ(Text(Insets()), Text(Expected)) << Case << ": the editor does not fit its cell";
            }
    }
    // The spin, date, edit-button, combo and drop-down families at least.
    EXPECT_GE(Tried, 20 * 2 * int(std::size(Changes)));
}

} // namespace editor_follows_row_height
