// Each edit reports that it is done exactly once, for its own cell, whichever
// way the user or the program ends it, for every editor kind, however the
// grid shows its editor and whether or not the program refuses the moves or
// the typed value (the table of ways and kinds is in EditDoneOnce.h). A key
// that leaves the cell leaves it to the same cell for every editor kind, the
// cell the key reaches when no editor is open; a key an editor has a use for
// stays with it.

#include "EditDoneOnce.h"
#include "InputTestSupport.h"
#include "windowing/HeadlessBackend.h"

#include <memory>
#include <optional>
#include <tuple>

namespace edit_done_once {
namespace {

class EditDoneOnceTest : public InputTest, public ::testing::WithParamInterface<std::tuple<Showing, Refusing>> {
protected:
    TEditDoneRun& Build(const EditedKind& Edited) {
        Run = std::make_unique<TEditDoneRun>(*Grid, *Form, static_cast<THeadlessBackend&>(Backend()),
                                             std::get<0>(GetParam()), std::get<1>(GetParam()));
        Run->Prepare(Edited);
        Show();
        Grid->SetFocus();
        Run->Shown();
        return *Run;
    }

    void EveryRoute(const EditedKind& Edited) {
        std::optional<String> Stored;
        for (const RouteCase& Way : Routes) {
            TearDown();
            SetUp();
            Build(Edited).Check(Way, Stored);
        }
    }

    std::unique_ptr<TEditDoneRun> Run;
};

TEST_P(EditDoneOnceTest, EachTextEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : TextKinds)
        EveryRoute(Edited);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, EditDoneOnceTest,
                         ::testing::Combine(::testing::Values(Showing::OnDemand, Showing::AlwaysShown,
                                                              Showing::FilledAfterShown),
                                            ::testing::Values(Refusing::Nothing, Refusing::TypedValue)));
INSTANTIATE_TEST_SUITE_P(EveryMoveRefused, EditDoneOnceTest,
                         ::testing::Values(std::make_tuple(Showing::OnDemand, Refusing::EveryMove),
                                           std::make_tuple(Showing::AlwaysEdit, Refusing::TypedValue)));

// The kinds with an editor control of their own, with the editor shown on
// demand or always, nothing refused.
class SpecialEditDoneOnceTest : public EditDoneOnceTest {};

TEST_P(SpecialEditDoneOnceTest, EachSpecialEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : SpecialKinds)
        EveryRoute(Edited);
}

INSTANTIATE_TEST_SUITE_P(OnDemand, SpecialEditDoneOnceTest,
                         ::testing::Values(std::make_tuple(Showing::OnDemand, Refusing::Nothing)));
INSTANTIATE_TEST_SUITE_P(AlwaysShown, SpecialEditDoneOnceTest,
                         ::testing::Values(std::make_tuple(Showing::AlwaysShown, Refusing::Nothing)));

// An edit the program writes the cell under, or not, typed into or left as
// it opened, ended by every way out of it, a structure call taking its line
// away included: for the text kinds and the editors of their own that hold
// typed text, under each way the grid shows its editor, with Enter
// advancing or not and the moves refused or not.
class ProgramValueEditTest : public InputTest,
                             public ::testing::WithParamInterface<std::tuple<Showing, Refusing, bool>> {
protected:
    void EveryWayOut(const EditedKind& Edited) {
        for (const RouteCase& Way : EndingRoutes) {
            if (Has(Edited.Kept, Way.R)) continue;
            for (const bool Typed : {false, true}) {
                std::optional<String> Unwritten;
                for (const bool ProgramWrites : {false, true}) {
                    TearDown();
                    SetUp();
                    TEditDoneRun Run(*Grid, *Form, static_cast<THeadlessBackend&>(Backend()),
                                     std::get<0>(GetParam()), std::get<1>(GetParam()), std::get<2>(GetParam()));
                    Run.Prepare(Edited);
                    Show();
                    Grid->SetFocus();
                    Run.Shown();
                    const String Now = Run.CheckProgramValue(Way, Typed, ProgramWrites, Unwritten);
                    if (!ProgramWrites) Unwritten = Now;
                }
            }
        }
    }
};

TEST_P(ProgramValueEditTest, ATextEditStoresTheUsersTextOrKeepsTheProgramsValueNeverTheOldText) {
    for (const EditedKind& Edited : TextKinds)
        EveryWayOut(Edited);
}

INSTANTIATE_TEST_SUITE_P(
    EverySetting, ProgramValueEditTest,
    ::testing::Combine(::testing::Values(Showing::OnDemand, Showing::AlwaysShown, Showing::AlwaysEdit),
                       ::testing::Values(Refusing::Nothing, Refusing::EveryMove), ::testing::Bool()));

// The editors of their own, under the same settings.
class SpecialProgramValueEditTest : public ProgramValueEditTest {};

TEST_P(SpecialProgramValueEditTest,
       AnEditorOfItsOwnStoresTheUsersValueOrKeepsTheProgramsValueNeverTheOldOne) {
    for (const EditedKind& Edited : ProgramWrittenSpecialKinds)
        EveryWayOut(Edited);
}

INSTANTIATE_TEST_SUITE_P(
    EverySetting, SpecialProgramValueEditTest,
    ::testing::Combine(::testing::Values(Showing::OnDemand, Showing::AlwaysShown, Showing::AlwaysEdit),
                       ::testing::Values(Refusing::Nothing, Refusing::EveryMove), ::testing::Bool()));

class UnholdableEditTest : public InputTest {};

// A text the editor cannot hold (a date or time left incomplete) keeps the
// edit in its cell whichever key would leave it.
TEST_F(UnholdableEditTest, AValueTheEditorCannotHoldKeepsTheEditForEveryLeavingKey) {
    for (const EditedKind& Edited : SpecialKinds) {
        if (!Edited.Unholdable) continue;
        for (const RouteCase& Way : Routes) {
            if (!Way.Key || Has(Edited.Kept, Way.R) || Has(Edited.EndsInPlace, Way.R)) continue;
            if (Has(Caret, Way.R)) continue;
            TearDown();
            SetUp();
            TEditDoneRun Run(*Grid, *Form, static_cast<THeadlessBackend&>(Backend()), Showing::OnDemand,
                             Refusing::Nothing);
            Run.Prepare(Edited);
            Show();
            Grid->SetFocus();
            Run.Shown();
            Run.CheckUnholdable(Way);
        }
    }
}

} // namespace
} // namespace edit_done_once
