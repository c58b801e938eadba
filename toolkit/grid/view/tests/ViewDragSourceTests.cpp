// The grid as the source of a drag: the picture of the dragged cells (or
// the move button of a dragged column) that follows the cursor through the
// drop source's queries, and goes when the drag ends.

#include "ViewTestSupport.h"

#include "grid/HeaderDragButton.h"
#include "rtl/Convert.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/Window.h"

using namespace winapi;

namespace {

// Gives the grid a known geometry from which picture sizes and rows in view can be worked out, and
// keeps the headless backend at hand to script mouse and keyboard.
class DragSourceTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The leading :: is needed because the field of the same name hides the function. The cast
        // is unchecked: these tests must run on the headless backend.
        Backend = static_cast<THeadlessBackend*>(&::Backend());
        Grid->SetBounds(0, 0, 280, 150);
        // Scroll bars would take space from the 150 pixels that decide which rows are in view.
        Grid->SetScrollBars(ssNone);
        Grid->SetColCount(4);
        Grid->SetRowCount(30);
        Grid->SetDefaultRowHeight(20);
        for (Integer c = 0; c < 4; ++c) Grid->SetColWidths(c, 60);
        for (Integer c = 0; c < 4; ++c) Grid->SetCells(c, 0, String(1, Char(u'A' + c)));
        Show();
    }
    // The size of the screen area from the top left of one cell to the
    // bottom right of another, both edges included.
    TSize CellsSize(Integer Left, Integer Top, Integer Right, Integer Bottom) {
        const TRect First = Grid->CellRect(Left, Top), Last = Grid->CellRect(Right, Bottom);
        return TSize{Last.Right - First.Left + 1, Last.Bottom - First.Top + 1};
    }
    // Pumping handles the messages of the move before the test goes on.
    void PutCursor(Integer X, Integer Y) {
        SetCursorPos(X, Y);
        Pump();
    }
    // The screen point a little inside the form, below the grid.
    TPoint Outside() { return Form->ClientToScreen(TPoint(20, 250)); }
    TDragDropSettings* D() { return Grid->DragDropSettings(); }

    THeadlessBackend* Backend = nullptr;
};

TEST_F(DragSourceTest, ThePictureShowsTheDraggedCellsAtTheCursor) {
    // Each case sets the options, makes a picture and compares its window with the area in
    // Pictured. A selection of rows 4 to 20 is cut to 4 to 6, because row 7 no longer fits
    // entirely. A column drag leaves the selection aside: with column 1 selected and column 2
    // dragged, the picture shows column 2 from its header down to row 6.
    struct Case {
        const char* Name;
        bool ShowCells, ColumnDragDrop, ColumnPicker;
        TGridRect Selection;
        Integer ACol, ARow;
        bool ColumnDrag;
        // The cells the picture shows (Left > Right: no picture).
        TGridRect Pictured;
    };
    // Rows 1 .. 6 are in view (row 0 is fixed; 150 pixels of 20-pixel rows).
    const Case Cases[] = {
        {"selection", true, false, false, {1, 2, 2, 3}, 1, 2, false, {1, 2, 2, 3}},
        {"selection cut to the rows in view", true, false, false, {1, 4, 3, 20}, 2, 4, false, {1, 4, 3, 6}},
        {"column over the rows in view", true, true, false, {1, 1, 1, 1}, 2, 0, true, {2, 0, 2, 6}},
        {"column picker: the header cell", true, true, true, {1, 1, 1, 1}, 2, 0, true, {2, 0, 2, 0}},
        {"no cells shown", false, false, false, {1, 2, 2, 3}, 1, 2, false, {1, 0, 0, 0}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        D()->SetShowCells(C.ShowCells);
        D()->SetOleColumnDragDrop(C.ColumnDragDrop);
        D()->SetOleColumnPicker(C.ColumnPicker);
        Grid->SetSelection(C.Selection);
        const TPoint Cursor = Outside();
        PutCursor(Cursor.X, Cursor.Y);

        Grid->OleDragShowImage(C.ACol, C.ARow, C.ColumnDrag);
        // The selection is back once the picture is made.
        EXPECT_EQ(Grid->Selection(), C.Selection);
        TForm* Picture = Grid->OleMoveForm();
        // With cells not shown, a drag that is not a column drag gets neither a picture nor the
        // move button, so there is nothing to end in this case.
        if (C.Pictured.Left > C.Pictured.Right) {
            EXPECT_EQ(Picture, nullptr);
            EXPECT_FALSE(Grid->MoveButton()->Visible());
            continue;
        }
        ASSERT_NE(Picture, nullptr);
        const TSize Size = CellsSize(C.Pictured.Left, C.Pictured.Top, C.Pictured.Right, C.Pictured.Bottom);
        TRect Shown;
        ASSERT_TRUE(GetWindowRect(Picture->Handle(), Shown));
        // The picture is first placed with its corner exactly at the cursor; the distance of 4
        // pixels comes in when the drop source's queries move it.
        EXPECT_EQ(Shown, TRect(Cursor.X, Cursor.Y, Cursor.X + Size.cx, Cursor.Y + Size.cy));
        EXPECT_TRUE(IsWindowVisible(Picture->Handle()));
        EXPECT_TRUE(GetWindowLongPtr(Picture->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        // The picture lies above other windows but must not become the active one.
        EXPECT_NE(GetActiveWindow(), Picture->Handle());
        // Ending the drag frees the picture, so the next case starts without one.
        Grid->OleDragEnded();
        EXPECT_EQ(Grid->OleMoveForm(), nullptr);
    }
}

TEST_F(DragSourceTest, AColumnDragWithoutCellsShowsTheMoveButton) {
    D()->SetShowCells(false);
    D()->SetOleColumnDragDrop(true);
    // The width of 75 and the height of 26 differ from the fixture's 60 and 20, so the button's
    // size must come from the dragged column and the header row.
    Grid->SetColWidths(2, 75);
    Grid->SetRowHeights(0, 26);
    const TPoint Cursor = Outside();
    PutCursor(Cursor.X, Cursor.Y);
    // The focus is set first to show that the appearing button does not take it from the grid.
    Grid->SetFocus();
    Grid->OleDragShowImage(2, 0, true);
    THeaderDragButton* Button = Grid->MoveButton();
    EXPECT_TRUE(Button->Visible());
    EXPECT_TRUE(IsWindowVisible(Button->Handle()));
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Button->Caption(), u"C");
    EXPECT_EQ(Button->BoundsRect(), TRect(Cursor.X, Cursor.Y, Cursor.X + 75, Cursor.Y + 26));
    EXPECT_EQ(Grid->OleMoveForm(), nullptr);
}

TEST_F(DragSourceTest, AColumnDragTakesItsMoveButtonAlongWhenItEnds) {
    D()->SetShowCells(false);
    D()->SetOleColumnDragDrop(true);
    for (const bool Escape : {true, false}) {
        SCOPED_TRACE(Escape ? "escape" : "released over no target");
        const TPoint Press = Outside();
        Backend->MoveMouse(Press.X, Press.Y);
        Backend->PressButton();
        Pump();
        // From here on nothing is pumped: the move and the Escape or release stay queued for
        // OleDragStart, which runs the drag and returns when it is over.
        Backend->MoveMouse(Press.X + 20, Press.Y + 5);
        if (Escape)
            Backend->PressKey(VK_ESCAPE);
        else
            Backend->ReleaseButton();
        // The result is true for the cancelled drag as well as for the one released over no
        // target, so it does not tell whether anything was dropped.
        EXPECT_TRUE(Grid->OleDragStart(2, 0));
        EXPECT_FALSE(Grid->MoveButton()->Visible());
        EXPECT_FALSE(IsWindowVisible(Grid->MoveButton()->Handle()));
        // Escape ended the drag with the key and the button still down; both are let go so that
        // the next turn starts from a neutral state.
        if (Escape) {
            Backend->ReleaseKey(VK_ESCAPE);
            Backend->ReleaseButton();
        }
        Pump();
    }
}

TEST_F(DragSourceTest, RightToLeftThePictureStandsByTheWidthOfColumnZeroLessItsOwn) {
    Grid->SetBiDiMode(bdRightToLeft);
    // Column 0 gets a width unlike the other columns' 60, so that its share in the position can be
    // recognised.
    Grid->SetColWidths(0, 90);
    Grid->SetSelection(TGridRect{1, 2, 2, 2});
    const TPoint Cursor = Outside();
    PutCursor(Cursor.X, Cursor.Y);
    Grid->OleDragShowImage(1, 2, false);
    ASSERT_NE(Grid->OleMoveForm(), nullptr);
    const Integer W = Grid->OleMoveForm()->Width();
    // With column 0 at 90, a picture 120 pixels wide would stand 30 pixels left of the cursor.
    EXPECT_EQ(Grid->OleMoveForm()->Left(), Cursor.X + 90 - W);
    EXPECT_EQ(Grid->OleMoveForm()->Top(), Cursor.Y);
}

TEST_F(DragSourceTest, TheDropSourcesQueriesMoveThePictureOrTheButtonAfterTheCursor) {
    struct Case {
        const char* Name;
        bool ShowCells;
        // Feedback (true) or a continue query with the button held (false).
        bool Feedback;
    };
    const Case Cases[] = {
        {"picture, feedback", true, true},
        {"picture, continue query", true, false},
        {"button, feedback", false, true},
        {"button, continue query", false, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        D()->SetShowCells(C.ShowCells);
        D()->SetOleColumnDragDrop(true);
        const TPoint Start = Outside();
        PutCursor(Start.X, Start.Y);
        Grid->OleDragShowImage(1, 0, true);
        TGridDropSource Source(Grid);
        // Two steps are taken so that the picture or button is seen to follow again and again, not
        // just once.
        for (const TPoint Step : {TPoint(Start.X + 30, Start.Y - 40), TPoint(Start.X + 170, Start.Y - 90)}) {
            PutCursor(Step.X, Step.Y);
            if (C.Feedback)
                Source.GiveFeedback(DROPEFFECT_MOVE);
            else
                EXPECT_EQ(Source.QueryContinueDrag(false, MK_LBUTTON), S_OK);
            if (C.ShowCells) {
                ASSERT_NE(Grid->OleMoveForm(), nullptr);
                // The picture keeps 4 pixels right of and below the cursor, so it does not lie
                // under the cursor's own point.
                EXPECT_EQ(Grid->OleMoveForm()->Left(), Step.X + 4);
                EXPECT_EQ(Grid->OleMoveForm()->Top(), Step.Y + 4);
            } else {
                const TRect B = Grid->MoveButton()->BoundsRect();
                // Once moved, the button has its bottom left corner at the cursor, whereas it
                // first appears with its top left corner there. Its width stays that of the
                // column.
                EXPECT_EQ(B.Left, Step.X);
                EXPECT_EQ(B.Bottom, Step.Y);
                EXPECT_EQ(B.Width(), 60);
            }
        }
        // An Escape query ends the drag and frees the picture; the button is hidden directly, so
        // that the next case starts with neither.
        Source.QueryContinueDrag(true, MK_LBUTTON);
        Grid->MoveButton()->SetVisible(false);
    }
}

TEST_F(DragSourceTest, TheEndOfTheDragFreesThePicture) {
    // In the escape case the button is still held, so the cancel comes from Escape alone. A
    // KeyState of 0 means the left button is up, which asks for the drop.
    struct Case {
        const char* Name;
        bool Escape;
        DWORD KeyState;
        HRESULT Result;
    };
    const Case Cases[] = {
        {"escape", true, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"button released", false, 0, DRAGDROP_S_DROP},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetSelection(TGridRect{1, 1, 2, 2});
        Grid->OleDragShowImage(1, 1, false);
        ASSERT_NE(Grid->OleMoveForm(), nullptr);
        // The handle is kept because the form is gone after the drag; with it IsWindow can tell
        // that the window itself was destroyed, not just the grid's pointer cleared.
        const HWND Picture = Grid->OleMoveForm()->Handle();
        TGridDropSource Source(Grid);
        // While the button is held and Escape is not pressed, the query lets the drag go on and
        // the picture stays.
        EXPECT_EQ(Source.QueryContinueDrag(false, MK_LBUTTON), S_OK);
        EXPECT_NE(Grid->OleMoveForm(), nullptr);
        EXPECT_EQ(Source.QueryContinueDrag(C.Escape, C.KeyState), C.Result);
        EXPECT_EQ(Grid->OleMoveForm(), nullptr);
        EXPECT_FALSE(IsWindow(Picture));
    }
}

// A whole drag from the grid to another grid on the same form, ended by a
// drop, a refused drop, Escape or an event that raised: the picture follows
// the cursor over the other grid and is gone when the drag is over.
TEST_F(DragSourceTest, ADragOfTheSelectionCarriesThePictureUntilItEnds) {
    auto* Other = Create<TTestGrid>(Form);
    Other->SetParent(Form);
    Other->SetBounds(300, 0, 280, 150);
    Other->SetColCount(4);
    Other->SetRowCount(6);
    Other->DragDropSettings()->SetOleDropTarget(true);
    Other->Navigation()->PlainSettings().AllowClipboardAlways = true;
    // The cells travel as text, so the other grid's OnOleDrop is asked.
    Grid->Navigation()->PlainSettings().AllowFmtClipboard = false;
    Pump();
    // OLE finds a target by its window's registration, so without it the drag would never reach
    // the other grid.
    ASSERT_TRUE(Other->RegisterDropTarget());
    auto OverOther = [&](Integer ACol, Integer ARow) {
        const TRect R = Other->CellRect(ACol, ARow);
        return Other->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    };

    struct Case {
        const char* Name;
        bool Refuse, Escape;
        // OnOleDragOver raises at its first call; the drag ends there.
        bool Raise;
        Integer Effect;
        const char16_t* Dropped;
    };
    const Case Cases[] = {
        {"dropped", false, false, false, DROPEFFECT_MOVE, u"11"},
        {"refused", true, false, false, DROPEFFECT_NONE, u""},
        {"escape", false, true, false, -1, u""},
        {"raised on the way", false, false, true, -1, u""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetCells(1, 1, u"11");
        Grid->SetCells(2, 1, u"21");
        // Emptied in each turn, so that text dropped in the turn before cannot pass for a new
        // drop.
        Other->SetCells(2, 3, String());
        // The handlers are set anew in each turn because they capture that turn's locals by
        // reference.
        Other->OnOleDrop = [&](TObject*, Integer, Integer, const String&, bool& Allow) { Allow = !C.Refuse; };
        std::vector<TPoint> Seen;
        // Notes where the picture stands at the moment of the call, or (-1, -1) if there is none.
        Other->OnOleDragOver = [&](TObject*, Integer, Integer, bool&) {
            TForm* Picture = Grid->OleMoveForm();
            Seen.push_back(Picture ? TPoint(Picture->Left(), Picture->Top()) : TPoint(-1, -1));
            if (C.Raise) throw Exception(u"no way");
        };
        // The start value -1 is no drop effect, which keeps it apart from the DROPEFFECT_NONE, 0,
        // that a refused drop reports.
        Integer Stopped = -1;
        Grid->OnOleDragStop = [&](TObject*, Integer Effect) { Stopped = Effect; };
        Grid->SetSelection(TGridRect{1, 1, 2, 1});

        // The press that starts the drag, then the way to the other grid.
        const TPoint Press = Outside();
        Backend->MoveMouse(Press.X, Press.Y);
        Backend->PressButton();
        Pump();
        // The drag enters the other grid at A and moves over it to B and D.
        const TPoint A = OverOther(1, 2), B = OverOther(2, 2), Dest = OverOther(2, 3);
        // The moves are only queued here, and so is the key or the release after them;
        // OleDragStart reads them in this order.
        for (const TPoint P : {A, B, Dest}) Backend->MoveMouse(P.X, P.Y);
        if (C.Escape)
            Backend->PressKey(VK_ESCAPE);
        else
            Backend->ReleaseButton();
        if (C.Raise) {
            // The exception raised in the other grid's handler passes out through OleDragStart,
            // and the picture must be freed on that way too.
            EXPECT_THROW(Grid->OleDragStart(1, 1), Exception);
            EXPECT_EQ(Seen, (std::vector<TPoint>{TPoint(B.X + 4, B.Y + 4)}));
        } else {
            EXPECT_TRUE(Grid->OleDragStart(1, 1));
            // Entering at A does not call OnOleDragOver, so the first entry is for B. The picture
            // is already 4 pixels off the new point when the handler runs, so it is moved before
            // the target is asked.
            EXPECT_EQ(Seen, (std::vector<TPoint>{TPoint(B.X + 4, B.Y + 4), TPoint(Dest.X + 4, Dest.Y + 4)}));
        }
        EXPECT_EQ(Grid->OleMoveForm(), nullptr);
        EXPECT_EQ(Stopped, C.Effect);
        EXPECT_EQ(Other->Cells(2, 3), C.Dropped);
        if (C.Escape) {
            Backend->ReleaseKey(VK_ESCAPE);
            Backend->ReleaseButton();
        }
        // Handles input the drag did not read, such as what follows B when the handler raised
        // there, before the next turn queues its own.
        Pump();
    }
}

// A drag that reaches another grid where no cell is (below its last row) is
// refused there, whether it entered there or came from a cell: nothing is
// dropped, the header and the rows stay, and the drag ends as not taken
// (refused by the drop, or cancelled as the drag over showed).
TEST_F(DragSourceTest, ADragReleasedWhereTheOtherGridHasNoCellDropsNothing) {
    auto* Other = Create<TTestGrid>(Form);
    Other->SetParent(Form);
    Other->SetBounds(300, 0, 280, 150);
    Other->SetScrollBars(ssNone);
    Other->SetColCount(3);
    Other->SetRowCount(3);
    Other->SetDefaultRowHeight(20);
    Other->DragDropSettings()->SetOleDropTarget(true);
    // Inserting and entire rows are on while appending is not switched on, so a drop below the
    // last row has no row to go to.
    Other->DragDropSettings()->SetOleInsertRows(true);
    Other->DragDropSettings()->SetOleEntireRows(true);
    Other->Navigation()->PlainSettings().AllowClipboardAlways = true;
    // Each cell holds its column and row, for example "21" at column 2, row 1, so a shifted or
    // overwritten cell shows up in the comparison.
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 3; ++c)
            Other->SetCells(c, r, IntToStr(c) + IntToStr(r));
    for (const bool Text : {true, false}) {
        // The outer loop runs the same ways once with the cells travelling as text and once in the
        // grid's own format.
        Grid->Navigation()->PlainSettings().AllowFmtClipboard = !Text;
        Pump();
        ASSERT_TRUE(Other->RegisterDropTarget());
        // Three rows of 20 pixels end at about 60, so a height of 30 is in row 1 and 120 is below
        // the last row, yet still inside the 150 pixels of the grid's window.
        const TPoint OnCell = Other->ClientToScreen(TPoint(90, 30)),
                     NoCell = Other->ClientToScreen(TPoint(90, 120));
        // With a single point the drag only enters, and the refusal comes from the drop itself,
        // which ends in DROPEFFECT_NONE. With two points the drag over at NoCell has already
        // refused, so the drag is cancelled and Stopped is -1.
        const std::pair<std::vector<TPoint>, Integer> Ways[] = {{{NoCell}, DROPEFFECT_NONE},
                                                                 {{OnCell, NoCell}, -1}};
        for (const auto& [Way, Ended] : Ways) {
            SCOPED_TRACE(std::string(Text ? "as text, " : "as cells, ") +
                         (Way.size() == 1 ? "entered" : "moved") + " where no cell is");
            Grid->SetCells(1, 1, u"11");
            Grid->SetSelection(TGridRect{1, 1, 2, 1});
            Integer Stopped = -1;
            Grid->OnOleDragStop = [&](TObject*, Integer Effect) { Stopped = Effect; };
            const TPoint Press = Outside();
            Backend->MoveMouse(Press.X, Press.Y);
            Backend->PressButton();
            Pump();
            for (const TPoint P : Way)
                Backend->MoveMouse(P.X, P.Y);
            Backend->ReleaseButton();
            EXPECT_NO_THROW(Grid->OleDragStart(1, 1));
            EXPECT_EQ(Stopped, Ended);
            EXPECT_EQ(Other->RowCount(), 3);
            for (Integer r = 0; r < 3; ++r)
                for (Integer c = 0; c < 3; ++c)
                    EXPECT_EQ(Other->Cells(c, r), IntToStr(c) + IntToStr(r)) << c << "," << r;
            // The source keeps its cell: a drag that was not taken must not remove what it
            // carried.
            EXPECT_EQ(Grid->Cells(1, 1), u"11");
            Pump();
        }
        // Undoes the registration of this round, so that the next one can register the window
        // again.
        Other->RevokeDropTarget();
    }
}

} // namespace
