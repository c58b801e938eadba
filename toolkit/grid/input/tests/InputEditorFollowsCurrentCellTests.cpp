// An editor that always shows follows the current cell, whatever moves it:
// under goAlwaysShowEditor and under Navigation.AlwaysEdit, for every kind
// with an editor control of its own, a key, a click, the wheel, the page
// keys and the program's setters each leave the cell reached with its own
// editor open, of its kind, over it. An editor opened and left as it was
// reports no edit done and writes nothing, neither the first nor the one on
// the cell reached.

#include "EditDoneOnce.h"
#include "InputTestSupport.h"
#include "windowing/HeadlessBackend.h"

#include <string>

namespace edit_done_once {
namespace {

enum class Setting { AlwaysShowEditor, AlwaysEdit };

// The moves of the current cell within the edited column, from row 12. The
// program moves it to a row in view (a selection setter does not scroll,
// and no edit starts on a cell out of view).
constexpr Integer ProgramMoveRow = 10;
enum class Move { Down, Up, PageDown, PageUp, Wheel, Click, FocusCell, SetRow, GotoCell };
struct MoveCase {
    Move M;
    const char* Name;
    Integer Key;  // the key that moves, 0 for the others
    Route Shared; // the same way in the done-once table (its kept bits)
};
const MoveCase Moves[] = {
    {Move::Down, "Down", winapi::VK_DOWN, Route::Down},
    {Move::Up, "Up", winapi::VK_UP, Route::Up},
    {Move::PageDown, "PageDown", winapi::VK_NEXT, Route::PageDown},
    {Move::PageUp, "PageUp", winapi::VK_PRIOR, Route::PageUp},
    {Move::Wheel, "a wheel notch down", 0, Route::Wheel},
    {Move::Click, "a click on 1,11", 0, Route::ClickOtherRow},
    {Move::FocusCell, "FocusCell(1,10)", 0, Route::FocusCell},
    {Move::SetRow, "SetRow(10)", 0, Route::SetRow},
    {Move::GotoCell, "GotoCell(1,10)", 0, Route::GotoCell},
};

class EditorFollowsCurrentCellTest : public InputTest {
protected:
    // Column 1 edits with Kind in every row; the grid shows its editor by
    // How; the current cell starts at (1, 12) with its editor open.
    void Prepare(const EditedKind& Edited, Setting How) {
        Grid->SetBounds(0, 0, 560, 300);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer R = 1; R < Rows; ++R)
            for (Integer C = 1; C < Cols; ++C)
                Grid->SetCells(C, R, C == EditCol ? String(Edited.Start) : IntToStr(C * 100 + R));
        Grid->OnGetEditorType = [Kind = Edited.Kind](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == EditCol) K = Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Apples");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        if (Edited.Tune) Edited.Tune(*Grid);
        Grid->OnEditingDone = [this](TObject*) { Done += " OnEditingDone"; };
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) {
            Done += " (" + std::to_string(C) + "," + std::to_string(R) + ")";
        };
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        Grid->SetOptions(O);
        if (How == Setting::AlwaysEdit) Grid->Navigation()->PlainSettings().AlwaysEdit = true;
        Grid->Loaded();
        if (How == Setting::AlwaysShowEditor) {
            O = Grid->Options();
            O.Include(goAlwaysShowEditor);
            Grid->SetOptions(O);
        }
        Show();
        Grid->SetFocus();
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Grid->FocusCell(EditCol, EditRow);
        Drive->Pump();
        if (!Grid->EditMode()) Drive->Key(winapi::VK_F2);
        Drive->Pump();
    }

    void Take(const MoveCase& Way) {
        if (Way.Key) {
            Drive->Key(Way.Key);
            return;
        }
        switch (Way.M) {
        case Move::Wheel: Drive->WheelOverGrid(-120); break;
        case Move::Click: Drive->ClickCell(EditCol, EditRow - 1); break;
        case Move::FocusCell: Grid->FocusCell(EditCol, ProgramMoveRow); break;
        case Move::SetRow: Grid->SetRow(ProgramMoveRow); break;
        case Move::GotoCell: Grid->GotoCell(EditCol, ProgramMoveRow); break;
        default: break;
        }
        Drive->Pump();
    }

    // The special editor showing at the current cell: of the kind asked
    // for, visible, its top-left corner inside the cell.
    void ExpectEditorOfItsKindAt(TEditorType Kind, const std::string& Case) {
        const Integer R = Grid->Row();
        EXPECT_TRUE(Grid->EditMode()) << Case << ": no editor open on row " << R;
        EXPECT_EQ(Grid->EditControl(), Kind) << Case << ": the editor of another kind on row " << R;
        TWinControl* Editor = Grid->EditCtrl();
        ASSERT_NE(Editor, nullptr) << Case << ": no editor control on row " << R;
        EXPECT_TRUE(Editor->Visible()) << Case << ": row " << R;
        const TRect Cell = Grid->CellRect(EditCol, R);
        EXPECT_TRUE(Editor->Left() >= Cell.Left && Editor->Left() < Cell.Right && Editor->Top() >= Cell.Top &&
                    Editor->Top() < Cell.Bottom)
            << Case << ": the editor stands at " << Editor->Left() << "," << Editor->Top() << ", not over row "
            << R;
    }

    std::unique_ptr<TEditingDriver> Drive;
    std::string Done;
};

TEST_F(EditorFollowsCurrentCellTest, TheCellReachedHasItsOwnEditorOpenAndNothingUnchangedIsDone) {
    for (const EditedKind& Edited : SpecialKinds) {
        for (const Setting How : {Setting::AlwaysShowEditor, Setting::AlwaysEdit}) {
            for (const MoveCase& Way : Moves) {
                // A key or notch the editor has a use for moves nothing; the
                // time picker steps its time with the cursor and page keys.
                if (Has(Edited.Kept, Way.Shared) || Has(Edited.EndsInPlace, Way.Shared)) continue;
                if (Edited.Kind == edTimePickerDropDown && Way.Key) continue;
                const std::string Case =
                    Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                    (Edited.Variant ? std::string(" ") + Edited.Variant : "") + " (" +
                    (How == Setting::AlwaysEdit ? "Navigation.AlwaysEdit" : "goAlwaysShowEditor") + ") by " +
                    Way.Name;
                TearDown();
                SetUp();
                Done.clear();
                Prepare(Edited, How);
                ExpectEditorOfItsKindAt(Edited.Kind, Case + ", before the move");
                Take(Way);
                EXPECT_NE(Grid->Row(), EditRow) << Case << ": the current cell did not move";
                ExpectEditorOfItsKindAt(Edited.Kind, Case);
                // The editor opened on the cell reached, left as it opened.
                Drive->Key(winapi::VK_ESCAPE);
                Drive->Pump();
                EXPECT_EQ(Done, "") << Case << ": an unchanged editor reported done";
                for (Integer R = 1; R < Rows; ++R)
                    EXPECT_EQ(Utf8(Grid->Cells(EditCol, R)), Utf8(Edited.Start)) << Case << ": row " << R;
            }
        }
    }
}

} // namespace
} // namespace edit_done_once
