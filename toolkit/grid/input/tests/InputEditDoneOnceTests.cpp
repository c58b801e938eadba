// Each edit reports that it is done exactly once, for its own cell, whichever
// way the user or the program ends it: a key that leaves the cell, a click
// elsewhere, another control, the program moving the current cell, or the
// form losing its activation and getting it back. A key that leaves the cell
// leaves it to the same cell for every editor kind, the cell the key reaches
// when no editor is open.

#include "EditingDriver.h"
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

struct EditedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
};
// The kinds with an editor control of their own (the text kinds share the
// grid's text editor, which moves on with the current cell).
const EditedKind EditedKinds[] = {
    {edSpinEdit, u"7", u"9"},          {edFloatSpinEdit, u"1.5", u"9"},
    {edComboEdit, u"Apple", u"s"},     {edEditBtn, u"abc", u"q"},
    {edUnitEditBtn, u"5kg", u"1"},     {edMemoDropDown, u"memo", u"q"},
    {edNumericEditBtn, u"12", u"3"},   {edFloatEditBtn, u"1.5", u"9"},
    {edFloatUnitEditBtn, u"5kg", u"1"},
};

bool IsSpin(TEditorType K) {
    return K == edSpinEdit || K == edFloatSpinEdit;
}

enum class Route {
    Enter, Tab, ShiftTab, Down, Up, PageDown, PageUp,
    ClickOtherRow, ClickSameRow, OtherControl,
    RowThenCol, ColThenRow, FocusCell, Deactivate, HoverThenClick
};
struct RouteCase {
    Route R;
    const char* Name;
    Integer Key;        // the key of a key route, 0 for the others
    bool ShiftHeld;
};
const RouteCase Routes[] = {
    {Route::Enter, "Enter", VK_RETURN, false},
    {Route::Tab, "Tab", VK_TAB, false},
    {Route::ShiftTab, "Shift+Tab", VK_TAB, true},
    {Route::Down, "Down", VK_DOWN, false},
    {Route::Up, "Up", VK_UP, false},
    {Route::PageDown, "PageDown", VK_NEXT, false},
    {Route::PageUp, "PageUp", VK_PRIOR, false},
    {Route::ClickOtherRow, "a click on 2,10", 0, false},
    {Route::ClickSameRow, "a click on 3,12", 0, false},
    {Route::OtherControl, "a click on another control", 0, false},
    {Route::RowThenCol, "SetRow then SetCol", 0, false},
    {Route::ColThenRow, "SetCol then SetRow", 0, false},
    {Route::FocusCell, "FocusCell", 0, false},
    {Route::Deactivate, "another form activated", 0, false},
    {Route::HoverThenClick, "the pointer over 2,11 then a click there", 0, false},
};

// The edited cell stands mid-grid, so every key has somewhere to go.
constexpr Integer EditCol = 1, EditRow = 12;

class EditDoneOnceTest : public InputTest {
protected:
    void Build(const EditedKind& Edited) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Grid->SetBounds(0, 0, 560, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(40);
        Model.clear();
        Done.clear();
        CellDone.clear();
        for (Integer R = 1; R < 40; ++R)
            for (Integer C = 1; C < 5; ++C) {
                const String Text = C == 1 ? String(Edited.Start) : IntToStr(C * 100 + R);
                Grid->SetCells(C, R, Text);
                Model[{C, R}] = Text;
            }
        Grid->OnGetEditorType = [Edited](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == 1) K = Edited.Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Apples");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        Grid->OnEditingDone = [this](TObject*) { Done.push_back(At(Grid->Col(), Grid->Row())); };
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) { CellDone.push_back(At(C, R)); };
        THoverButtons* HB = Grid->HoverButtons();
        HB->SetEnabled(true);
        HB->SetRows(hrAll);
        HB->SetColumn(0);
        HB->Buttons()->Add()->SetWidth(20);
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goTabs);
        Grid->SetOptions(O);
        Other = Create<TEdit>(Form);
        Other->SetParent(Form);
        Other->SetBounds(0, 320, 200, 24);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
    }

    void Take(const RouteCase& Way) {
        if (Way.Key) {
            if (Way.ShiftHeld) Drive->Key(Way.Key, {VK_SHIFT});
            else Drive->Key(Way.Key);
        }
        switch (Way.R) {
        case Route::ClickOtherRow: Drive->ClickCell(2, 10); break;
        case Route::ClickSameRow: Drive->ClickCell(3, EditRow); break;
        case Route::OtherControl: Drive->ClickAt(Other->ClientToScreen(TPoint(10, 10))); break;
        case Route::RowThenCol:
            Grid->SetRow(16);
            Pump();
            Grid->SetCol(3);
            break;
        case Route::ColThenRow:
            Grid->SetCol(3);
            Pump();
            Grid->SetRow(16);
            break;
        case Route::FocusCell: Grid->FocusCell(3, 16); break;
        case Route::Deactivate: {
            TForm* Second = Create<TForm>(nullptr);
            Second->SetBounds(700, 100, 200, 200);
            Second->Show();
            Pump();
            Second->SetFocus();
            Pump();
            Free(Second);
            Pump();
            Form->SetFocus();
            break;
        }
        case Route::HoverThenClick: {
            const TRect Rc = Grid->CellRect(2, 11);
            const TPoint P = Grid->ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
            Drive->Backend().MoveMouse(P.X, P.Y);
            Pump();
            Drive->ClickAt(P);
            break;
        }
        default: break;
        }
        Pump();
    }

    // Where a key takes the current cell from the edited cell with no editor open.
    std::pair<Integer, Integer> KeyTargetWithoutEditor(const RouteCase& Way) {
        Grid->FocusCell(EditCol, EditRow);
        Pump();
        if (Way.ShiftHeld) Drive->Key(Way.Key, {VK_SHIFT});
        else Drive->Key(Way.Key);
        const auto Reached = At(Grid->Col(), Grid->Row());
        if (Grid->EditMode()) Drive->Key(VK_ESCAPE);
        Pump();
        Done.clear();
        CellDone.clear();
        return Reached;
    }

    static std::pair<Integer, Integer> At(Integer C, Integer R) { return {C, R}; }
    static std::string Cells(const std::vector<std::pair<Integer, Integer>>& List) {
        std::string Out;
        for (const auto& [C, R] : List)
            Out += " (" + std::to_string(C) + "," + std::to_string(R) + ")";
        return Out;
    }

    std::string ChangedCells() {
        std::string Out;
        for (const auto& [Cell, Text] : Model)
            if (!(Cell.first == EditCol && Cell.second == EditRow) && Grid->Cells(Cell.first, Cell.second) != Text)
                Out += " " + std::to_string(Cell.first) + "," + std::to_string(Cell.second) + " has '" +
                       Utf8(Grid->Cells(Cell.first, Cell.second)) + "'";
        return Out;
    }

    std::unique_ptr<TEditingDriver> Drive;
    std::map<std::pair<Integer, Integer>, String> Model;
    std::vector<std::pair<Integer, Integer>> Done, CellDone;
    TEdit* Other = nullptr;
};

TEST_F(EditDoneOnceTest, EachEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : EditedKinds) {
        std::optional<String> EnterStored;
        for (const RouteCase& Way : Routes) {
            TearDown();
            SetUp();
            Build(Edited);
            const std::string Case = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                                     " by " + Way.Name;
            // A spin editor keeps the page keys: they step its value.
            const bool StepsValue = IsSpin(Edited.Kind) && (Way.R == Route::PageDown || Way.R == Route::PageUp);
            std::optional<std::pair<Integer, Integer>> KeyTarget;
            if (Way.Key && Way.R != Route::Enter && !StepsValue) KeyTarget = KeyTargetWithoutEditor(Way);

            Grid->FocusCell(EditCol, EditRow);
            Pump();
            Drive->Key(VK_F2);
            ASSERT_TRUE(Grid->EditMode()) << Case << ": no editor";
            Drive->Type(Edited.Typed);
            ASSERT_EQ(Cells(Done), "") << Case << ": done while typing";
            Take(Way);
            const auto Reached = At(Grid->Col(), Grid->Row());
            const bool Left = Reached != At(EditCol, EditRow);
            if (KeyTarget) {
                EXPECT_EQ(Cells({Reached}), Cells({*KeyTarget})) << Case;
            }
            if (StepsValue) {
                EXPECT_TRUE(Grid->EditMode() && !Left) << Case << ": the page key left the spin editor";
            }
            // An edit whose cell the current cell left is over, reported
            // once, for that cell. Only Tab goes on to edit the cell it
            // reaches, as it does from a cell not edited.
            const bool TabEdits = Way.R == Route::Tab || Way.R == Route::ShiftTab;
            const bool NextEdit = Left && TabEdits && Grid->EditMode();
            if (Left) {
                if (!TabEdits) {
                    EXPECT_FALSE(Grid->EditMode()) << Case << ": an editor open at " << Cells({Reached});
                }
                EXPECT_EQ(Done.size(), 1u) << Case << ": done at" << Cells(Done);
                EXPECT_EQ(Cells(CellDone), Cells({At(EditCol, EditRow)})) << Case;
            }
            // Whatever still edits ends in its cell.
            if (Grid->EditMode() && !Left) Drive->Key(VK_RETURN);
            for (int i = 0; i < 3 && Grid->EditMode(); ++i)
                Drive->Key(VK_ESCAPE);
            Pump();
            std::vector<std::pair<Integer, Integer>> Edits{At(EditCol, EditRow)};
            if (NextEdit) Edits.push_back(Reached);
            EXPECT_EQ(Done.size(), Edits.size()) << Case << ": done at" << Cells(Done);
            EXPECT_EQ(Cells(CellDone), Cells(Edits)) << Case;
            if (!StepsValue) {
                const String Stored = Grid->Cells(EditCol, EditRow);
                if (!EnterStored) EnterStored = Stored;
                EXPECT_EQ(Utf8(Stored), Utf8(*EnterStored)) << Case << ": stored unlike Enter";
            }
            EXPECT_EQ(ChangedCells(), "") << Case;
        }
    }
}

} // namespace edit_done_once
