// An editor control of its own over its cell, followed through a chain of
// row-height changes (the program's SetRowHeights and DefaultRowHeight, the
// user's drag of the row's border; down to a few pixels and back up), stands
// after each step exactly where a fresh edit of the cell at that height puts
// it: an editor's own minimum height, which keeps it from following a
// shrink, never makes it grow past its cell later. And it paints at every
// step without an error.
//
// An edit opened afresh on the same grid after each step, in the row below
// and then again in the edited row, stands where it stands on a new grid:
// an editor the grid keeps from one edit to the next starts from its cell,
// never from the size its last edit left it at.

#include "EditorOverCellSupport.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace winapi;

namespace editor_place_after_height_chains {

using namespace editor_over_cell;

// One step of a chain as it was seen: the height of the edited row and the
// editor's insets then.
struct TSeen {
    std::string Step;
    Integer Height;
    TRect Insets;
};

// What the chains check after each step besides the editor that followed it.
enum class TAfterStep { Nothing, FreshEdits };

class EditorPlaceAfterHeightChainsTest : public EditorOverCellTest {
protected:
    // Opens the cell as the fixture does, keeping what the application
    // raises from then on.
    bool Open(TEditorType Kind, bool AlwaysShown, Integer RowHeight) {
        Raised.clear();
        Application->OnException = [this](TObject*, Exception* E) { Raised.push_back(Utf8(E->Message())); };
        return EditorOverCellTest::Open(Kind, AlwaysShown, RowHeight);
    }

    // Paints the grid and its editor now; what painting raised, joined.
    std::string PaintFailures() {
        try {
            Grid->Invalidate();
            Grid->Repaint();
            Drive->Pump();
        } catch (const Exception& E) {
            Raised.push_back(Utf8(E.Message()));
        }
        std::string All;
        for (const std::string& M : Raised)
            All += "[" + M + "]";
        Raised.clear();
        return All;
    }

    // The user drags the bottom border of the edited row in the fixed column
    // until the row is To pixels high.
    void DragRowTo(Integer To) {
        const TRect Rc = Grid->CellRect(0, EditRow);
        const TPoint From = Grid->ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, Rc.Bottom));
        const Integer By = To - Grid->RowHeights(EditRow);
        THeadlessBackend& In = Drive->Backend();
        In.MoveMouse(From.X, From.Y);
        In.PressButton();
        Drive->Pump();
        In.MoveMouse(From.X, From.Y + By / 2);
        Drive->Pump();
        In.MoveMouse(From.X, From.Y + By);
        Drive->Pump();
        In.ReleaseButton();
        Drive->Pump();
    }

    // Ends the edit where it is and opens one in the cell of the edit column
    // in Row, as the fixture opens its cell; false when none shows there.
    bool EditAfresh(Integer Row) {
        Grid->FocusCell(EditCol, Row);
        Drive->Pump();
        if (!Grid->EditMode()) Drive->Key(VK_F2);
        TWinControl* E = Grid->EditCtrl();
        return Grid->EditMode() && E && E->Visible() && Grid->Row() == Row;
    }

    // The editor's distances from the four sides of its cell in Row.
    TRect InsetsIn(Integer Row) {
        const TRect Rc = Grid->CellRect(EditCol, Row);
        const TRect B = Grid->EditCtrl()->BoundsRect();
        return TRect(B.Left - Rc.Left, B.Top - Rc.Top, Rc.Right - B.Right, Rc.Bottom - B.Bottom);
    }

    int RunChains(TAfterStep After, unsigned FirstSeed);

    std::vector<std::string> Raised;
};

// The chains of every kind with an editor of its own, on demand and always
// shown; answers how many ran.
int EditorPlaceAfterHeightChainsTest::RunChains(TAfterStep After, unsigned FirstSeed) {
    constexpr int Steps = 10;
    int Chains = 0;
    for (Integer K = Integer(edNormal); K <= Integer(edMaskEditBtn); ++K) {
        const TEditorType Kind = TEditorType(K);
        // Its editor comes from a library above this one.
        if (Kind == edKelGridDropDown) continue;
        const std::string Name = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Kind));
        for (const bool AlwaysShown : {false, true}) {
            const unsigned Seed = FirstSeed + unsigned(K * 2 + AlwaysShown);
            const std::string Case = Name + (AlwaysShown ? " (goAlwaysShowEditor)" : " (on demand)") +
                                     ", seed " + std::to_string(Seed);
            std::mt19937 Random(Seed);
            const auto NextHeight = [&Random] {
                // Half the steps make the row a few pixels high.
                return std::uniform_int_distribution<int>(0, 1)(Random)
                           ? Integer(std::uniform_int_distribution<int>(1, 4)(Random))
                           : Integer(std::uniform_int_distribution<int>(5, 60)(Random));
            };
            TearDown();
            SetUp();
            if (!Open(Kind, AlwaysShown, 24)) break; // no control of its own over the cell
            ++Chains;
            std::vector<TSeen> Seen;
            std::string Chain;
            for (int S = 0; S < Steps; ++S) {
                const Integer To = NextHeight();
                const int How = std::uniform_int_distribution<int>(0, 2)(Random);
                TWinControl* const Editor = Grid->EditCtrl();
                if (How == 0) {
                    Grid->SetRowHeights(EditRow, To);
                    Chain += " SetRowHeights " + std::to_string(To);
                } else if (How == 1) {
                    Grid->SetDefaultRowHeight(To);
                    Chain += " DefaultRowHeight " + std::to_string(To);
                } else {
                    DragRowTo(To);
                    Chain += " drag to " + std::to_string(Grid->RowHeights(EditRow));
                }
                Drive->Pump();
                if (!Grid->EditMode() || !Grid->EditCtrl()) {
                    // A press on the fixed column may end the edit, as a
                    // click beside the editor does; nothing else here does.
                    EXPECT_EQ(How, 2) << Case << ":" << Chain << ": the edit ended";
                    EXPECT_FALSE(Editor && Editor->Visible()) << Case << ":" << Chain << ": an editor stays";
                    break;
                }
                EXPECT_EQ(PaintFailures(), "") << Case << ":" << Chain;
                Seen.push_back({Chain, Grid->RowHeights(EditRow), Insets()});
                if (After != TAfterStep::FreshEdits) continue;
                // The next row's cell edited, then this one's again.
                bool Opened = true;
                for (const Integer Row : {EditRow + 1, EditRow}) {
                    const std::string Step = Chain + ", a fresh edit in row " + std::to_string(Row);
                    Opened = Opened && EditAfresh(Row);
                    if (!Opened) {
                        ADD_FAILURE() << Case << ":" << Step << ": no editor opens";
                        break;
                    }
                    Seen.push_back({Step, Grid->RowHeights(Row), InsetsIn(Row)});
                }
                if (!Opened) break;
            }
            // A fresh edit on a new grid at each height the chain passed.
            std::map<Integer, std::string> Fresh;
            for (const TSeen& Each : Seen) {
                if (Fresh.count(Each.Height)) continue;
                TearDown();
                SetUp();
                if (!Open(Kind, AlwaysShown, Each.Height)) {
                    ADD_FAILURE() << Case << ": no editor opens at " << Each.Height;
                    Fresh[Each.Height] = "none";
                    continue;
                }
                Fresh[Each.Height] = Text(Insets());
                EXPECT_EQ(PaintFailures(), "") << Case << ": opened at " << Each.Height;
            }
            for (const TSeen& Each : Seen)
                EXPECT_EQ(Text(Each.Insets), Fresh[Each.Height])
                    << Case << ":" << Each.Step << " (the row " << Each.Height << " px)";
        }
    }
    return Chains;
}

TEST_F(EditorPlaceAfterHeightChainsTest, AfterEveryHeightChangeTheEditorStandsWhereAFreshEditPutsIt) {
    // The spin, date, edit-button, combo and drop-down families at least.
    EXPECT_GE(RunChains(TAfterStep::Nothing, 0), 20 * 2);
}

TEST_F(EditorPlaceAfterHeightChainsTest, AfterEveryHeightChangeAFreshEditStartsFromItsCell) {
    EXPECT_GE(RunChains(TAfterStep::FreshEdits, 1000), 20 * 2);
}

// Whatever size an editor is given, down to nothing, it paints without an
// error: one without a client area paints nothing.
TEST_F(EditorPlaceAfterHeightChainsTest, EveryEditorPaintsAtAnySizeWithoutAnError) {
    const std::pair<Integer, Integer> Sizes[] = {{0, 0}, {1, 1}, {120, 0}, {0, 20}, {120, 4}};
    int Painted = 0;
    for (Integer K = Integer(edNormal); K <= Integer(edMaskEditBtn); ++K) {
        const TEditorType Kind = TEditorType(K);
        if (Kind == edKelGridDropDown) continue;
        const std::string Name = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Kind));
        TearDown();
        SetUp();
        if (!Open(Kind, false, 24)) continue;
        for (const auto& [W, H] : Sizes) {
            TWinControl* Editor = Grid->EditCtrl();
            ASSERT_NE(Editor, nullptr) << Name;
            Editor->SetBounds(Editor->Left(), Editor->Top(), W, H);
            EXPECT_EQ(PaintFailures(), "") << Name << " " << W << "x" << H;
            ++Painted;
        }
    }
    EXPECT_GE(Painted, 20 * int(std::size(Sizes)));
}

} // namespace editor_place_after_height_chains
