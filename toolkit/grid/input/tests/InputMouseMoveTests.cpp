// The pointer's movement: the drag of a pressed selection, anchor events
// of rich cells, the hint of a cell the pointer left, the sizing hint,
// enhanced column and row moves, the cell scroll bar under the pointer and
// the left column held by a row-selecting drag.

#include "InputTestSupport.h"
#include "grid/FloatingFooter.h"
#include "grid/HTMLHintWindow.h"
#include "grid/HeaderDragButton.h"
#include "grid/HoverButtons.h"
#include "gridbase/KelCheckBox.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// Shows a 500 by 300 grid of 5 columns and 6 rows for each test. Its tests reach the grid in two
// ways: Send performs a mouse message on the grid directly and leaves the system pointer where it
// is, while tests about a resting or leaving pointer drive the headless backend in screen
// coordinates and then call Pump to have the queued input handled.
class MouseMoveTest : public GridFormTest<TTestInput> {
protected:
    void SetUp() override {
        GridFormTest<TTestInput>::SetUp();
        Show();
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(6);
        Pump();
    }
    // Takes client coordinates and returns after the grid has handled the message, so no Pump is
    // needed. A move carries no button flag even in the middle of a drag: that a button is down
    // has to come from what the grid kept of the earlier WM_LBUTTONDOWN, so a drag test must send
    // the press first.
    void Send(UINT Msg, TPoint P) { Grid->Perform(Msg, Msg == WM_MOUSEMOVE ? WPARAM(0) : WPARAM(MK_LBUTTON), MAKELPARAM(P.X, P.Y)); }
    // Client coordinates, worked out from where the cell stands now. Scrolling or resizing makes
    // an earlier result stale, so ask again after either.
    TPoint Centre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
};

// Cuts each UTF-16 unit down to one char, which keeps ASCII text only. That is enough for the
// captions, anchors and messages compared here; other text needs Utf8.
std::string Narrow(const String& S) {
    return std::string(S.begin(), S.end());
}

// The exit of the old anchor must come before the enter of the new one, and a move within one
// anchor must fire nothing, so the whole log is compared in order instead of counting events.
TEST_F(MouseMoveTest, AnchorsFireEnterAndExitInTurn) {
    // Wide enough to hold both anchors and the text between them on one line, as the test aims at
    // the second by its distance from the cell's left edge.
    Grid->SetColWidths(1, 240);
    Grid->SetCells(1, 2, u"<a href=\"first\">one</a> and <a href=\"second\">two</a>");
    Grid->SetCells(2, 2, u"plain");
    std::vector<std::string> Log;
    // The row comes before the column in this event, whereas the log writes column then row: cell
    // (1, 2) is logged as "1,2".
    Grid->OnAnchorEnter = [&](TObject*, Integer ARow, Integer ACol, const String& A) {
        Log.push_back("enter " + Narrow(A) + " " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid->OnAnchorExit = [&](TObject*, Integer, Integer, const String& A) { Log.push_back("exit " + Narrow(A)); };
    const TRect R = Grid->CellRect(1, 2);
    const Integer Mid = (R.Top + R.Bottom) / 2;
    // TextWidth measures with the canvas's current font, so the canvas must carry the grid's font
    // before the second anchor's place is worked out.
    Grid->Canvas()->Font()->Assign(Grid->Font());
    // The visible text before the second anchor is "one and ", without the tags. Its width plus a
    // margin of 2 gives the start of "two", and 4 more pixels put the pointer inside the word.
    const Integer Second = R.Left + 2 + Grid->Canvas()->TextWidth(u"one and ") + 4;
    Send(WM_MOUSEMOVE, TPoint(R.Left + 5, Mid));
    Send(WM_MOUSEMOVE, TPoint(R.Left + 7, Mid)); // the same anchor: nothing new
    Send(WM_MOUSEMOVE, TPoint(Second, Mid));
    // Leaving for a cell without anchors gives an exit with no enter after it, which is why the
    // log ends on "exit second".
    Send(WM_MOUSEMOVE, Centre(2, 2));
    EXPECT_EQ(Log, (std::vector<std::string>{"enter first 1,2", "exit first", "enter second 1,2", "exit second"}));
    EXPECT_EQ(Grid->LastAnchor(), u"");
}

TEST_F(MouseMoveTest, AnotherCellCancelsTheCellsHint) {
    Grid->OnGridHint = [](TObject*, Integer, Integer, String& Hint) { Hint = u"h"; };
    THintInfo Info;
    Info.CursorPos = Centre(1, 1);
    // Performing CM_HINTSHOW directly makes the grid note the hint's cell without waiting for a
    // hint timer or needing the system pointer over the cell.
    Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
    ASSERT_EQ(Grid->LastHintCell(), TPoint(1, 1));
    // Three pixels beside the centre is still cell (1, 1), so the noted cell must survive the
    // move; only a move into another cell drops it.
    Send(WM_MOUSEMOVE, TPoint(Centre(1, 1).X + 3, Centre(1, 1).Y));
    EXPECT_EQ(Grid->LastHintCell(), TPoint(1, 1));
    Send(WM_MOUSEMOVE, Centre(2, 1));
    // (-2, -2) stands for no hint cell. It can't be mistaken for a real cell, as column and row
    // indexes start at 0.
    EXPECT_EQ(Grid->LastHintCell(), TPoint(-2, -2));
}

// Each case drags one border, reads the hint during the drag and the new size after the release.
// With a column 64 wide, the case of 15 gives the caption "cw=<b>79</b>" and a width of 79; the
// case of -10 gives 54 in both places.
TEST_F(MouseMoveTest, SizingShowsTheNewSizeInBold) {
    struct Case {
        bool Columns;
        Integer Delta;
    };
    for (const Case C : {Case{true, 15}, Case{true, -10}, Case{false, 7}}) {
        TGridOptions Opts = Grid->Options();
        Opts.Include(goColSizing);
        Opts.Include(goRowSizing);
        Grid->SetOptions(Opts);
        Grid->SetHintShowSizing(true);
        const TRect R = C.Columns ? Grid->CellRect(2, 0) : Grid->CellRect(0, 2);
        // On the border after column 2 in the header, or after row 2 in the fixed column.
        const TPoint Press = C.Columns ? TPoint(R.Right, (R.Top + R.Bottom) / 2) : TPoint((R.Left + R.Right) / 2, R.Bottom);
        // Only the coordinate across the border changes, so the size must change by exactly Delta.
        const TPoint To = C.Columns ? TPoint(Press.X + C.Delta, Press.Y) : TPoint(Press.X, Press.Y + C.Delta);
        const Integer Before = C.Columns ? Grid->ColWidths(2) : Grid->RowHeights(2);
        Send(WM_LBUTTONDOWN, Press);
        // The press alone must enter the sizing state. If it missed the border, the move would do
        // something else and the checks below would fail for a misleading reason.
        ASSERT_EQ(Grid->GridState(), C.Columns ? gsColSizing : gsRowSizing);
        Send(WM_MOUSEMOVE, To);
        const std::string Want = std::string(C.Columns ? "cw=<b>" : "rh=<b>") + std::to_string(Before + C.Delta) + "</b>";
        ASSERT_NE(Grid->SizingHintWindow(), nullptr);
        EXPECT_EQ(Narrow(Grid->SizingHintWindow()->Caption()), Want);
        EXPECT_TRUE(IsWindowVisible(Grid->SizingHintWindow()->Handle()));
        // At the sized cell's left top.
        const TRect Cell = C.Columns ? Grid->CellRect(2, 0) : Grid->CellRect(0, 2);
        // The cell's rectangle is read again after the move, but sizing shifts only its right or
        // bottom edge, so the top left corner serves as a fixed place for the hint.
        EXPECT_EQ(Grid->SizingHintWindow()->BoundsRect().TopLeft(), Grid->ClientToScreen(Cell.TopLeft()));
        Send(WM_LBUTTONUP, To);
        EXPECT_EQ(C.Columns ? Grid->ColWidths(2) : Grid->RowHeights(2), Before + C.Delta);
        // The release destroys the hint's window handle but keeps the object, which is why this
        // asks HandleAllocated and not for a null pointer.
        EXPECT_FALSE(Grid->SizingHintWindow()->HandleAllocated());
        if (C.Columns)
            Grid->SetColWidths(2, Before);
        else
            Grid->SetRowHeights(2, Before);
    }
    // Without HintShowSizing no hint shows.
    Grid->SetHintShowSizing(false);
    // The hint object of the cases above outlives their drags. With it freed, the null check after
    // the next drag tells that this drag made no new one.
    Free(Grid->SizingHintWindow());
    const TRect R = Grid->CellRect(2, 0);
    Send(WM_LBUTTONDOWN, TPoint(R.Right, R.Top + 3));
    Send(WM_MOUSEMOVE, TPoint(R.Right + 5, R.Top + 3));
    EXPECT_EQ(Grid->SizingHintWindow(), nullptr);
    Send(WM_LBUTTONUP, TPoint(R.Right + 5, R.Top + 3));
}

// Records the drags the movement starts; refuses them unless told.
class TDragGrid : public TTestInput {
public:
    using TTestInput::TTestInput;
    // One entry for each request to start a drag, with the column in X and the row in Y, whether
    // or not it was accepted.
    std::vector<TPoint> Drags;
    // The answer OleDragStart gives. False lets the movement go on as a selection.
    bool Accept = false;
    // Takes the place of a real drag and returns at once, so the test keeps control of the pointer
    // after the movement has asked for one.
    bool OleDragStart(Integer ACol, Integer ARow) override {
        Drags.push_back(TPoint(ACol, ARow));
        return Accept;
    }
};

// The same layout as MouseMoveTest but on a TDragGrid, with presses and moves made through the
// backend so that they pass through the input queue like a user's.
class DragStartTest : public GridFormTest<TDragGrid> {
protected:
    void SetUp() override {
        GridFormTest<TDragGrid>::SetUp();
        Show();
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(6);
        Pump();
    }
    // The cast is unchecked, so these tests need the headless backend to be the active one.
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    // Screen coordinates, as the backend places its pointer on the screen and knows nothing of the
    // grid's client area.
    TPoint ScreenCentre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
};

// The threshold holds for each axis and in both directions: 3 pixels right or up ask for no drag,
// while 4 pixels right, down or left do. An accepted drag leaves the grid in gsNormal, a refused
// one turns into selecting.
TEST_F(DragStartTest, APressedSelectionDragsAfterMoreThanThreePixels) {
    struct Case {
        const char* Name;
        TPoint Pressed;
        TPoint Delta;
        bool Source;
        bool Accept;
        // Whether OleDragStart is expected to be asked, not whether it agrees: the refused case
        // has Accept false and Drag true.
        bool Drag;
        // Compared only when Source is set; the value in the row without a drag source is not
        // looked at.
        TGridState After;
    };
    const Case Cases[] = {
        {"3 right", {2, 2}, {3, 0}, true, false, false, gsNormal},
        {"3 up", {2, 2}, {0, -3}, true, false, false, gsNormal},
        {"4 right, accepted", {2, 2}, {4, 0}, true, true, true, gsNormal},
        {"4 down, refused: selecting", {2, 2}, {0, 4}, true, false, true, gsSelecting},
        {"4 left", {2, 2}, {-4, 0}, true, true, true, gsNormal},
        {"no drag source", {2, 2}, {10, 0}, false, true, false, gsNormal},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->DragDropSettings()->SetOleDropSource(C.Source);
        // Surrounds the pressed cell (2, 2), so that the press falls on a selected cell, which is
        // what can be dragged. It is set anew for each case because a refused drag goes on
        // selecting and changes it.
        Grid->SetSelection(TGridRect{1, 1, 3, 3});
        Grid->Accept = C.Accept;
        Grid->Drags.clear();
        const TPoint At = ScreenCentre(C.Pressed.X, C.Pressed.Y);
        // PressButton takes no position and presses where the pointer stands, so the pointer must
        // be brought there first.
        Input().MoveMouse(At.X, At.Y);
        Input().PressButton();
        Pump();
        Input().MoveMouse(At.X + C.Delta.X, At.Y + C.Delta.Y);
        Pump();
        // Checked after the first movement only, and against the pressed cell, not the one under
        // the pointer.
        EXPECT_EQ(Grid->Drags, C.Drag ? std::vector<TPoint>{C.Pressed} : std::vector<TPoint>{});
        if (C.Source) {
            EXPECT_EQ(Grid->GridState(), C.After);
        }
        // One press starts one drag at most.
        Input().MoveMouse(At.X + 2 * C.Delta.X, At.Y + 2 * C.Delta.Y);
        Pump();
        // An upper bound and not C.Drag's count: doubling the delta takes the "3 right" case to 6
        // pixels, past the threshold, so a drag may start only now. What must not happen is a
        // second request from the same press.
        EXPECT_LE(Grid->Drags.size(), 1u);
        Input().ReleaseButton();
        // The next press is no double click.
        Tick(2);
    }
}


// Two buttons of 30 make a form 60 wide, whose left edge depends on the position alone. For a cell
// at screen x 200 and 64 wide, the four cases give 140, 200, 204 and 264.
TEST_F(MouseMoveTest, HoverButtonsStandAtTheConfiguredColumnByPosition) {
    THoverButtons* HB = Grid->HoverButtons();
    HB->SetEnabled(true);
    HB->SetRows(hrAll);
    HB->SetColumn(2);
    for (Integer i = 0; i < 2; ++i) {
        auto* Item = static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add());
        Item->SetWidth(30);
        Item->SetCaption(u"b" + IntToStr(i));
    }
    const TRect Cell = Grid->CellRect(2, 3);
    const TPoint L = Grid->ClientToScreen(Cell.TopLeft());
    const Integer R = L.X + Cell.Width();
    struct Case {
        THoverButtonPosition Position;
        Integer Left;
    };
    for (const Case C : {Case{hbLeftFromColumnLeft, L.X - 60}, Case{hbRightFromColumnLeft, L.X},
                         Case{hbLeftFromColumnRight, R - 60}, Case{hbRightFromColumnRight, R}}) {
        SCOPED_TRACE(Integer(C.Position));
        HB->SetPosition(C.Position);
        // The pointer is in column 4 while the buttons belong to column 2: the row comes from the
        // pointer, the column from the configuration.
        Send(WM_MOUSEMOVE, Centre(4, 3));
        TForm* F = Grid->HoverButtonForm();
        ASSERT_NE(F, nullptr);
        EXPECT_TRUE(IsWindowVisible(F->Handle()));
        EXPECT_EQ(F->BoundsRect(), TRect(C.Left, L.Y, C.Left + 60, L.Y + 22));
        EXPECT_EQ(Grid->HoverButtonRow(), 3);
    }
    // Refused by OnHoverButtonsShow: hidden.
    Grid->OnHoverButtonsShow = [](TObject*, Integer, Integer, bool& Allow) { Allow = false; };
    // Goes to another row than the cases above, so the buttons would have to be shown afresh and
    // the handler gets to refuse them. The form still exists then; only its window is hidden.
    Send(WM_MOUSEMOVE, Centre(4, 2));
    EXPECT_FALSE(IsWindowVisible(Grid->HoverButtonForm()->Handle()));
}

// Shown hover buttons and the cell hint serve the cell under a still
// pointer whatever moves the grid or its content under it: the form moved
// or sized by the program or by the desktop, the grid scrolled by the
// program, by keys or by the wheel, the buttons' column scrolled out of view
// (they go) and back (they come back). The current cell, which follows a
// moving pointer, stays where it was (or where a key took it); a key takes
// the hint away, as any key does; the form minimised or hidden takes both
// away.
TEST_F(MouseMoveTest, HoverButtonsFollowTheGridMovedOrScrolledUnderAStillPointer) {
    THoverButtons* HB = Grid->HoverButtons();
    HB->SetEnabled(true);
    HB->SetRows(hrAll);
    HB->SetColumn(2);
    HB->SetPosition(hbRightFromColumnLeft);
    auto* Item = static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add());
    Item->SetWidth(30);
    Grid->SetRowCount(40);
    Grid->SetColCount(30);
    Grid->SetShowHint(true);
    // The hint's text names its cell, which lets the test tell a hint that followed the grid from
    // one left over from the cell that was there before.
    Grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
        Hint = u"Column " + IntToStr(ACol) + u", row " + IntToStr(ARow);
    };
    Application->SetHintHidePause(0);
    auto& Mouse = static_cast<THeadlessBackend&>(Backend());
    // Queues what the desktop would report when it moves or sizes the form, as changes to the
    // present bounds; nothing happens until Pump. Sizing from the top by (0, 50, 0, -50) takes a
    // form at top 100 and height 400 to top 150 and height 350, so its bottom stays at 500.
    const auto DesktopPlace = [&](Integer DX, Integer DY, Integer DW, Integer DH) {
        TInputEvent Input;
        Input.Kind = TInputEvent::TKind::Moved;
        Input.Window = Form->Handle();
        Input.Bounds = Bounds(Form->Left() + DX, Form->Top() + DY, Form->Width() + DW, Form->Height() + DH);
        QueueInput(Input);
    };
    // The held key goes down first and comes up last, so Ctrl+Home arrives with Control down
    // throughout. A Held of 0 means no modifier.
    const auto Key = [&](Integer VirtualKey, Integer Held = 0) {
        if (Held) Mouse.PressKey(Held);
        Mouse.PressKey(VirtualKey);
        Mouse.ReleaseKey(VirtualKey);
        if (Held) Mouse.ReleaseKey(Held);
    };
    // Starting from LeftCol 12, column 2 is scrolled out and its buttons must be gone, so a later
    // pass shows that they came back and not that they never left. A failed ASSERT here returns
    // from the lambda only; the moment itself still runs.
    const auto ColumnAway = [&] {
        Grid->SetLeftCol(12);
        Pump();
        ASSERT_FALSE(IsWindowVisible(Grid->HoverButtonForm()->Handle())) << "shown beside their column";
    };
    struct Moment {
        const char* Name;
        std::function<void()> Change;
        bool Shown; // the buttons; the hint shows while the form does, unless a key took it
        // False for the keys and the wheel, which may take the current cell along with the
        // scrolling.
        bool KeepsCurrent = true;
        // Lets the hint be missing afterwards, as a key takes it away. A hint that does show must
        // still name the right cell.
        bool ByKey = false;
        // Preparation that runs before the current cell is noted, so its own effects are not held
        // against KeepsCurrent.
        std::function<void()> Before = nullptr;
    };
    const Moment Moments[] = {
        {"the form moved", [&] { Form->SetBounds(Form->Left() + 70, Form->Top() + 45, Form->Width(), Form->Height()); },
         true},
        {"the form moved up", [&] { Form->SetBounds(Form->Left() + 10, Form->Top() - 30, Form->Width(), Form->Height()); },
         true},
        {"the desktop moved the form", [&] { DesktopPlace(-20, -40, 0, 0); }, true},
        {"the desktop sized the form from its top", [&] { DesktopPlace(0, 50, 0, -50); }, true},
        {"the grid moved in the form", [&] { Grid->SetBounds(0, 30, 500, 270); }, true},
        {"the grid scrolled a row", [&] { Grid->SetTopRow(Grid->TopRow() + 1); }, true},
        {"the grid scrolled its row away", [&] { Grid->SetTopRow(20); }, true},
        {"PageDown", [&] { Key(VK_NEXT); }, true, false, true},
        {"Down past the last row shown",
         [&] {
             // Puts the current cell on the last row shown in full, so that the Down that follows
             // has to scroll. With top row 1 and 12 rows visible, that is row 12.
             Grid->FocusCell(4, Grid->TopRow() + Grid->VisibleRowCount() - 1);
             Pump();
             Key(VK_DOWN);
         },
         true, false, true},
        {"the wheel", [&] { Mouse.Wheel(-120); }, true, false},
        {"their column scrolled away", [&] { Grid->SetLeftCol(12); }, false},
        {"their column scrolled back by the program", [&] { Grid->SetLeftCol(1); }, true, true, false, ColumnAway},
        {"their column scrolled back by Ctrl+Home", [&] { Key(VK_HOME, VK_CONTROL); }, true, false, true, ColumnAway},
        {"their column scrolled back by Home", [&] { Key(VK_HOME); }, true, false, true, ColumnAway},
        {"the form minimised", [&] { Form->SetWindowState(wsMinimized); }, false},
        {"the form hidden", [&] { Form->Hide(); }, false},
    };
    for (const Moment& M : Moments) {
        SCOPED_TRACE(M.Name);
        // Undoes whatever the previous moment did: the form may be an icon, moved or sized, and
        // the grid scrolled. The form is shown and made normal before its bounds are set, and the
        // grid is scrolled back before Centre is asked for cell (4, 3).
        Form->Show();
        Form->SetWindowState(wsNormal);
        Form->SetBounds(100, 100, 600, 400);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetTopRow(1);
        Grid->SetLeftCol(1);
        Grid->SetFocus();
        Pump();
        const TPoint Over = Grid->ClientToScreen(Centre(4, 3));
        // The previous moment left the pointer at this very place, so going there directly might
        // be no movement at all. One pixel aside and back makes sure the grid sees the pointer
        // arrive.
        Mouse.MoveMouse(Over.X + 1, Over.Y);
        Mouse.MoveMouse(Over.X, Over.Y);
        Pump();
        Tick(1);
        TForm* F = Grid->HoverButtonForm();
        ASSERT_NE(F, nullptr);
        ASSERT_TRUE(IsWindowVisible(F->Handle()));
        ASSERT_EQ(Grid->HoverButtonRow(), 3);
        ASSERT_NE(Application->HintWindow(), nullptr);
        ASSERT_EQ(Application->HintWindow()->Caption(), u"Column 4, row 3");
        if (M.Before) M.Before();
        // Taken after Before and right ahead of Change, so that only the change under test can
        // make a difference.
        const TPoint Current(Grid->Col(), Grid->Row());
        M.Change();
        Pump();
        TPoint Pointer;
        GetCursorPos(Pointer);
        // The moments are about a still pointer. If one of them moved it, the checks below would
        // prove nothing about content moving beneath it.
        EXPECT_EQ(Pointer, Over) << "the pointer moved";
        if (M.KeepsCurrent) {
            EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), Current);
        }
        // Both calls are needed, as a minimised window still counts as visible to IsWindowVisible.
        const bool FormShows = IsWindowVisible(Form->Handle()) && !IsIconic(Form->Handle());
        if (!FormShows) {
            EXPECT_EQ(Application->HintWindow(), nullptr);
        }
        if (!M.Shown) {
            EXPECT_FALSE(IsWindowVisible(F->Handle()));
            // With the form gone there is nothing left under the pointer to check. With only the
            // buttons' column scrolled away the form still shows, so the hint is checked below.
            if (!FormShows) continue;
        }
        // What should be shown is worked out from the cell that now lies under the pointer, not
        // from cell (4, 3). After scrolling down one row of equal height, for instance, the
        // pointer that was over row 3 is over row 4, and hint and buttons must both say so.
        Integer UnderCol = -1, UnderRow = -1;
        const TPoint Client = Grid->ScreenToClient(Pointer);
        Grid->MouseToCell(Client.X, Client.Y, UnderCol, UnderRow);
        // Row 0 is the header and -1 no row at all. Either would mean that the moment put the grid
        // out from under the pointer, leaving nothing to compare.
        ASSERT_GT(UnderRow, 0) << "the pointer is off the grid's rows";
        ASSERT_GT(UnderCol, 0) << "the pointer is off the grid's columns";
        if (!M.ByKey) {
            ASSERT_NE(Application->HintWindow(), nullptr) << "no hint";
        }
        if (Application->HintWindow()) {
            EXPECT_EQ(Utf8(Application->HintWindow()->Caption()),
                      "Column " + std::to_string(UnderCol) + ", row " + std::to_string(UnderRow));
        }
        if (!M.Shown) continue;
        ASSERT_TRUE(IsWindowVisible(F->Handle()));
        // With hbRightFromColumnLeft the buttons begin at the left edge of their column, so their
        // corner is that of column 2's cell in the pointer's row.
        const TPoint Cell = Grid->ClientToScreen(Grid->CellRect(2, UnderRow).TopLeft());
        TRect Shown;
        GetWindowRect(F->Handle(), Shown);
        EXPECT_EQ(Shown.TopLeft(), Cell);
        EXPECT_EQ(Grid->HoverButtonRow(), UnderRow);
    }
}

// The pointer at rest on a row shows its hover buttons and its cell's hint.
// Whatever takes the pointer from the grid takes both: a move off the
// program's windows, the desktop telling of the pointer on another
// program's window over the grid, the form made an icon (by the program or
// the desktop) or hidden. The desktop reporting the pointer where it was
// while the form is an icon brings neither back; back on the row of the
// form shown again, the pointer brings both, and the next leave takes them.
TEST_F(MouseMoveTest, HoverButtonsAndTheCellHintGoWhenThePointerLeavesTheGridAnyWay) {
    THoverButtons* HB = Grid->HoverButtons();
    HB->SetEnabled(true);
    HB->SetRows(hrAll);
    HB->SetColumn(2);
    HB->SetPosition(hbRightFromColumnLeft);
    HB->SetMoveActiveRow(false);
    static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add())->SetWidth(30);
    Grid->SetShowHint(true);
    Grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
        Hint = u"Column " + IntToStr(ACol) + u", row " + IntToStr(ARow);
    };
    Application->SetHintHidePause(0);
    auto& Mouse = static_cast<THeadlessBackend&>(Backend());
    // Puts raw events into the input queue, for what the backend's pointer calls can't express
    // here: a pointer at a place over the grid that belongs to another program's window, and a
    // form made an icon by the desktop. Handled at the next Pump.
    auto Desktop = [](TInputEvent::TKind Kind, HWND Window, TPoint Point = {}, bool Elsewhere = false) {
        TInputEvent Input;
        Input.Kind = Kind;
        Input.Window = Window;
        Input.Point = Point;
        Input.Elsewhere = Elsewhere;
        QueueInput(Input);
    };
    using K = TInputEvent::TKind;
    // Taken once for all ways, as none of them sets the form's bounds and the form comes back to
    // the same place.
    const TPoint Over = Grid->ClientToScreen(Centre(4, 3));
    struct TWay {
        const char* Name;
        std::function<void()> Leave;
        // Asks for the extra step in which the pointer moves over the icon's former place. A
        // hidden form doesn't get that step.
        bool Icon;
    };
    const TWay Ways[] = {
        {"a move to the bare desktop", [&] { Mouse.MoveMouse(1500, 900); }, false},
        {"the pointer on another program's window over the grid",
         [&] { Desktop(K::MouseMove, nullptr, Over, true); }, false},
        {"the program makes the form an icon", [&] { Form->SetWindowState(wsMinimized); }, true},
        {"the desktop makes the form an icon", [&] { Desktop(K::Minimized, Form->Handle()); }, true},
        {"the form hidden", [&] { Form->Hide(); }, false},
    };
    // A failed ASSERT leaves only this lambda, not the test, so the steps after it still run; the
    // trace text tells which stage failed.
    auto Shows = [&](const char* When) {
        SCOPED_TRACE(When);
        TForm* F = Grid->HoverButtonForm();
        ASSERT_NE(F, nullptr);
        EXPECT_TRUE(IsWindowVisible(F->Handle()));
        EXPECT_EQ(Grid->HoverButtonRow(), 3);
        ASSERT_NE(Application->HintWindow(), nullptr);
        EXPECT_EQ(Application->HintWindow()->Caption(), u"Column 4, row 3");
        EXPECT_EQ(Grid->LastHintCell(), TPoint(4, 3));
    };
    // Checks all that the grid keeps for the pointer: the buttons' window, the hint window and the
    // noted hint cell. It uses HoverButtonForm without a null check, so it must come after a Shows
    // that found the form.
    auto Gone = [&](const char* When) {
        SCOPED_TRACE(When);
        EXPECT_FALSE(IsWindowVisible(Grid->HoverButtonForm()->Handle()));
        EXPECT_EQ(Application->HintWindow(), nullptr);
        EXPECT_EQ(Grid->LastHintCell(), TPoint(-2, -2));
    };
    // Two different places, so at least one of the moves is a real movement wherever the pointer
    // was. It ends one pixel right of Over, still in cell (4, 3).
    auto RestOnRow3 = [&] {
        Mouse.MoveMouse(Over.X, Over.Y);
        Mouse.MoveMouse(Over.X + 1, Over.Y);
        Pump();
        Tick(1);
    };
    for (const TWay& W : Ways) {
        SCOPED_TRACE(W.Name);
        // Three steps for three ways of leaving: Show undoes the hiding, SetWindowState the
        // program's icon and ShowWindow the desktop's.
        Form->Show();
        Form->SetWindowState(wsNormal);
        ShowWindow(Form->Handle(), SW_RESTORE); // made an icon by the desktop
        Pump();
        RestOnRow3();
        Shows("at rest on row 3");
        W.Leave();
        Pump();
        Gone("left");
        if (W.Icon) {
            // One pixel from where RestOnRow3 left the pointer, so this is a real move at the
            // grid's former place on the screen. With the form an icon, it must not bring the
            // buttons or the hint back.
            Mouse.MoveMouse(Over.X, Over.Y);
            Pump();
            Tick(1);
            Gone("reported where it was while an icon");
        }
        Form->Show();
        Form->SetWindowState(wsNormal);
        ShowWindow(Form->Handle(), SW_RESTORE); // made an icon by the desktop
        Pump();
        RestOnRow3();
        Shows("back on row 3");
        // A second leave in the same round shows that coming back has set the grid up to notice
        // the pointer leaving again, not just once.
        Mouse.MoveMouse(1500, 900);
        Pump();
        Gone("left again");
    }
}

// Hover buttons set over the right of the edited cell go while it is edited;
// however the edit ends, they show again at once where the pointer rests,
// before it moves, with the focus frame or without.
TEST_F(MouseMoveTest, HoverButtonsHiddenByAnEditShowAsItEndsUnderAStillPointer) {
    THoverButtons* HB = Grid->HoverButtons();
    HB->SetEnabled(true);
    HB->SetRows(hrAll);
    HB->SetColumn(3);
    // The button, 30 wide, ends at the left edge of column 3 and so lies over the last 30 pixels
    // of column 2, where the edit will be. In a column 64 wide it would cover 34 onward, and a
    // click at the centre, 32, still reaches the cell.
    HB->SetPosition(hbLeftFromColumnLeft);
    HB->SetMoveActiveRow(false);
    static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add())->SetWidth(30);
    TGridOptions Opts = Grid->Options();
    Opts.Include(goEditing);
    Grid->SetOptions(Opts);
    auto& Desktop = static_cast<THeadlessBackend&>(Backend());
    const auto ClickOn = [&](Integer ACol, Integer ARow) {
        const TPoint P = Grid->ClientToScreen(Centre(ACol, ARow));
        Desktop.Click(P.X, P.Y);
        Pump();
    };
    struct Route {
        const char* Name;
        std::function<void()> End;
    };
    const Route Routes[] = {
        {"Enter", [&] { Desktop.TypeKey(VK_RETURN); }},
        {"Escape", [&] { Desktop.TypeKey(VK_ESCAPE); }},
        {"Tab", [&] { Desktop.TypeKey(VK_TAB); }},
        {"a click beside", [&] { ClickOn(1, 3); }},
    };
    // Every way of ending the edit runs with and without the focus frame, giving eight rounds on
    // the same grid.
    for (bool Framed : {false, true}) {
        Grid->FocusHelper()->SetEnabled(Framed);
        for (const Route& R : Routes) {
            SCOPED_TRACE(std::string(R.Name) + (Framed ? " framed" : ""));
            Grid->SetFocus();
            // The previous route may have left the current cell anywhere, Tab for one. Clicking
            // (1, 1) first makes the click on (2, 3) a change of cell in every round.
            ClickOn(1, 1);
            ClickOn(2, 3);
            TForm* F = Grid->HoverButtonForm();
            ASSERT_NE(F, nullptr);
            ASSERT_TRUE(IsWindowVisible(F->Handle()));
            Desktop.TypeKey(VK_F2);
            Pump();
            ASSERT_TRUE(Grid->EditMode());
            // The buttons must really have gone during the edit, otherwise finding them visible
            // after it would show nothing.
            ASSERT_FALSE(IsWindowVisible(F->Handle()));
            // No movement is added after this. The keys leave the pointer over (2, 3) and the
            // click beside leaves it over (1, 3): both are in row 3, so the same row is expected
            // for every route.
            R.End();
            Pump();
            ASSERT_FALSE(Grid->EditMode());
            EXPECT_TRUE(IsWindowVisible(F->Handle()));
            EXPECT_EQ(Grid->HoverButtonRow(), 3);
        }
    }
}

// A hover button clicked with the mouse reaches OnHoverButtonClick with the
// grid, the row the buttons stand on and the clicked button's item.
TEST_F(MouseMoveTest, AHoverButtonClickedWithTheMouseReportsItsRowAndItem) {
    THoverButtons* HB = Grid->HoverButtons();
    HB->SetEnabled(true);
    HB->SetRows(hrAll);
    HB->SetColumn(2);
    HB->SetPosition(hbRightFromColumnLeft);
    for (Integer i = 0; i < 2; ++i) {
        auto* Item = static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add());
        Item->SetWidth(30);
        Item->SetCaption(u"b" + IntToStr(i));
    }
    struct TClick {
        TObject* Sender;
        Integer Row;
        THoverButtonsCollectionItem* Item;
    };
    std::vector<TClick> Clicks;
    Grid->OnHoverButtonClick = [&](TObject* Sender, Integer ARow, THoverButtonsCollectionItem* Item) {
        Clicks.push_back({Sender, ARow, Item});
    };
    auto& Mouse = static_cast<THeadlessBackend&>(Backend());
    // Row and button both differ between the two clicks, so an event that reported a stale row or
    // always the same item would be caught.
    for (const auto& [Row, Button] : {std::pair{3, 1}, std::pair{4, 0}}) {
        SCOPED_TRACE(Row);
        const TPoint Over = Grid->ClientToScreen(Centre(4, Row));
        Mouse.MoveMouse(Over.X, Over.Y);
        Pump();
        TForm* F = Grid->HoverButtonForm();
        ASSERT_NE(F, nullptr);
        ASSERT_TRUE(IsWindowVisible(F->Handle()));
        ASSERT_EQ(Grid->HoverButtonRow(), Row);
        const TRect R = F->BoundsRect();
        // Aims at the middle of the chosen button: 15 pixels into the form for button 0, and 30 +
        // 15 = 45 for button 1.
        Mouse.Click(R.Left + 30 * Button + 15, (R.Top + R.Bottom) / 2);
        Pump();
    }
    // Checked with ASSERT, as the lines below index both entries. Two also means that each click
    // was reported just once.
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[0].Sender, Grid);
    EXPECT_EQ(Clicks[0].Row, 3);
    EXPECT_EQ(Clicks[0].Item, HB->Buttons()->Items(1));
    EXPECT_EQ(Clicks[1].Row, 4);
    EXPECT_EQ(Clicks[1].Item, HB->Buttons()->Items(0));
}

// With hover buttons on every row and the current cell following them, the
// pointer wandering over every kind of cell (the fixed corner, column and
// header, normal cells, the fixed right column and the footer) raises
// nothing: the current row follows onto normal rows only, the current
// column onto normal columns only (never with whole rows selected), as a
// plain model has it.
TEST_F(MouseMoveTest, TheCurrentCellFollowsTheHoverButtonsOnlyOntoCellsThatCanBeCurrent) {
    THoverButtons* HB = Grid->HoverButtons();
    HB->SetEnabled(true);
    HB->SetRows(hrAll);
    HB->SetColumn(2);
    HB->SetPosition(hbRightFromColumnLeft);
    static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add())->SetWidth(20);
    // The fixed right column and the footer take the last column and the last row away from the
    // normal cells, which is what the trailing count of 1 in the model stands for.
    Grid->SetFixedRightCols(1);
    Grid->SetFixedFooters(1);
    Pump();
    std::vector<std::string> Raised;
    // Collects exceptions that reach the application's handler, so that each step can assert there
    // were none and show their messages if there were.
    Application->OnException = [&](TObject*, Exception* E) { Raised.push_back(Narrow(E->Message())); };
    auto& Mouse = static_cast<THeadlessBackend&>(Backend());
    // The model's rule for one axis. With one fixed column, 5 columns and 1 trailing, the normal
    // ones are 1 to 3; 0 and 4 are not.
    const auto Normal = [](Integer Index, Integer Fixed, Integer Count, Integer Trailing) {
        return Index >= Fixed && Index < Count - Trailing;
    };
    // A fixed seed, and plain remainders of the generator's output, whose sequence the C++
    // standard lays down: a failing step comes back at the same number on every run.
    std::mt19937 Random(81);
    for (const bool RowSelect : {false, true}) {
        TGridOptions O = Grid->Options();
        if (RowSelect) O.Include(goRowSelect);
        else O.Exclude(goRowSelect);
        Grid->SetOptions(O);
        // Starts from the grid's own current cell, since the first walk leaves it somewhere and
        // the option change comes in between.
        TPoint Model(Grid->Col(), Grid->Row());
        for (Integer Step = 0; Step < 80; ++Step) {
            const Integer C = Integer(Random() % 5), R = Integer(Random() % 6);
            SCOPED_TRACE("step " + std::to_string(Step) + " over " + std::to_string(C) + "," + std::to_string(R) +
                         (RowSelect ? ", row select" : ""));
            const TPoint Over = Grid->ClientToScreen(Centre(C, R));
            Mouse.MoveMouse(Over.X, Over.Y);
            Pump();
            // The two axes are decided apart. Over column 0 of row 3 the row becomes current and
            // the column stays; over the header of column 2 the column follows and the row stays.
            if (Normal(R, Grid->FixedRows(), Grid->RowCount(), 1)) Model.Y = R;
            if (!RowSelect && Normal(C, Grid->FixedCols(), Grid->ColCount(), 1)) Model.X = C;
            ASSERT_EQ(Raised, std::vector<std::string>{});
            // The buttons stand on the pointer's row even when that is the header or the footer,
            // which the current cell never enters.
            ASSERT_EQ(Grid->HoverButtonRow(), R);
            ASSERT_TRUE(IsWindowVisible(Grid->HoverButtonForm()->Handle()));
            ASSERT_EQ(TPoint(Grid->Col(), Grid->Row()), Model);
        }
    }
}

TEST_F(MouseMoveTest, FixedColumnSizingNeedsSizeFixedColAndOnColumnSize) {
    TGridOptions Opts = Grid->Options();
    Opts.Include(goColSizing);
    Grid->SetOptions(Opts);
    struct Case {
        bool SizeFixedCol;
        bool Allow;
        bool Possible;
    };
    for (const Case C : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(C.SizeFixedCol) + std::to_string(C.Allow));
        Grid->MouseActions()->PlainSettings().SizeFixedCol = C.SizeFixedCol;
        std::vector<Integer> Asked;
        Grid->OnColumnSize = [&](TObject*, Integer ACol, bool& Allow) {
            Asked.push_back(ACol);
            Allow = C.Allow;
        };
        // Two pixels inside the right edge of the fixed column, and in row 3, not the header: this
        // sizing is offered along the column's border beside the rows.
        Send(WM_MOUSEMOVE, TPoint(Grid->ColWidths(0) - 2, Centre(0, 3).Y));
        EXPECT_EQ(Grid->FixedColSizingPossible(), C.Possible);
        // The event is asked only when SizeFixedCol is on, and just once. It passes 1, although
        // the pointer is in column 0.
        EXPECT_EQ(Asked, C.SizeFixedCol ? std::vector<Integer>{1} : std::vector<Integer>{});
        // Away from the border the possibility must be dropped again, whatever the case allowed,
        // or a press elsewhere would still find it set.
        Send(WM_MOUSEMOVE, Centre(2, 3));
        EXPECT_FALSE(Grid->FixedColSizingPossible());
    }
}

TEST_F(MouseMoveTest, AColumnDraggedOverTheFilterEditRowIsNotMoved) {
    TGridOptions Opts = Grid->Options();
    Opts.Include(goColMoving);
    Grid->SetOptions(Opts);
    for (Integer c = 1; c < 5; ++c) Grid->SetCells(c, 1, u"c" + IntToStr(c));
    // The case with the filter row comes first because it leaves the columns in place. The other
    // really moves column 2 to place 4, giving the order c1, c3, c4, c2, so c3 is then found in
    // column 2.
    for (const bool FilterRow : {true, false}) {
        SCOPED_TRACE(FilterRow);
        Grid->FilterEdit()->SetEnabled(FilterRow);
        std::vector<Integer> Asked;
        Grid->OnColumnMove = [&](TObject*, Integer ACol, bool&) { Asked.push_back(ACol); };
        Send(WM_LBUTTONDOWN, Centre(2, 0));
        ASSERT_EQ(Grid->GridState(), gsColMoving);
        Send(WM_MOUSEMOVE, Centre(4, 0));
        EXPECT_EQ(Grid->GridState(), FilterRow ? gsNormal : gsColMoving);
        // With the filter row the move ends before OnColumnMove is asked; without it the event
        // gets the dragged column, 2, not the one under the pointer.
        EXPECT_EQ(Asked, FilterRow ? std::vector<Integer>{} : std::vector<Integer>{2});
        Send(WM_LBUTTONUP, Centre(4, 0));
        EXPECT_EQ(Grid->Cells(2, 1), FilterRow ? u"c2" : u"c3");
    }
}

// An enhanced move by the header: what follows the pointer, where the
// drop arrows stand and what the release does.
class EnhancedMoveTest : public MouseMoveTest {
protected:
    // Each cell's text names its first place, "c2r3" for column 2 and row 3, so a check can tell
    // where data has gone after a move.
    void SetUp() override {
        MouseMoveTest::SetUp();
        TGridOptions Opts = Grid->Options();
        Opts.Include(goColMoving);
        Opts.Include(goRowMoving);
        Grid->SetOptions(Opts);
        for (Integer c = 0; c < 5; ++c)
            for (Integer r = 0; r < 6; ++r) Grid->SetCells(c, r, u"c" + IntToStr(c) + u"r" + IntToStr(r));
        // Notes each target offered and refuses the one equal to Refused, which the test may
        // change between drags.
        Grid->OnColumnMoving = [this](TObject*, Integer ACol, bool& Allow) {
            Targets.push_back(ACol);
            Allow = ACol != Refused;
        };
        // Rows share the handler, so in a row move Targets holds row numbers.
        Grid->OnRowMoving = Grid->OnColumnMoving;
    }
    // The cursor belongs to the global Screen and would outlast the grid: a test that stops in the
    // middle of a drag must not hand its drag cursor to the next one.
    void TearDown() override {
        Screen->SetCursor(crDefault);
        MouseMoveTest::TearDown();
    }
    // A point inside cell (ACol, ARow), Offset from its top left corner.
    TPoint At(Integer ACol, Integer ARow, TPoint Offset = TPoint(7, 5)) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return TPoint(R.Left + Offset.X, R.Top + Offset.Y);
    }
    TPoint ScreenAt(Integer X, Integer Y) { return Grid->ClientToScreen(TPoint(X, Y)); }
    // Also takes null and a control without a window. HandleAllocated is asked before Handle
    // because in the VCL reading Handle creates the window.
    bool Shown(TWinControl* W) { return W && W->HandleAllocated() && IsWindowVisible(W->Handle()); }
    std::vector<Integer> Targets;
    // Matches no column or row, so by default nothing is refused.
    Integer Refused = -99;
};

// A move goes through press, first move, second move and release. The first move brings up the
// picture or the button, the second adds the arrows, and the release drops the column and clears
// everything away.
TEST_F(EnhancedMoveTest, AColumnMovesWithItsPictureOrButtonArrowsAndCursor) {
    struct Case {
        const char* Name;
        bool ShowCells;
        // Refused is the target OnColumnMoving turns down, -99 for none. When it equals Over, the
        // column must stay at From although arrows and picture were shown.
        Integer From, Over, Refused;
        // The arrows' border at the second move: the left or right edge of column Over.
        bool LeftEdge;
        Integer Moved; // the column the moved data ends in
    };
    const Case Cases[] = {
        {"picture, to the right", true, 2, 4, -99, false, 4},
        {"picture, to the left", true, 3, 1, -99, true, 1},
        {"button, to the right", false, 2, 3, -99, false, 3},
        {"target refused by OnColumnMoving", true, 2, 4, 4, false, 2},
    };
    Integer Started = 0, Ended = 0;
    Grid->OnStartBlockFocus = [&](TObject*) { ++Started; };
    Grid->OnEndBlockFocus = [&](TObject*) { ++Ended; };
    Grid->SetArrowColor(0x123456);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->DragDropSettings()->SetShowCells(C.ShowCells);
        Refused = C.Refused;
        Targets.clear();
        Started = Ended = 0;
        // Row 3 of the dragged column serves as its marker: it is looked for at C.Moved after the
        // release and at C.From once the column is put back.
        const String MovedText = Grid->Cells(C.From, 3);
        const TPoint Press = At(C.From, 0);
        Send(WM_LBUTTONDOWN, Press);
        ASSERT_EQ(Grid->GridState(), gsColMoving);
        // The first move: no target yet, so no arrows.
        const TPoint First = At(C.Over, 0, TPoint(9, 6));
        Send(WM_MOUSEMOVE, First);
        EXPECT_FALSE(Shown(Grid->MoveArrow(arrDown)));
        // What follows the pointer keeps the offset at which the column was gripped. The press was
        // 7 and 5 into the cell and the move goes to 9 and 6, so the corner lies at 2 and 1 from
        // the target cell's own.
        const TPoint Corner = ScreenAt(First.X - 7, First.Y - 5);
        if (C.ShowCells) {
            ASSERT_NE(Grid->MoveForm(), nullptr);
            EXPECT_TRUE(Shown(Grid->MoveForm()));
            EXPECT_EQ(Grid->MoveForm()->BoundsRect().TopLeft(), Corner);
            EXPECT_FALSE(Shown(Grid->MoveButton()));
        } else {
            EXPECT_EQ(Grid->MoveForm(), nullptr);
            THeaderDragButton* B = Grid->MoveButton();
            EXPECT_TRUE(Shown(B));
            EXPECT_TRUE(B->Enabled());
            EXPECT_EQ(B->Caption(), u"c" + IntToStr(C.From) + u"r0");
            EXPECT_EQ(B->BoundsRect(), TRect(Corner.X, Corner.Y, Corner.X + Grid->ColWidths(C.From),
                                             Corner.Y + Grid->RowHeights(0)));
            // The pop-up leaves the keys with the grid.
            EXPECT_TRUE(Grid->Focused());
        }
        // The second move shows the arrows at the first move's target.
        Send(WM_MOUSEMOVE, At(C.Over, 0, TPoint(12, 6)));
        const TRect Target = Grid->CellRect(C.Over, 0);
        // The arrows' windows start 5 pixels left of the border they mark. Dropping to the right
        // marks the target's right edge, dropping to the left its left edge.
        const Integer Edge = (C.LeftEdge ? Target.Left : Target.Right) - 5;
        ASSERT_TRUE(Shown(Grid->MoveArrow(arrDown)));
        ASSERT_TRUE(Shown(Grid->MoveArrow(arrUp)));
        // The down arrow stands above the header, 8 pixels up from its top, and the up arrow
        // starts at its bottom, so the two enclose the border.
        EXPECT_EQ(Grid->MoveArrow(arrDown)->BoundsRect().TopLeft(), ScreenAt(Edge, Target.Top - 8));
        EXPECT_EQ(Grid->MoveArrow(arrUp)->BoundsRect().TopLeft(), ScreenAt(Edge, Target.Bottom));
        EXPECT_EQ(Grid->MoveArrow(arrDown)->Color(), TColor(0x123456));
        // OnColumnMoving is asked on both moves though the target is the same, so a handler must
        // bear repeated questions.
        EXPECT_EQ(Targets, (std::vector<Integer>{C.Over, C.Over}));
        // OnStartBlockFocus fires for each of the two moves while OnEndBlockFocus fires once, at
        // the release. The two are not paired, so a handler mustn't count them against each other.
        EXPECT_EQ(Started, 2);
        EXPECT_EQ(Grid->MoveColumnTarget(), C.Over);
        EXPECT_EQ(Screen->Cursor(), C.Refused == C.Over ? crNoDrop : crDrag);
        // The release drops the column (unless refused) and ends the pictures.
        Send(WM_LBUTTONUP, At(C.Over, 0, TPoint(12, 6)));
        EXPECT_EQ(Grid->Cells(C.Moved, 3), MovedText);
        EXPECT_EQ(Grid->GridState(), gsNormal);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_EQ(Grid->MoveForm(), nullptr);
        EXPECT_FALSE(Shown(Grid->MoveButton()));
        EXPECT_FALSE(Grid->MoveButton()->Enabled());
        EXPECT_FALSE(Shown(Grid->MoveArrow(arrDown)));
        EXPECT_FALSE(Shown(Grid->MoveArrow(arrUp)));
        EXPECT_EQ(Ended, 1);
        // Put the columns back for the next case.
        if (C.Moved != C.From) Grid->MoveColumn(C.Moved, C.From);
        // The next case counts on the first order of the columns, so there is no use going on
        // without it.
        ASSERT_EQ(Grid->Cells(C.From, 3), MovedText);
    }
}

TEST_F(EnhancedMoveTest, ARowMovesWithArrowsBesideTheTargetRow) {
    struct Case {
        const char* Name;
        Integer From, Over;
        bool TopEdge;
    };
    for (const Case C : {Case{"down", 2, 4, false}, Case{"up", 4, 1, true}}) {
        SCOPED_TRACE(C.Name);
        Targets.clear();
        const String MovedText = Grid->Cells(3, C.From);
        Send(WM_LBUTTONDOWN, At(0, C.From));
        ASSERT_EQ(Grid->GridState(), gsRowMoving);
        Send(WM_MOUSEMOVE, At(0, C.Over, TPoint(9, 6)));
        ASSERT_NE(Grid->MoveForm(), nullptr);
        // The grip was 7 and 5 into the cell and the pointer is now at 9 and 6, so the picture's
        // corner is 2 and 1 from the target cell's.
        EXPECT_EQ(Grid->MoveForm()->BoundsRect().TopLeft(), Grid->ClientToScreen(At(0, C.Over, TPoint(2, 1))));
        Send(WM_MOUSEMOVE, At(0, C.Over, TPoint(9, 8)));
        const TRect Row = Grid->CellRect(0, C.Over);
        // As with columns, the arrows mark the edge the row will pass: the bottom when it goes
        // down, the top when it goes up, and their windows start 5 pixels above it.
        const Integer Edge = (C.TopEdge ? Row.Top : Row.Bottom) - 5;
        ASSERT_TRUE(Shown(Grid->MoveArrow(arrLeft)));
        ASSERT_TRUE(Shown(Grid->MoveArrow(arrRight)));
        EXPECT_EQ(Grid->MoveArrow(arrLeft)->BoundsRect().TopLeft(), ScreenAt(Row.Left - 10, Edge));
        // The right arrow begins where the last column ends, not at the grid's border, as the five
        // columns need not fill the grid.
        EXPECT_EQ(Grid->MoveArrow(arrRight)->BoundsRect().TopLeft(), ScreenAt(Grid->CellRect(4, C.Over).Right, Edge));
        EXPECT_EQ(Targets, (std::vector<Integer>{C.Over, C.Over}));
        EXPECT_EQ(Grid->MoveRowTarget(), C.Over);
        Send(WM_LBUTTONUP, At(0, C.Over, TPoint(9, 8)));
        EXPECT_EQ(Grid->Cells(3, C.Over), MovedText);
        EXPECT_FALSE(Shown(Grid->MoveArrow(arrLeft)));
        EXPECT_EQ(Grid->MoveForm(), nullptr);
        // Puts the row back, so the next case and the footer part find each row at its first
        // place.
        Grid->MoveRow(C.Over, C.From);
    }
    // Over the floating footer's row the arrows mark where the drop puts
    // the row: below the last row above the footer.
    Grid->FloatingFooter()->SetVisible(true);
    // The floating footer takes up the grid's last row.
    const Integer Footer = Grid->RowCount() - 1;
    Send(WM_LBUTTONDOWN, At(0, 2));
    Send(WM_MOUSEMOVE, At(0, Footer));
    Send(WM_MOUSEMOVE, At(0, Footer, TPoint(9, 8)));
    // The target is still the footer's row; only the arrows are held back to the bottom of the row
    // above.
    EXPECT_EQ(Grid->MoveRowTarget(), Footer);
    ASSERT_TRUE(Shown(Grid->MoveArrow(arrLeft)));
    EXPECT_EQ(Grid->MoveArrow(arrLeft)->BoundsRect().Top, ScreenAt(0, Grid->CellRect(0, Footer - 1).Bottom - 5).Y);
    // Ends the drag without a drop, so no row has to be moved back.
    Grid->Perform(WM_CANCELMODE, 0, 0);
}

TEST_F(EnhancedMoveTest, ThePointerBeyondAnEdgeScrollsOneColumnAStep) {
    Grid->SetColCount(12);
    // Without columns out of view there would be nothing to scroll, and the steps below would fail
    // without telling why.
    ASSERT_LT(Grid->FixedCols() + Grid->VisibleColCount(), Grid->ColCount());
    Send(WM_LBUTTONDOWN, At(2, 0));
    ASSERT_EQ(Grid->GridState(), gsColMoving);
    const Integer Y = At(2, 0).Y;
    struct Step {
        Integer X;
        Integer LeftCol;
    };
    // The furthest the grid can scroll: with 12 columns and 7 of them visible, 5, when columns 5
    // to 11 fill the view.
    const Integer Last = Grid->ColCount() - Grid->VisibleColCount();
    // From LeftCol 1, two moves beyond the right edge give 2 and 3, a move inside the grid leaves
    // 3, and moves over the fixed column go back to 2 and 1, where a further one changes nothing.
    std::vector<Step> Steps = {{Grid->Width() + 5, 2}, {Grid->Width() + 5, 3}, {200, 3}, {Grid->ColWidths(0) - 3, 2},
                               {Grid->ColWidths(0) - 3, 1}, {Grid->ColWidths(0) - 3, 1}};
    // More moves than there are columns left to scroll, so the last ones check that LeftCol stops
    // at Last.
    for (Integer i = 0; i < 12; ++i) Steps.push_back({Grid->Width() + 5, std::min(2 + i, Last)});
    for (const Step& S : Steps) {
        Send(WM_MOUSEMOVE, TPoint(S.X, Y));
        EXPECT_EQ(Grid->LeftCol(), S.LeftCol) << S.X;
    }
    Send(WM_LBUTTONUP, TPoint(200, Y));
}

TEST_F(EnhancedMoveTest, AMoveRefusedOrCancelledOnTheWayTakesItsPicturesAndCursorAlong) {
    bool Refuse = false;
    Grid->OnColumnMove = [&](TObject*, Integer, bool& Allow) { Allow = !Refuse; };
    struct Case {
        const char* Name;
        std::function<void()> End;
    };
    const Case Cases[] = {
        {"OnColumnMove refuses",
         [&] {
             // Refusal is switched on for this single move, as the moves before it have to be
             // allowed for the pictures to appear, and off again for the next case.
             Refuse = true;
             Send(WM_MOUSEMOVE, At(4, 0, TPoint(20, 5)));
             Refuse = false;
         }},
        {"cancel mode", [&] { Grid->Perform(WM_CANCELMODE, 0, 0); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Send(WM_LBUTTONDOWN, At(2, 0));
        // Two moves are needed, as the arrows appear only from the second.
        Send(WM_MOUSEMOVE, At(3, 0));
        Send(WM_MOUSEMOVE, At(4, 0));
        ASSERT_NE(Grid->MoveForm(), nullptr);
        ASSERT_TRUE(Shown(Grid->MoveArrow(arrUp)));
        ASSERT_EQ(Screen->Cursor(), crDrag);
        C.End();
        EXPECT_EQ(Grid->GridState(), gsNormal);
        EXPECT_EQ(Grid->MoveForm(), nullptr);
        EXPECT_FALSE(Shown(Grid->MoveArrow(arrUp)));
        EXPECT_FALSE(Shown(Grid->MoveArrow(arrDown)));
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // The button comes up after the move has already ended. This late release must not drop
        // the column, which the text in column 2 shows.
        Send(WM_LBUTTONUP, At(4, 0, TPoint(20, 5)));
        EXPECT_EQ(Grid->Cells(2, 3), u"c2r3");
    }
}

TEST_F(MouseMoveTest, TheCellScrollBarStandsOverTheHoveredCellWithMoreThanAPage) {
    Grid->SetRowHeights(2, 60);
    Grid->AddScrollBar(1, 2, false);
    // A page of 20 in a range of 100, so there is something to scroll; the page and the maximum of
    // the control must match these.
    Grid->SetScrollProp(1, 2, TScrollProp{20, 100});
    Grid->SetScrollPosition(1, 2, 30);
    Grid->AddScrollBar(3, 2, false);
    Grid->SetScrollProp(3, 2, TScrollProp{100, 100}); // one page shows it all
    struct Case {
        const char* Name;
        TPoint Cell;
        bool Shown;
    };
    const Case Cases[] = {
        {"a cell with more than a page", {1, 2}, true},
        {"a cell without a bar", {2, 2}, false},
        {"a bar whose page covers the range", {3, 2}, false},
        {"back on the first cell", {1, 2}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Send(WM_MOUSEMOVE, Centre(C.Cell.X, C.Cell.Y));
        // The control is there even when no bar shows, and only its visibility and settings change
        // from cell to cell. Coming back to the first cell therefore has to restore that cell's
        // range, page and position.
        TScrollBar* Bar = Grid->CellScrollBar();
        EXPECT_EQ(Bar->Visible(), C.Shown);
        if (!C.Shown) continue;
        const TRect R = Grid->CellRect(C.Cell.X, C.Cell.Y);
        const Integer Line = Grid->GridLineWidth();
        // The bar is 17 wide and keeps clear of the grid lines. With the cell's right edge at 200
        // and lines of 1, it runs from 182 to 199.
        EXPECT_EQ(Bar->BoundsRect(), TRect(R.Right - 17 - Line, R.Top + Line, R.Right - Line, R.Bottom - Line));
        EXPECT_EQ(TPoint(Grid->ScrollCellCol(), Grid->ScrollCellRow()), C.Cell);
        EXPECT_EQ(Bar->Min(), 0);
        EXPECT_EQ(Bar->Max(), 100);
        EXPECT_EQ(Bar->PageSize(), 20);
        EXPECT_EQ(Bar->Position(), 30);
    }
}

// The left column is kept only when both settings are on. With either one missing, dragging onto
// the cut-off column at the right edge scrolls the grid.
TEST_F(MouseMoveTest, ARowSelectingDragKeepsTheLeftColumnWhenAskedTo) {
    Grid->SetColCount(12);
    struct Case {
        bool Keep, RowSelect;
        bool Kept;
    };
    for (const Case C : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(std::to_string(C.Keep) + std::to_string(C.RowSelect));
        Grid->Navigation()->PlainSettings().KeepHorizScroll = C.Keep;
        TGridOptions Opts = Grid->Options();
        if (C.RowSelect)
            Opts.Include(goRowSelect);
        else
            Opts.Exclude(goRowSelect);
        Grid->SetOptions(Opts);
        // Back to 3 before each case, since the cases that scroll leave another column at the
        // left. The press on column 4 must not scroll yet, which is checked before the move.
        Grid->SetLeftCol(3);
        Send(WM_LBUTTONDOWN, Centre(4, 2));
        ASSERT_EQ(Grid->LeftCol(), 3);
        // The partly shown column at the right edge.
        Send(WM_MOUSEMOVE, TPoint(Grid->ClientWidth() - 2, Centre(4, 3).Y));
        // Compares two truth values: when the column isn't kept, this asks only that the grid
        // scrolled, not how far.
        EXPECT_EQ(Grid->LeftCol() == 3, C.Kept);
        Send(WM_LBUTTONUP, TPoint(Grid->ClientWidth() - 2, Centre(4, 3).Y));
    }
}

TEST_F(MouseMoveTest, TheCellScrollBarHidesWhenTheMouseLeavesIt) {
    Grid->SetRowHeights(2, 60);
    Grid->AddScrollBar(1, 2, false);
    Grid->SetScrollProp(1, 2, TScrollProp{20, 100});
    Send(WM_MOUSEMOVE, Centre(1, 2));
    TScrollBar* Bar = Grid->CellScrollBar();
    // The bar must be showing first, or the check after the leave message would pass without the
    // message having done anything.
    ASSERT_TRUE(Bar->Visible());
    // What the window system tells a control the mouse left (off the grid
    // from the bar, no cell move in between).
    Bar->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Bar->Visible());
}

} // namespace
