// The grid's key-down step on a grid of 100,000 rows: Home and End, hidden
// columns, right to left, wrap-around, fixed right columns, disabled rows,
// row moves with Ctrl, the search footer's swallowed Shift, and the
// disjunct cell selection far below row 65,536.

#include "InputTestSupport.h"

#include "rtl/Convert.h"
#include "rtl/FlagScope.h"
#include "windowing/Input.h"

#include <functional>
#include <memory>

using namespace winapi;

namespace {

// Calls the grid's key-down and key-up handlers directly and checks where the focus, the moved
// rows or the disjunct cell selection end up. TKeyGrid makes the two handlers public; the fixture
// builds a grid of 6 columns and 100,000 rows, and its Press focuses a cell, runs the key-down
// handler and hands back the key as the handler left it. The table test replaces that grid for
// each of its cases, while the other tests work on the fixture's own.
class TKeyGrid : public TTestInput {
public:
    using TTestInput::TTestInput;
    using TZirOvararIzazInput::HandleKeyDown;
    using TZirOvararIzazInput::HandleKeyUp;
};

class GridKeyDownTest : public GridFormTest<TKeyGrid> {
protected:
    // Row indexes run from 0 to 99,999 and so pass 65,535: an index cut to 16 bits would name
    // another row, as 70,000 would turn into 4,464.
    static constexpr Integer Rows = 100000;
    void SetUp() override {
        GridFormTest<TKeyGrid>::SetUp();
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(6);
        Grid->SetRowCount(Rows);
        // Column 1 names the row a text started in, so a test that moves rows can tell by the text
        // which row went where.
        for (Integer r = 1; r <= 10; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
        Show();
    }
    // A key pressed on the cell (ACol, ARow).
    Word Press(Integer ACol, Integer ARow, Word Key, TShiftState Shift = {}) {
        Grid->FocusCell(ACol, ARow);
        // The handler changes the key in place, so it gets a local copy; a swallowed key comes
        // back as 0.
        Word K = Key;
        Grid->HandleKeyDown(K, Shift);
        return K;
    }
};

// A row-changing handler that refuses the asked row and moves on to the
// next row, in the direction of travel, whose column 2 holds a text: the
// application chooses the row, not the key.
void VisitOnlyRowsWithText(TKeyGrid* G) {
    // Rows 4 to 6 stay empty in column 2. Down from row 3 asks for row 4 and must land on 7; Up
    // from row 7 asks for row 6 and must land on 3.
    G->SetCells(2, 3, u"first");
    G->SetCells(2, 7, u"second");
    // The handler outlives this function, so the flag it shares with its own nested calls lives on
    // the heap, kept by the closure.
    auto Busy = std::make_shared<bool>(false);
    G->OnRowChanging = [G, Busy](TObject*, Integer OldRow, Integer NewRow, bool& Allow) {
        // SetRow below may raise this event again. The nested call must leave Allow as it is, or
        // the handler would refuse its own move.
        if (*Busy) return;
        Allow = false;
        const Integer Step = NewRow > OldRow ? 1 : -1;
        // The search starts at the asked row itself and never takes row 0. If it finds no text,
        // the move simply stays refused.
        for (Integer R = NewRow; R >= 1 && R < G->RowCount(); R += Step)
            if (!G->Cells(2, R).empty()) {
                // The flag may be set only while SetRow runs; left on, it would let the next key
                // press through unfiltered.
                const TFlagScope Guard(*Busy, true);
                G->SetRow(R);
                return;
            }
    };
}

TEST_F(GridKeyDownTest, KeyDownTable) {
    struct Case {
        const char* Name;
        // Runs on the new grid before the start cell is focused, so hidden columns, disabled rows
        // and handlers are already in force when the key arrives.
        std::function<void(TKeyGrid*)> Setup;
        Integer Col, Row;
        Word Key;
        TShiftState Shift;
        Integer ExpectCol, ExpectRow;
    };
    const std::vector<Case> Cases = {
        // The platform grid's End and Home take the column to the edge.
        {"End to the last row above the footer with heFirstLastRow",
         [](TKeyGrid* G) {
             G->Navigation()->PlainSettings().HomeEndKey = heFirstLastRow;
             // The footer takes the last row, 99,999, so End stops on 99,998, which is Rows - 2.
             G->SetFixedFooters(1);
         },
         2, 50, VK_END, {}, 5, Rows - 2},
        {"End leaves the last row of the grid to the platform grid",
         [](TKeyGrid* G) { G->Navigation()->PlainSettings().HomeEndKey = heFirstLastRow; }, 2, 50, VK_END, {}, 5, 50},
        {"Home to the first row with heFirstLastRow",
         [](TKeyGrid* G) { G->Navigation()->PlainSettings().HomeEndKey = heFirstLastRow; }, 2, 50, VK_HOME, {}, 1,
         1},
        {"End to the last column with heFirstLastColumn and a hidden last column",
         [](TKeyGrid* G) {
             G->Navigation()->PlainSettings().HomeEndKey = heFirstLastColumn;
             // Width 0 hides column 5, which leaves column 4 as the last one End can reach.
             G->SetColWidths(5, 0);
         },
         2, 50, VK_END, {}, 4, 50},
        {"Right steps over a hidden column", [](TKeyGrid* G) { G->SetColWidths(2, 0); }, 1, 3, VK_RIGHT, {}, 3, 3},
        {"Left goes right, right to left", [](TKeyGrid* G) { G->SetBiDiMode(bdRightToLeft); }, 2, 3, VK_LEFT, {}, 3,
         3},
        {"Right goes left, right to left", [](TKeyGrid* G) { G->SetBiDiMode(bdRightToLeft); }, 2, 3, VK_RIGHT, {}, 1,
         3},
        {"Down steps over a row of no height", [](TKeyGrid* G) { G->SetRowHeights(4, 0); }, 1, 3, VK_DOWN, {}, 1, 5},
        {"snake: Right on the last column goes to the next row",
         [](TKeyGrid* G) { G->Navigation()->PlainSettings().CursorAdvance = caSnake; }, 5, 3, VK_RIGHT, {}, 1, 4},
        {"snake: Right on the last column of the last row stays on it",
         [](TKeyGrid* G) { G->Navigation()->PlainSettings().CursorAdvance = caSnake; }, 5, Rows - 1, VK_RIGHT, {}, 1,
         Rows - 1},
        {"loop: Left on the first column wraps without a row change",
         [](TKeyGrid* G) { G->Navigation()->PlainSettings().CursorAdvance = caLoop; }, 1, 3, VK_LEFT, {}, 5, 3},
        {"loop: Left wraps to the column before the fixed right columns",
         [](TKeyGrid* G) {
             G->Navigation()->PlainSettings().CursorAdvance = caLoop;
             // The fixed right column is column 5, so Left from column 1 wraps round to 4.
             G->SetFixedRightCols(1);
         },
         1, 3, VK_LEFT, {}, 4, 3},
        {"loop: Right before fixed right columns does not wrap",
         [](TKeyGrid* G) {
             G->Navigation()->PlainSettings().CursorAdvance = caLoop;
             // Column 4 is again the last one before the fixed column, but from this side the
             // cursor has to stay where it is.
             G->SetFixedRightCols(1);
         },
         4, 3, VK_RIGHT, {}, 4, 3},
        {"loop: Up on the first row wraps above the footer",
         [](TKeyGrid* G) {
             G->Navigation()->PlainSettings().CursorAdvance = caLoop;
             // Up from row 1 wraps to 99,998, since the footer holds row 99,999; the column stays
             // 2.
             G->SetFixedFooters(1);
         },
         2, 1, VK_UP, {}, 2, Rows - 2},
        {"Down over disabled rows 5 and 6",
         [](TKeyGrid* G) {
             // The enabled flags of single rows are set along with this switch; the next two calls
             // mark the rows to be passed over.
             G->SetUseEnabledRows(true);
             G->SetRowEnabled(5, false);
             G->SetRowEnabled(6, false);
         },
         1, 4, VK_DOWN, {}, 1, 7},
        {"Up over disabled rows 5 and 6",
         [](TKeyGrid* G) {
             G->SetUseEnabledRows(true);
             G->SetRowEnabled(5, false);
             G->SetRowEnabled(6, false);
         },
         1, 7, VK_UP, {}, 1, 4},
        {"Down keeps the row the row-changing handler chose", VisitOnlyRowsWithText, 1, 3, VK_DOWN, {}, 1, 7},
        {"Up keeps the row the row-changing handler chose", VisitOnlyRowsWithText, 1, 7, VK_UP, {}, 1, 3},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Settings, hidden columns and handlers of one case would carry over to the next, so each
        // case gets a new grid. It lacks the row texts that SetUp wrote.
        Free(Grid);
        Grid = Create<TKeyGrid>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(6);
        Grid->SetRowCount(Rows);
        // Comes after the row and column counts, because the set-up functions address columns,
        // rows and footers that must exist by then.
        C.Setup(Grid);
        Press(C.Col, C.Row, C.Key, C.Shift);
        EXPECT_EQ(Grid->Col(), C.ExpectCol);
        EXPECT_EQ(Grid->Row(), C.ExpectRow);
    }
}

TEST_F(GridKeyDownTest, CtrlDownMovesTheSelectedRowsAndTheSelectionFollows) {
    Grid->Navigation()->PlainSettings().CursorMoveRows = true;
    // One row: it moves and the cursor goes with it.
    Press(1, 2, VK_DOWN, TShiftState{ssCtrl});
    EXPECT_EQ(Grid->Row(), 3);
    // Rows 2 and 3 have changed places: the text of the row moved is now in row 3, and the one it
    // displaced went up to row 2.
    EXPECT_EQ(Grid->Cells(1, 3), u"r2");
    EXPECT_EQ(Grid->Cells(1, 2), u"r3");
    // Three rows: the block moves one down, the selection with it.
    Grid->SetSelection(TGridRect{1, 5, 5, 7});
    // Press is not used here, because its FocusCell would set a single cell first and the
    // three-row selection would be lost.
    Word K = VK_DOWN;
    Grid->HandleKeyDown(K, TShiftState{ssCtrl});
    EXPECT_EQ(Grid->Cells(1, 6), u"r5");
    EXPECT_EQ(Grid->Cells(1, 8), u"r7");
    // The row below the block, row 8, jumps over all three rows into the gap at row 5.
    EXPECT_EQ(Grid->Cells(1, 5), u"r8");
    const TGridRect S = Grid->Selection();
    EXPECT_EQ(S.Top, 6);
    EXPECT_EQ(S.Bottom, 8);
    // Ctrl+Up brings it back.
    K = VK_UP;
    // Works on the selection the Ctrl+Down before it left at rows 6 to 8, so the two steps cannot
    // be swapped.
    Grid->HandleKeyDown(K, TShiftState{ssCtrl});
    EXPECT_EQ(Grid->Cells(1, 5), u"r5");
    EXPECT_EQ(Grid->Cells(1, 8), u"r8");
    // On the last row nothing moves.
    Grid->SetCells(1, Rows - 1, u"last");
    Press(1, Rows - 1, VK_DOWN, TShiftState{ssCtrl});
    EXPECT_EQ(Grid->Row(), Rows - 1);
    EXPECT_EQ(Grid->Cells(1, Rows - 1), u"last");
}

TEST_F(GridKeyDownTest, ShiftOnTheLastRowWithTheSearchFooterIsSwallowed) {
    Grid->SearchFooter()->SetVisible(true);
    Pump();
    Integer KeyDowns = 0;
    // A swallowed key must not reach the application's own handler either, which this counter
    // shows.
    Grid->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++KeyDowns; };
    EXPECT_EQ(Press(1, Rows - 1, VK_SHIFT, TShiftState{ssShift}), 0);
    EXPECT_EQ(KeyDowns, 0);
    // One row higher the same key passes through unchanged and the handler runs once.
    EXPECT_EQ(Press(1, Rows - 2, VK_SHIFT, TShiftState{ssShift}), VK_SHIFT);
    EXPECT_EQ(KeyDowns, 1);
    // The handler refers to a local counter, and the grid lives on after this test body, so the
    // handler is taken off first.
    Grid->OnKeyDown = nullptr;
}

TEST_F(GridKeyDownTest, DisjunctCellsFarBelowRow65536StayApart) {
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->FocusCell(2, 70000);
    Word K = VK_SPACE;
    // The cell is selected when Space is released, not when it is pressed, hence the key-up
    // handler.
    Grid->HandleKeyUp(K, TShiftState{ssCtrl});
    // Row 4,464 shares its low 16 bits with row 70,000. The other column lets the checks below
    // tell a real selection at (3, 4464) from a false one at (2, 4464).
    Grid->FocusCell(3, 70000 - 65536);
    K = VK_SPACE;
    Grid->HandleKeyUp(K, TShiftState{ssCtrl});
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    EXPECT_TRUE(Grid->SelectedCells(2, 70000));
    EXPECT_FALSE(Grid->SelectedCells(2, 70000 - 65536));
    EXPECT_TRUE(Grid->SelectedCells(3, 70000 - 65536));
    // Ctrl+Space again takes the cell out; Space alone leaves only the current cell.
    K = VK_SPACE;
    Grid->HandleKeyUp(K, TShiftState{ssCtrl});
    EXPECT_FALSE(Grid->SelectedCells(3, 70000 - 65536));
    Grid->FocusCell(4, 99999);
    K = VK_SPACE;
    Grid->HandleKeyUp(K, TShiftState{});
    EXPECT_EQ(Grid->SelectedCellsCount(), 1);
    EXPECT_TRUE(Grid->SelectedCells(4, 99999));
}

TEST_F(GridKeyDownTest, TheSynchronisedGridFollowsWithoutItsClickHandler) {
    auto* Other = Create<TKeyGrid>(Form);
    Other->SetParent(Form);
    Other->SetColCount(6);
    // Only 20 rows, far fewer than the leading grid; the row to follow to, 6, exists in both.
    Other->SetRowCount(20);
    Integer Clicks = 0;
    Other->OnClick = [&](TObject*) { ++Clicks; };
    Grid->SyncGrid()->SetGrid(Other);
    Grid->SyncGrid()->SetSelectionRow(true);
    Grid->SyncGrid()->SetSelectionColumn(true);
    Press(2, 5, VK_DOWN);
    EXPECT_EQ(Other->Row(), 6);
    EXPECT_EQ(Other->Col(), 2);
    // The other grid has moved to (2, 6), yet following must not look like a click made by the
    // user.
    EXPECT_EQ(Clicks, 0);
    Grid->SyncGrid()->SetGrid(nullptr);
    Other->OnClick = nullptr;
}

} // namespace
