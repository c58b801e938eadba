// An edit belongs to its cell: whichever way the current cell moves while an
// editor of any kind is open (row then column, column then row, in one move,
// or the pointer with the hover buttons' current cell following it), no
// editor is left standing on another cell, and ending the edit afterwards
// stores no text into a cell other than the one edited.

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "grid/GridPickerEditors.h"
#include "grid/HoverButtons.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Window.h"

#include <functional>
#include <map>
#include <string>

using namespace winapi;

namespace {

// The kind edited in column 1; column 2 edits as plain text, column 3 as a
// list, so every move goes to a cell of another kind or of the same.
struct EditedKind {
    TEditorType Kind;
    const char16_t* Mask;
    const char16_t* Start;
};
const EditedKind EditedKinds[] = {
    {edNormal, u"", u"abc"},
    {edNormal, u"000-000;1;_", u"123-456"},
    {edFloat, u"", u"1.5"},
    {edSpinEdit, u"", u"7"},
    {edFloatSpinEdit, u"", u"1.5"},
    {edComboEdit, u"", u"Apple"},
    {edComboList, u"", u"Banana"},
    {edDateEdit, u"", u"3/5/2026"},
    {edDateEditUpDown, u"", u"3/5/2026"},
    {edTimeEdit, u"", u"10:15:00"},
    {edEditBtn, u"", u"abc"},
    {edUnitEditBtn, u"", u"5kg"},
    {edMemoDropDown, u"", u"memo"},
    {edCalculatorDropDown, u"", u"5"},
    {edPassword, u"", u"secret"},
};

enum class Route { RowThenCol, ColThenRow, FocusCell, GotoCell, PointerFollowing };
const std::pair<Route, const char*> Routes[] = {
    {Route::RowThenCol, "SetRow then SetCol"},
    {Route::ColThenRow, "SetCol then SetRow"},
    {Route::FocusCell, "FocusCell"},
    {Route::GotoCell, "GotoCell"},
    {Route::PointerFollowing, "the pointer, the current cell following it"},
};

class EditFollowsCellTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
    }

    void Build(const EditedKind& Edited) {
        Grid->SetBounds(0, 0, 560, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(8);
        for (Integer R = 1; R < 8; ++R)
            for (Integer C = 1; C < 5; ++C) {
                const String Text = C == 1 ? String(Edited.Start) : C == 3 ? String(u"Cherry") : IntToStr(C * 100 + R);
                Grid->SetCells(C, R, Text);
                Model[{C, R}] = Text;
            }
        Grid->OnGetEditorType = [Edited](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == 1) K = Edited.Kind;
            if (C == 3) K = edComboList;
        };
        Grid->OnGetEditMask = [Edited](TObject*, Integer C, Integer, String& M) {
            if (C == 1) M = Edited.Mask;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Banana");
            Grid->AddComboString(u"Cherry");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        THoverButtons* HB = Grid->HoverButtons();
        HB->SetEnabled(true);
        HB->SetRows(hrAll);
        HB->SetColumn(0);
        HB->SetPosition(hbLeftFromColumnLeft);
        HB->Buttons()->Add()->SetWidth(20);
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        Grid->SetOptions(O);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
    }

    void Take(Route R, Integer C, Integer Row) {
        switch (R) {
        case Route::RowThenCol:
            Grid->SetRow(Row);
            Pump();
            Grid->SetCol(C);
            break;
        case Route::ColThenRow:
            Grid->SetCol(C);
            Pump();
            Grid->SetRow(Row);
            break;
        case Route::FocusCell:
            Grid->FocusCell(C, Row);
            break;
        case Route::GotoCell:
            Grid->GotoCell(C, Row);
            break;
        case Route::PointerFollowing: {
            const TRect Rc = Grid->CellRect(C, Row);
            const TPoint P = Grid->ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
            Drive->Backend().MoveMouse(P.X, P.Y);
            break;
        }
        }
        Pump();
    }

    // Every editor control the grid shows over a cell stands on the current one.
    std::string StrandedEditors() {
        std::string Out;
        for (Integer i = 0; i < Grid->ControlCount(); ++i) {
            TControl* C = Grid->Controls(i);
            auto* W = dynamic_cast<TWinControl*>(C);
            if (!W || !W->HandleAllocated() || !IsWindowVisible(W->Handle())) continue;
            Integer EC = -1, ER = -1;
            Grid->MouseToCell(C->Left() + 3, C->Top() + 3, EC, ER);
            // Only what stands over a cell is an editor (not a control the
            // grid keeps outside them).
            if (EC < 0 || ER < 0) continue;
            if (EC != Grid->Col() || ER != Grid->Row())
                Out += " an editor on " + std::to_string(EC) + "," + std::to_string(ER);
        }
        return Out;
    }

    std::string ChangedCells() {
        std::string Out;
        for (const auto& [At, Text] : Model)
            if (Grid->Cells(At.first, At.second) != Text)
                Out += " " + std::to_string(At.first) + "," + std::to_string(At.second) + " has '" +
                       Utf8(Grid->Cells(At.first, At.second)) + "' for '" + Utf8(Text) + "'";
        return Out;
    }

    std::unique_ptr<TEditingDriver> Drive;
    std::map<std::pair<Integer, Integer>, String> Model;
};

TEST_F(EditFollowsCellTest, NoEditorOutlivesItsCellWhicheverWayTheCellMoves) {
    const std::pair<Integer, Integer> Targets[] = {{2, 5}, {3, 5}, {1, 5}, {2, 2}};
    for (const EditedKind& Edited : EditedKinds)
        for (const auto& [R, RouteName] : Routes)
            for (const auto& [C, Row] : Targets) {
                TearDown();
                SetUp();
                Build(Edited);
                const std::string Case = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                                         " " + Utf8(Edited.Mask) + " at 1,2, " + RouteName + " to " +
                                         std::to_string(C) + "," + std::to_string(Row);
                Grid->FocusCell(1, 2);
                Pump();
                Drive->Key(VK_F2);
                ASSERT_TRUE(Grid->EditMode()) << Case;
                Take(R, C, Row);
                // The pointer leaves an edit where the user types.
                const bool Stays = R == Route::PointerFollowing;
                EXPECT_EQ(Grid->Col(), Stays ? 1 : C) << Case;
                EXPECT_EQ(Grid->Row(), Stays ? 2 : Row) << Case;
                EXPECT_EQ(StrandedEditors(), "") << Case;
                // Whatever edit runs now ends: the keys reach the current cell's editor.
                Drive->Key(VK_RETURN);
                for (int i = 0; i < 3 && Grid->EditMode(); ++i)
                    Drive->Key(VK_ESCAPE);
                EXPECT_EQ(StrandedEditors(), "") << Case << ", then Return";
                EXPECT_EQ(ChangedCells(), "") << Case << ", then Return";
            }
}

} // namespace
