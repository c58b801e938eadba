// The mouse wheel and wheel-button panning, through the grid's window
// messages with the manual clock.

#include "InputTestSupport.h"

#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/Backend.h"
#include "vcl/StdCtrls.h"

#include <functional>

using namespace winapi;

namespace {

// Every test starts with a shown, focused grid of 5 columns and 40 rows, so rows run from 0 to 39.
// The focus matters: without it a notch goes to the parent first.
class WheelTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Grid->SetBounds(0, 0, 400, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(40);
        Show();
        Grid->SetFocus();
        Pump();
    }
    // One notch at a client point (away from the user: Up).
    void Notch(bool Down, Word Keys = 0, TPoint At = TPoint(50, 50)) {
        // WM_MOUSEWHEEL carries its point in screen coordinates, unlike the button messages, so
        // the client point is converted first.
        const TPoint S = Grid->ClientToScreen(At);
        // The low word holds the key flags and the high word the signed turn. A notch down is
        // -120, which the cast to Word keeps as the bit pattern 0xFF88.
        Grid->Perform(WM_MOUSEWHEEL, MAKEWPARAM(Keys, Word(Down ? -WHEEL_DELTA : WHEEL_DELTA)), MAKELPARAM(S.X, S.Y));
        Pump();
    }
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
};

TEST_F(WheelTest, NotchTable) {
    struct Case {
        const char* Name;
        std::function<void(TTestInput*)> Setup;
        Integer StartRow, StartTop;
        bool Down;
        Word Keys;
        Integer Row, Top; // -1: not checked
    };
    // The default step is three rows, so row 5 goes to 8, or to 9 when row 8 has no height. With
    // one footer, row 39 is fixed: 37 + 3 would be 40, so the move ends at 38. Upwards, 2 - 3 ends
    // at row 1, below the fixed row 0. With waScroll the top row takes the step instead: 1 becomes
    // 4, and 2 can only fall to 1.
    const std::vector<Case> Cases = {
        {"three rows a notch", nullptr, 5, 1, true, 0, 8, -1},
        {"up three rows", nullptr, 8, 1, false, 0, 5, -1},
        {"a row of no height is passed", [](TTestInput* G) { G->SetRowHeights(8, 0); }, 5, 1, true, 0, 9, -1},
        {"never into the footer", [](TTestInput* G) { G->SetFixedFooters(1); }, 37, 30, true, 0, 38, -1},
        {"not above the first normal row", nullptr, 2, 1, false, 0, 1, -1},
        {"waScroll moves the view and keeps the row",
         [](TTestInput* G) { G->MouseActions()->PlainSettings().WheelAction = waScroll; }, 5, 1, true, 0, 5, 4},
        {"waScroll shrinks the step at the top",
         [](TTestInput* G) { G->MouseActions()->PlainSettings().WheelAction = waScroll; }, 20, 2, false, 0, 20, 1},
        {"WheelIncrement sets the step",
         [](TTestInput* G) { G->MouseActions()->PlainSettings().WheelIncrement = 5; }, 5, 1, true, 0, 10, -1},
        {"Ctrl zooms instead", nullptr, 5, 1, true, MK_CONTROL, 5, -1},
        {"a handler's Handled stops the grid",
         [](TTestInput* G) {
             G->OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; };
         },
         5, 1, true, 0, 5, -1},
        {"without EnableWheel only the wheel events run",
         [](TTestInput* G) { G->SetEnableWheel(false); }, 5, 1, true, 0, 5, -1},
        {"rows refused to the end: the view moves on by one row",
         [](TTestInput* G) { G->OnSelectCell = [](TObject*, Integer, Integer R, bool& Can) { Can = R < 7; }; }, 5, 1,
         true, 0, 5, 2},
        {"rows refused to the end: the row half-way there is taken",
         [](TTestInput* G) {
             G->MouseActions()->PlainSettings().WheelIncrement = 20;
             // The step of 20 aims at row 25, which is refused like all rows from 24 to the end.
             // Row 22, half-way between 5 and the last row 39, is below 24 and is accepted.
             G->OnSelectCell = [](TObject*, Integer, Integer R, bool& Can) { Can = R < 24; };
         },
         5, 1, true, 0, 22, -1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case gets a new grid, so that handlers, row heights and wheel settings of the case
        // before cannot affect it.
        Free(Grid);
        Grid = Create<TTestInput>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(40);
        Grid->SetFocus();
        Pump();
        // The setup runs before the start cell is focused, so a selection handler also judges the
        // start row; 5 passes both limits used above.
        if (C.Setup) C.Setup(Grid);
        Grid->SetTopRow(C.StartTop);
        Grid->FocusCell(1, C.StartRow);
        Notch(C.Down, C.Keys);
        EXPECT_EQ(Grid->Row(), C.Row);
        if (C.Top >= 0) {
            EXPECT_EQ(Grid->TopRow(), C.Top);
        }
    }
}

// Without the focus the grid offers the notch to its parent first; one the
// parent takes moves nothing in the grid.
TEST_F(WheelTest, AGridWithoutTheFocusOffersTheNotchToItsParent) {
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    // The edit lies to the right of the 400 pixel wide grid, so the notch at (50, 50) is still
    // over the grid while the focus is elsewhere.
    Other->SetBounds(420, 10, 80, 24);
    Other->SetFocus();
    Pump();
    ASSERT_FALSE(Grid->Focused());
    Integer Offered = 0;
    bool Take = true;
    // Counts the offers and answers with the current value of Take, which the test changes between
    // notches.
    Form->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool& Handled) {
        ++Offered;
        Handled = Take;
    };
    Grid->FocusCell(1, 5);
    Notch(true);
    EXPECT_EQ(Offered, 1);
    EXPECT_EQ(Grid->Row(), 5);
    // An offer the parent declines comes back to the grid, which then makes its usual step from 5
    // to 8.
    Take = false;
    Notch(true);
    EXPECT_EQ(Offered, 2);
    EXPECT_EQ(Grid->Row(), 8);
    // With the focus the grid handles the notch itself: the count of offers stays at 2 while the
    // row goes from 8 to 11.
    Grid->SetFocus();
    Pump();
    Notch(true);
    EXPECT_EQ(Offered, 2);
    EXPECT_EQ(Grid->Row(), 11);
}

TEST_F(WheelTest, CtrlNotchZoomsAndTellsIt) {
    Integer Zooms = 0;
    Grid->OnIntelliZoom = [&](TObject*) { ++Zooms; };
    Grid->FocusCell(1, 5);
    Notch(true, MK_CONTROL);
    EXPECT_EQ(Zooms, 1);
    EXPECT_EQ(Grid->Row(), 5);
    // With zooming switched off the same Ctrl notch must not fire the event, so the count stays at
    // 1.
    Grid->SetIntelliZoom(false);
    Notch(true, MK_CONTROL);
    EXPECT_EQ(Zooms, 1);
}

TEST_F(WheelTest, MouseOverOutsideTheGridDoesNothing) {
    Grid->MouseActions()->PlainSettings().WheelActive = waMouseOver;
    Grid->FocusCell(1, 5);
    // The grid ends at x = 400, so a point at 450 is outside it and the notch is ignored although
    // the grid has the focus.
    Notch(true, 0, TPoint(450, 50));
    EXPECT_EQ(Grid->Row(), 5);
    Notch(true, 0, TPoint(50, 50));
    EXPECT_EQ(Grid->Row(), 8);
}

TEST_F(WheelTest, PanningFollowsTheMouseOnItsOwnTimerOnly) {
    Grid->SetIntelliPan(ipBoth);
    Grid->FocusCell(2, 10);
    // The press point is the origin of the pan: directions are measured from here. An offset of 4
    // right and 5 up still counts as rest, while 20 pixels on an axis moves along that axis.
    const TPoint Press(100, 100);
    Grid->Perform(WM_MBUTTONDOWN, 0, MAKELPARAM(Press.X, Press.Y));
    ASSERT_TRUE(Grid->WheelPanning());
    struct Case {
        const char* Name;
        TPoint Mouse;
        // DCol and DRow are the cell steps expected from one advance of the clock, starting at
        // column 2, row 10.
        Integer Cursor, DCol, DRow;
    } Cases[] = {
        {"inside the dead zone", {104, 95}, 8000, 0, 0},
        {"down", {100, 120}, 8001, 0, 1},
        {"left", {80, 100}, 8002, -1, 0},
        {"right", {120, 100}, 8003, 1, 0},
        {"up", {100, 80}, 8004, 0, -1},
        {"up-right", {120, 80}, 8005, 1, -1},
        {"up-left", {80, 80}, 8006, -1, -1},
        {"down-right", {120, 120}, 8007, 1, 1},
        {"down-left", {80, 120}, 8008, -1, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Returns to the start cell, since the case before may have moved it.
        Grid->FocusCell(2, 10);
        const TPoint S = Grid->ClientToScreen(C.Mouse);
        Input().MoveMouse(S.X, S.Y);
        // Another timer of the window does not move anything.
        Grid->Perform(WM_TIMER, 5, 0);
        EXPECT_EQ(Grid->Col(), 2);
        EXPECT_EQ(Grid->Row(), 10);
        // Only now may the pan act. Ten milliseconds give a single step, so a diagonal such as
        // (120, 80) ends at column 3, row 9.
        Clock->Advance(10);
        Pump();
        EXPECT_EQ(Grid->PanCursorId(), C.Cursor);
        EXPECT_EQ(Grid->Col(), 2 + C.DCol);
        EXPECT_EQ(Grid->Row(), 10 + C.DRow);
    }
    // A key ends panning; the timer then moves nothing.
    Grid->Perform(WM_KEYDOWN, VK_SHIFT, 0);
    EXPECT_FALSE(Grid->WheelPanning());
    Grid->FocusCell(2, 10);
    // The mouse still rests at the last case's point, down and left of the press, so a pan still
    // running would move the row within these 50 milliseconds.
    Clock->Advance(50);
    Pump();
    EXPECT_EQ(Grid->Row(), 10);
}

} // namespace
