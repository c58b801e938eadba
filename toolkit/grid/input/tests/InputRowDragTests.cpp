// Dragging the rows of a disjunct row selection with injected mouse input:
// a press on a selected row fires OnMouseDown and arms a drag of the grid
// that starts past 8 pixels (not from a node row's glyph column); the drop
// reaches the grid under the pointer, whose drag scrolling runs while the
// drag is held at its edge and stops with the drop.

#include "InputTestSupport.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"

#include <string>
#include <vector>

namespace {

// Carries a row drag from one grid to another beside it on the same form. PressCell selects rows 3
// and 6 and presses on a cell, MoveTo takes the pointer to a client point of either grid, and
// Release lets go; all of them pump, so the handlers have run before a test looks. The handlers
// log presses in Downs and drag events in Events, in the order they fire, and the tests compare
// these logs.
class RowDragTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Grid->SetBounds(0, 0, 280, 360);
        Grid->SetColCount(5);
        Grid->SetRowCount(20);
        Grid->AddNode(6, 2);
        Second = Create<TTestInput>(Form);
        Second->SetParent(Form);
        // The first grid ends at 280 and this one starts at 300, so a pointer position belongs to
        // one grid at most.
        Second->SetBounds(300, 0, 280, 360);
        Second->SetColCount(5);
        // More rows than fit in the height, which gives TopRow room to move when the drag scrolls.
        Second->SetRowCount(40);
        Show();
        TMouseActionsSettings& MA = Grid->MouseActions()->PlainSettings();
        MA.DisjunctRowSelect = true;
        MA.DisjunctRowSelectDrag = true;
        MA.PreciseNodeClick = false;
        Grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
            Downs.push_back(TPoint(X, Y));
        };
        Grid->OnEndDrag = [this](TObject*, TObject* Target, Integer X, Integer Y) {
            Events.push_back(std::string("end ") +
                             (Target == Second ? "second"
                              : Target         ? "other"
                                               : "none") +
                             " " + std::to_string(X) + "," + std::to_string(Y));
        };
        // Moves within the grid are checked for their source but not logged, so Events does not
        // depend on how many of them arrive.
        Second->OnDragOver = [this](TObject*, TObject* Source, Integer, Integer, TDragState State, bool&) {
            EXPECT_EQ(Source, Grid);
            if (State == dsDragEnter) Events.push_back("second enter");
            if (State == dsDragLeave) Events.push_back("second leave");
        };
        Second->OnDragDrop = [this](TObject*, TObject* Source, Integer X, Integer Y) {
            EXPECT_EQ(Source, Grid);
            // Starting at -1 keeps a lookup that fills in nothing from being logged as a real
            // cell.
            Integer ACol = -1, ARow = -1;
            Second->MouseToCell(X, Y, ACol, ARow);
            Events.push_back("second drop " + std::to_string(ACol) + "," + std::to_string(ARow));
        };
    }
    // The cast is unchecked, so these tests must run on the headless backend.
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    static TPoint CentreOf(TTestInput* G, Integer ACol, Integer ARow) {
        const TRect R = G->CellRect(ACol, ARow);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    void MoveTo(TControl* Control, TPoint Client) {
        // The backend takes screen positions, while the tests think in the client area of a grid.
        const TPoint P = Control->ClientToScreen(Client);
        Input().MoveMouse(P.X, P.Y);
        Pump();
    }
    // Presses on a cell of the first grid, far in time from the last press.
    void PressCell(Integer ACol, Integer ARow) {
        Tick(2);
        // A press may itself change the selection, as one on the unselected row 4 can, so both
        // rows are selected anew each time.
        Grid->SetRowSelect(3, true);
        Grid->SetRowSelect(6, true);
        Downs.clear();
        MoveTo(Grid, CentreOf(Grid, ACol, ARow));
        Input().PressButton();
        Pump();
    }
    void Release() {
        Input().ReleaseButton();
        Pump();
    }

    TTestInput* Second = nullptr;
    std::vector<TPoint> Downs;
    std::vector<std::string> Events;
};

} // namespace

TEST_F(RowDragTest, APressOnASelectedRowDragsTheGridPastEightPixels) {
    // DX and DY lead away from the pressed point, and the limit holds for each axis alone: 8 right
    // and 8 down is about 11 pixels in a straight line and starts nothing, 9 along one axis does.
    // Armed asks for the OnMouseDown report, Starts for the drag.
    struct TCase {
        const char* Name;
        Integer Col, Row, DX, DY;
        bool Armed, Starts;
    } Cases[] = {
        {"selected row, 9 right", 2, 3, 9, 0, true, true},
        {"selected row, 8 right and down", 2, 3, 8, 8, true, false},
        {"selected row, 9 up", 2, 3, 0, -9, true, true},
        {"node row, column 2", 2, 6, 9, 0, true, true},
        {"row not selected", 2, 4, 20, 0, false, false},
        // Its glyph contracts the node, the rows below stay where they are.
        {"node row, column 0", 0, 6, 20, 0, false, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Events.clear();
        PressCell(C.Col, C.Row);
        EXPECT_FALSE(Grid->Dragging());
        if (C.Armed) {
            EXPECT_EQ(Downs, std::vector<TPoint>{CentreOf(Grid, C.Col, C.Row)});
        }
        const TPoint P = CentreOf(Grid, C.Col, C.Row);
        MoveTo(Grid, TPoint(P.X + C.DX, P.Y + C.DY));
        EXPECT_EQ(Grid->Dragging(), C.Starts);
        Release();
        EXPECT_FALSE(Grid->Dragging());
        // Dropped on the grid itself, which accepts nothing.
        EXPECT_EQ(Events, C.Starts ? std::vector<std::string>{"end none 0,0"} : std::vector<std::string>{});
    }
}

TEST_F(RowDragTest, TheDropReachesTheGridUnderThePointer) {
    PressCell(2, 3);
    // This single jump into the other grid is far past the limit, so it both starts the drag and
    // enters the target.
    MoveTo(Second, CentreOf(Second, 1, 2));
    EXPECT_TRUE(Grid->Dragging());
    MoveTo(Second, CentreOf(Second, 2, 4));
    Release();
    const TPoint At = CentreOf(Second, 2, 4);
    // The target sees the leave before the drop, and the source hears of the end last, with the
    // point in the target's client area.
    EXPECT_EQ(Events,
              (std::vector<std::string>{"second enter", "second leave", "second drop 2,4",
                                        "end second " + std::to_string(At.X) + "," + std::to_string(At.Y)}));
    EXPECT_FALSE(Grid->Dragging());
}

TEST_F(RowDragTest, HeldAtTheEdgeOfAGridTheDragScrollsItUntilTheDrop) {
    TDragScrollOptions* Options = Second->DragScrollOptions();
    Options->SetActive(true);
    Options->Margins()->SetBottomMargin(40);
    Options->Delays()->SetInitialDelay(100);
    Options->Delays()->SetRepeatDelay(100);
    PressCell(2, 3);
    // Five pixels above the bottom edge lies inside the margin of 40, where scrolling is due.
    MoveTo(Second, TPoint(100, Second->ClientHeight() - 5));
    ASSERT_TRUE(Grid->Dragging());
    EXPECT_NE(Second->DragScrollTimer(), nullptr);
    const Integer Top = Second->TopRow();
    Tick(2);
    EXPECT_GT(Second->TopRow(), Top);
    Release();
    EXPECT_EQ(Second->DragScrollTimer(), nullptr);
    // Read after the release, then given twice the ticks that scrolled the grid before, so a timer
    // left running would show.
    const Integer Dropped = Second->TopRow();
    Tick(4);
    EXPECT_EQ(Second->TopRow(), Dropped);
    // Ten characters are just "end second", which leaves the coordinates out of the comparison.
    EXPECT_EQ(Events.back().substr(0, 10), "end second");
}
