// A column grid's text columns end an edit as the string grid does: on every
// way the user or the program leaves it, the typed text stays in the edited
// cell, no other cell changes, and the edit is done once, for its own cell.

#include "ColumnGridTestSupport.h"
#include "EditDoneOnce.h"
#include "grid/GridColumnItem.h"
#include "windowing/HeadlessBackend.h"

#include <memory>
#include <optional>

namespace edit_done_once {
namespace {

class ColumnGridEditDoneTest : public ColumnGridTest {};

TEST_F(ColumnGridEditDoneTest, EachTextColumnsEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : TextKinds) {
        std::optional<String> EnterStored;
        for (const RouteCase& Way : Routes) {
            TearDown();
            SetUp();
            TEditDoneRun Run(*Grid, *Form, static_cast<THeadlessBackend&>(Backend()));
            Run.Prepare(Edited);
            Grid->Columns()->Items(EditCol)->SetEditor(Edited.Kind);
            Show();
            Grid->SetFocus();
            Pump();
            Run.Check(Edited, Way, EnterStored);
        }
    }
}

} // namespace
} // namespace edit_done_once
