// A column grid's text columns end an edit as the string grid does: on every
// way the user or the program leaves it, with or without the program
// refusing, the typed text stays in the edited cell, no other cell changes,
// and the edit is done once, for its own cell.

#include "ColumnGridTestSupport.h"
#include "EditDoneOnce.h"
#include "grid/GridColumnItem.h"
#include "windowing/HeadlessBackend.h"

#include <optional>
#include <tuple>

namespace edit_done_once {
namespace {

class ColumnGridEditDoneTest : public ColumnGridTest,
                               public ::testing::WithParamInterface<std::tuple<Showing, Refusing>> {};

TEST_P(ColumnGridEditDoneTest, EachTextColumnsEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : TextKinds) {
        std::optional<String> Stored;
        for (const RouteCase& Way : Routes) {
            TearDown();
            SetUp();
            TEditDoneRun Run(*Grid, *Form, static_cast<THeadlessBackend&>(Backend()), std::get<0>(GetParam()),
                             std::get<1>(GetParam()));
            Run.Prepare(Edited);
            Grid->Columns()->Items(EditCol)->SetEditor(Edited.Kind);
            Show();
            Grid->SetFocus();
            Run.Shown();
            Run.Check(Way, Stored);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySetting, ColumnGridEditDoneTest,
                         ::testing::Combine(::testing::Values(Showing::OnDemand),
                                            ::testing::Values(Refusing::Nothing, Refusing::EveryMove,
                                                              Refusing::TypedValue)));

} // namespace
} // namespace edit_done_once
