// The current cell following the pointer with the hover buttons: one move to
// the cell under the pointer that never scrolls the grid (partly shown last
// row and column too) and keeps the changing events' refusals; no following
// while a button is held (a drag keeps its range) or while an edit runs (the
// buttons stay within the pointer's reach); over every kind of cell and with
// every option that acts on entering one, the pointer never scrolls, edits,
// picks rows or grows a selection.

#include "InputTestSupport.h"
#include "grid/HoverButtons.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Window.h"

#include <algorithm>
#include <functional>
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
    // The press itself may edit the cell the pointer made current (a press
    // on the current cell edits); the drag, moving the current cell away,
    // ends that edit and opens none on the way.
    MoveTo(Centre(2, 3));
    MoveTo(Centre(3, 5));
    Mouse().ReleaseButton();
    Pump();
    const TGridRect S = Grid->Selection();
    EXPECT_EQ(std::vector<Integer>({S.Left, S.Top, S.Right, S.Bottom}), std::vector<Integer>({1, 2, 3, 5}));
    EXPECT_FALSE(Grid->EditMode());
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

// Every kind of cell the pointer passes over, with every option that acts
// on entering a cell, over every way a pointer moves (a step to the next
// cell, a one-pixel creep, a jump, the wheel turned while it rests): a move
// of the pointer alone moves the current cell in one step to the cell under
// it, to the cell standing for a merged area, or not at all; it never
// scrolls the grid, opens an editor, picks a row or grows a selection. The
// keys and the clicks after the walk still do what they do.
TEST_F(HoverFollowTest, APassingPointerNeverScrollsEditsOrPicks) {
    using TSetUp = std::function<void(TTestInput*)>;
    auto Footer = [](TFooterStyle Style) {
        return [Style](TTestInput* G) {
            G->FloatingFooter()->SetFooterStyle(Style);
            G->FloatingFooter()->SetVisible(true);
        };
    };
    const std::pair<const char*, TSetUp> Scenes[] = {
        {"plain, the last row and column partly shown", [](TTestInput*) {}},
        {"merged cell, its base in view", [](TTestInput* G) { G->MergeCells(4, 3, 2, 2); }},
        {"merged cell, its base scrolled out", [](TTestInput* G) { G->MergeCells(2, 3, 1, 6); G->SetTopRow(5); }},
        {"floating footer, fixed last row", Footer(fsFixedLastRow)},
        {"floating footer, column preview", Footer(fsColumnPreview)},
        {"fixed rows and columns at both ends", [](TTestInput* G) { G->SetFixedFooters(2); G->SetFixedRightCols(1); }},
        {"hidden rows and columns", [](TTestInput* G) { G->HideRow(4); G->HideColumn(3); }},
    };
    auto With = [](std::initializer_list<TGridOption> Options) {
        return [Add = std::vector<TGridOption>(Options)](TTestInput* G) {
            TGridOptions O = G->Options();
            for (TGridOption Option : Add) O.Include(Option);
            G->SetOptions(O);
        };
    };
    const std::pair<const char*, TSetUp> Entering[] = {
        {"nothing", [](TTestInput*) {}},
        {"direct edit", [&](TTestInput* G) {
             With({goEditing})(G);
             G->MouseActions()->PlainSettings().DirectEdit = true;
         }},
        {"drop-downs always shown (lists and dates)", [&](TTestInput* G) {
             With({goEditing})(G);
             G->ControlLook()->SetDropDownAlwaysVisible(true);
             G->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) { K = C % 2 ? edComboList : edDateEdit; };
         }},
        {"editor always shown", With({goEditing, goAlwaysShowEditor})},
        {"row select", With({goRowSelect})},
        {"disjunct row select", [&](TTestInput* G) {
             With({goRowSelect})(G);
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
         }},
        {"range select", With({goRangeSelect})},
    };
    const auto Picked = [this] {
        std::vector<Integer> Rows;
        if (Grid->MouseActions()->DisjunctRowSelect())
            for (Integer r = 0; r < Grid->RowCount(); ++r)
                if (Grid->RowSelect(r)) Rows.push_back(r);
        return Rows;
    };
    const auto CtrlClick = [this](Integer ACol, Integer ARow) {
        Mouse().PressKey(VK_CONTROL);
        const TPoint P = Grid->ClientToScreen(Centre(ACol, ARow));
        Mouse().Click(P.X, P.Y);
        Mouse().ReleaseKey(VK_CONTROL);
        Pump();
    };
    // The current cell shows whole enough to be seen: on screen and not
    // under a floating footer.
    const auto Shows = [this](TPoint Cell) {
        const TRect R = Grid->CellRect(Cell.X, Cell.Y);
        if (R.IsEmpty()) return false;
        return !Grid->FloatingFooter()->Visible() ||
               R.Bottom <= Grid->ClientHeight() - Grid->FloatingFooter()->Height() + 2;
    };
    Integer Seed = 0;
    for (const auto& [SceneName, Scene] : Scenes)
        for (const auto& [OptionName, Option] : Entering) {
            SCOPED_TRACE(std::string(SceneName) + "; entering acts with " + OptionName);
            TearDown();
            SetUp();
            Grid->SetRowCount(40);
            Scene(Grid);
            Option(Grid);
            Pump();
            const bool RowSelect = Grid->Options().Contains(goRowSelect);
            const bool Disjunct = Grid->MouseActions()->DisjunctRowSelect();
            if (Disjunct) {
                CtrlClick(6, Grid->TopRow() + 1);
                CtrlClick(6, Grid->TopRow() + 3);
                ASSERT_EQ(Picked(), (std::vector<Integer>{Grid->TopRow() + 1, Grid->TopRow() + 3}));
            }
            std::mt19937 Random(unsigned(8124 + Seed++));
            TPoint At = Centre(6, Grid->TopRow() + 1);
            MoveTo(At);
            Integer Top = Grid->TopRow(), Left = Grid->LeftCol();
            bool Editing = Grid->EditMode();
            std::vector<Integer> Rows = Picked();
            for (Integer Step = 0; Step < 80; ++Step) {
                const unsigned Kind = Random() % 10;
                if (Kind == 0) {
                    // The wheel scrolls (and moves the current cell as it
                    // does): what follows is judged from there.
                    Mouse().Wheel(Random() % 2 ? 120 : -120);
                    Pump();
                    Top = Grid->TopRow();
                    Left = Grid->LeftCol();
                    Editing = Grid->EditMode();
                    Rows = Picked();
                    continue;
                }
                if (Kind <= 3) {
                    At = TPoint(Integer(Random() % Grid->ClientWidth()), Integer(Random() % Grid->ClientHeight()));
                } else if (Kind <= 6) {
                    At.X = std::clamp(At.X + Integer(Random() % 3) - 1, 0, Grid->ClientWidth() - 1);
                    At.Y = std::clamp(At.Y + Integer(Random() % 3) - 1, 0, Grid->ClientHeight() - 1);
                } else {
                    Integer C = -1, R = -1;
                    Grid->MouseToCell(At.X, At.Y, C, R);
                    const Integer Down = Kind == 7 ? 1 : Kind == 8 ? -1 : 0, Right = Kind == 9 ? 1 : 0;
                    const TRect Next = Grid->CellRect(std::max(C + Right, 0), std::max(R + Down, 0));
                    if (!Next.IsEmpty()) At = TPoint((Next.Left + Next.Right) / 2, (Next.Top + Next.Bottom) / 2);
                }
                Integer C = -1, R = -1;
                Grid->MouseToCell(At.X, At.Y, C, R);
                const TPoint Old(Grid->Col(), Grid->Row());
                const TGridRect OldSelection = Grid->Selection();
                SCOPED_TRACE("step " + std::to_string(Step) + " at " + std::to_string(At.X) + "," +
                             std::to_string(At.Y) + " over " + std::to_string(C) + "," + std::to_string(R));
                MoveTo(At);
                ASSERT_EQ(Grid->TopRow(), Top);
                ASSERT_EQ(Grid->LeftCol(), Left);
                ASSERT_EQ(Grid->EditMode(), Editing);
                ASSERT_EQ(Picked(), Rows);
                const TPoint Now(Grid->Col(), Grid->Row());
                const TGridRect S = Grid->Selection();
                ASSERT_EQ(std::vector<Integer>({S.Top, S.Bottom}), std::vector<Integer>({Now.Y, Now.Y}));
                if (!RowSelect) {
                    ASSERT_EQ(std::vector<Integer>({S.Left, S.Right}), std::vector<Integer>({Now.X, Now.X}));
                }
                if (Now == Old) {
                    ASSERT_TRUE(S == OldSelection);
                    continue;
                }
                // A move lands on a normal cell that shows.
                ASSERT_GE(Now.X, Grid->FixedCols());
                ASSERT_LE(Now.X, Grid->ColCount() - 1 - Grid->FixedRightCols());
                ASSERT_GE(Now.Y, Grid->FixedRows());
                ASSERT_LE(Now.Y, Grid->RowCount() - 1 - Grid->FixedFooters());
                ASSERT_TRUE(Shows(Now));
                // It is the cell under the pointer (its column kept with row
                // select or over a fixed column, its row over a fixed row),
                // or the cell standing for the merged area there.
                ASSERT_GE(C, 0);
                const bool ColNormal = C >= Grid->FixedCols() && C <= Grid->ColCount() - 1 - Grid->FixedRightCols();
                const bool RowNormal = R >= Grid->FixedRows() && R <= Grid->RowCount() - 1 - Grid->FixedFooters();
                const TPoint Target(ColNormal && !RowSelect ? C : Old.X, RowNormal ? R : Old.Y);
                if (!(Now == Target)) {
                    ASSERT_EQ(Now, Grid->ShownBaseCell(Target.X, Target.Y));
                }
            }
            // The keys and the clicks still choose cells as they did.
            Grid->SetEditorMode(false);
            Grid->SetTopRow(3);
            Grid->SetCol(6);
            Grid->SetRow(5);
            Pump();
            Integer C = -1, R = -1;
            TPoint Cursor;
            GetCursorPos(Cursor);
            const TPoint Resting = Grid->ScreenToClient(Cursor);
            Grid->MouseToCell(Resting.X, Resting.Y, C, R);
            const Integer Before = Grid->Row();
            Mouse().TypeKey(VK_DOWN);
            Pump();
            EXPECT_EQ(Grid->Row(), Before + 1) << "Down with the pointer resting over " << C << "," << R;
            if (Disjunct) {
                const std::vector<Integer> Had = Picked();
                CtrlClick(6, 9);
                std::vector<Integer> Want = Had;
                if (std::find(Want.begin(), Want.end(), 9) == Want.end()) Want.push_back(9);
                std::sort(Want.begin(), Want.end());
                EXPECT_EQ(Picked(), Want) << "a Ctrl+click picks its row, the others stay";
            }
            if (Grid->MouseActions()->Settings().DirectEdit) {
                const TPoint P = Grid->ClientToScreen(Centre(6, 9));
                Mouse().Click(P.X, P.Y);
                Pump();
                EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(6, 9));
                EXPECT_TRUE(Grid->EditMode()) << "a click edits with direct edit";
            }
        }
}

} // namespace
