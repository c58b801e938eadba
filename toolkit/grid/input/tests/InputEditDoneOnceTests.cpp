// Each edit reports that it is done exactly once, for its own cell, whichever
// way the user or the program ends it: a key that leaves the cell, a click
// elsewhere, another control, the program moving the current cell, or the
// form losing its activation and getting it back. A key that leaves the cell
// leaves it to the same cell for every editor kind, the cell the key reaches
// when no editor is open.

#include "EditDoneOnce.h"
#include "InputTestSupport.h"
#include "grid/GridPickerEditors.h"
#include "grid/HoverButtons.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "vcl/StdCtrls.h"
#include "windowing/HeadlessBackend.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace winapi;

namespace edit_done_once {
namespace {

// The kinds with an editor control of their own.
const EditedKind SpecialKinds[] = {
    {edSpinEdit, u"7", u"9"},          {edFloatSpinEdit, u"1.5", u"9"},
    {edComboEdit, u"Apple", u"s"},     {edEditBtn, u"abc", u"q"},
    {edUnitEditBtn, u"5kg", u"1"},     {edMemoDropDown, u"memo", u"q"},
    {edNumericEditBtn, u"12", u"3"},   {edFloatEditBtn, u"1.5", u"9"},
    {edFloatUnitEditBtn, u"5kg", u"1"},
};

class EditDoneOnceTest : public InputTest {
protected:
    TEditDoneRun& Build(const EditedKind& Edited, bool WatchesMoves) {
        Run = std::make_unique<TEditDoneRun>(*Grid, *Form, static_cast<THeadlessBackend&>(Backend()));
        Run->Prepare(Edited);
        // A program that watches the moves of the current cell (and allows them).
        if (WatchesMoves) Grid->OnCellChanging = [](TObject*, Integer, Integer, Integer, Integer, bool&) {};
        Grid->OnGetEditorType = [Edited](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == EditCol) K = Edited.Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Apples");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        THoverButtons* HB = Grid->HoverButtons();
        HB->SetEnabled(true);
        HB->SetRows(hrAll);
        HB->SetColumn(0);
        HB->Buttons()->Add()->SetWidth(20);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
        return *Run;
    }

    void EveryRoute(const EditedKind& Edited, bool KeysOfTheEditor, bool WatchesMoves = false) {
        std::optional<String> EnterStored;
        for (const RouteCase& Way : Routes) {
            // Home and End belong to the special editors' own key handling.
            if (!KeysOfTheEditor && (Way.R == Route::Home || Way.R == Route::End || Way.R == Route::CtrlHome ||
                                     Way.R == Route::CtrlEnd))
                continue;
            TearDown();
            SetUp();
            Build(Edited, WatchesMoves).Check(Edited, Way, EnterStored);
        }
    }

    std::unique_ptr<TEditDoneRun> Run;
};

TEST_F(EditDoneOnceTest, EachTextEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : TextKinds)
        EveryRoute(Edited, true);
}

TEST_F(EditDoneOnceTest, EachTextEditIsDoneOnceForItsOwnCellAlsoWhenTheProgramWatchesTheMoves) {
    for (const EditedKind& Edited : TextKinds)
        EveryRoute(Edited, true, true);
}

TEST_F(EditDoneOnceTest, EachEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : SpecialKinds)
        EveryRoute(Edited, false);
}

} // namespace
} // namespace edit_done_once
