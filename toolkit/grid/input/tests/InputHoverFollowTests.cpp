// The current cell following the pointer with the hover buttons: one move to
// the cell under the pointer that never scrolls the grid (partly shown last
// row and column too) and keeps the changing events' refusals; no following
// while a button is held (a drag keeps its range) or while an edit runs (the
// buttons stay within the pointer's reach).

#include "InputTestSupport.h"
#include "grid/HoverButtons.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Window.h"

#include <random>
#include <string>
#include <vector>

using namespace winapi;

namespace {

class HoverFollowTest : public GridFormTest<TTestInput> {
protected:
    void SetUp() override {
        GridFormTest<TTestInput>::SetUp();
        Show();
        // Nine columns and fourteen rows in a smaller client: the last shown
        // row and column are cut by its edges.
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(9);
        Grid->SetRowCount(14);
        HB = Grid->HoverButtons();
        HB->SetEnabled(true);
        HB->SetRows(hrAll);
        HB->SetColumn(2);
        HB->SetPosition(hbRightFromColumnLeft);
        static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add())->SetWidth(20);
        Pump();
        Grid->SetFocus();
        Pump();
    }
    THeadlessBackend& Mouse() { return static_cast<THeadlessBackend&>(Backend()); }
    void MoveTo(TPoint Client) {
        const TPoint P = Grid->ClientToScreen(Client);
        Mouse().MoveMouse(P.X, P.Y);
        Pump();
    }
    TPoint Centre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    THoverButtons* HB = nullptr;
};

// A seeded walk of the pointer over every pixel kind of the client (cell
// edges, partly shown cells at the right and bottom), the application
// refusing one row: after each move the grid shows what it showed, the
// current cell is the one under the pointer (as a plain model has it: rows
// onto normal rows, columns onto normal columns, nothing on a refused move),
// and the row-changing event heard of each row change once.
TEST_F(HoverFollowTest, TheCurrentCellIsTheOneUnderThePointerAndTheGridNeverScrolls) {
    std::vector<std::pair<Integer, Integer>> Asked;
    Grid->OnRowChanging = [&](TObject*, Integer OldRow, Integer NewRow, bool& Allow) {
        Asked.push_back({OldRow, NewRow});
        Allow = NewRow != 4;
    };
    std::mt19937 Random(812);
    TPoint Model(Grid->Col(), Grid->Row());
    const Integer Top = Grid->TopRow(), Left = Grid->LeftCol();
    for (Integer Step = 0; Step < 300; ++Step) {
        // Half the steps creep by a pixel, as a hand does.
        const TPoint At = Step % 2 ? TPoint(Integer(Random() % Grid->ClientWidth()), Integer(Random() % Grid->ClientHeight()))
                                   : TPoint(Grid->ClientWidth() - 1 - Integer(Random() % 3),
                                            Grid->ClientHeight() - 1 - Integer(Random() % 3));
        Integer C = -1, R = -1;
        Grid->MouseToCell(At.X, At.Y, C, R);
        SCOPED_TRACE("step " + std::to_string(Step) + " at " + std::to_string(At.X) + "," + std::to_string(At.Y) +
                     " over " + std::to_string(C) + "," + std::to_string(R));
        Asked.clear();
        MoveTo(At);
        if (C < 0 || R < 0) continue;
        const TPoint Want(C >= Grid->FixedCols() ? C : Model.X, R >= Grid->FixedRows() ? R : Model.Y);
        if (Want.Y != Model.Y) {
            ASSERT_EQ(Asked, (std::vector<std::pair<Integer, Integer>>{{Model.Y, Want.Y}}));
            if (Want.Y != 4) Model = Want;
        } else {
            ASSERT_EQ(Asked, (std::vector<std::pair<Integer, Integer>>{}));
            Model = Want;
        }
        ASSERT_EQ(Grid->TopRow(), Top);
        ASSERT_EQ(Grid->LeftCol(), Left);
        ASSERT_EQ(TPoint(Grid->Col(), Grid->Row()), Model);
    }
}

// A press dragged over other cells selects the range from the pressed cell
// to the one where it ends, with no editor opened on the way.
TEST_F(HoverFollowTest, ADragWithAButtonHeldKeepsItsRangeAndOpensNoEditor) {
    TGridOptions O = Grid->Options();
    O.Include(goRangeSelect);
    O.Include(goEditing);
    Grid->SetOptions(O);
    MoveTo(Centre(1, 2));
    Mouse().PressButton();
    Pump();
    // The press itself edits the cell the pointer made current (a press on
    // the current cell edits); the drag after it changes nothing of that.
    const bool EditingAtPress = Grid->EditMode();
    MoveTo(Centre(2, 3));
    MoveTo(Centre(3, 5));
    Mouse().ReleaseButton();
    Pump();
    const TGridRect S = Grid->Selection();
    EXPECT_EQ(std::vector<Integer>({S.Left, S.Top, S.Right, S.Bottom}), std::vector<Integer>({1, 2, 3, 5}));
    EXPECT_EQ(Grid->EditMode(), EditingAtPress);
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(3, 5));
}

// While a cell is edited the pointer on its way to the hover buttons over
// another cell of the row leaves the edit where it is: the buttons stay and
// take the click; for the text editor and a list editor alike.
TEST_F(HoverFollowTest, TheHoverButtonsStayWithinReachWhileACellIsEdited) {
    TGridOptions O = Grid->Options();
    O.Include(goEditing);
    Grid->SetOptions(O);
    std::vector<Integer> Clicked;
    Grid->OnHoverButtonClick = [&](TObject*, Integer ARow, THoverButtonsCollectionItem*) { Clicked.push_back(ARow); };
    for (const TEditorType Kind : {edNormal, edComboList}) {
        SCOPED_TRACE(int(Kind));
        Grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& K) { K = Kind; };
        Clicked.clear();
        MoveTo(Centre(1, 3));
        ASSERT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(1, 3));
        Mouse().TypeKey(VK_F2);
        Pump();
        ASSERT_TRUE(Grid->EditMode());
        MoveTo(Centre(3, 3));
        MoveTo(Centre(2, 3));
        EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(1, 3));
        EXPECT_TRUE(Grid->EditMode());
        TForm* F = Grid->HoverButtonForm();
        ASSERT_NE(F, nullptr);
        ASSERT_TRUE(IsWindowVisible(F->Handle()));
        const TRect R = F->BoundsRect();
        Mouse().Click((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        Pump();
        EXPECT_EQ(Clicked, std::vector<Integer>{3});
        Mouse().TypeKey(VK_ESCAPE);
        Pump();
        Mouse().TypeKey(VK_ESCAPE);
        Pump();
    }
}

} // namespace
