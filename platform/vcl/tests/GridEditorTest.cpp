// The grid's side of its in-place editor (the load order, keys handed on,
// change notifications), the scroll timer of a drag beyond the cells,
// painting onto another device context and scaling.

#include "VclTestSupport.h"
#include "graphics/Graphic.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "vcl/Grids.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

namespace {

// A string grid that logs the editor's queries and the change notices.
class TLoggingGrid : public TStringGrid {
public:
    // The log is held by reference: entries land in the caller's log in the order of the calls,
    // and it must outlive the grid.
    TLoggingGrid(TComponent* AOwner, TLog& ALog) : TStringGrid(AOwner), FLog(ALog) {}
    // Mask and Limit are answered for whichever cell is asked about, so a test sets them before it
    // opens the editor.
    String Mask;
    Integer Limit = 0;

    String GetEditMask(Integer ACol, Integer ARow) override {
        FLog.push_back("mask " + std::to_string(ACol) + "," + std::to_string(ARow));
        return Mask;
    }
    Integer GetEditLimit() override {
        FLog.push_back("limit");
        return Limit;
    }
    // Logs the query, then returns the cell's own text from the base class, unlike the mask and
    // the limit, which come from the fields above.
    String GetEditText(Integer ACol, Integer ARow) override {
        FLog.push_back("text " + std::to_string(ACol) + "," + std::to_string(ARow));
        return TStringGrid::GetEditText(ACol, ARow);
    }
    void WndProc(TMessage& Message) override {
        // An edit control tells its parent of a change by WM_COMMAND, with EN_CHANGE in the high
        // word and its handle in LParam. InplaceEditor() is tested first because its Handle() is
        // read next. The message goes on to the base class in any case.
        if (Message.Msg == WM_COMMAND && HIWORD(Message.WParam) == EN_CHANGE && InplaceEditor() &&
            LParamToHandle(Message.LParam) == InplaceEditor()->Handle())
            FLog.push_back("change");
        TStringGrid::WndProc(Message);
    }

private:
    TLog& FLog;
};

// Columns 50 wide and rows 20 high with one-pixel lines on 200 x 100 pixels.
class GridEditorTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm();
        Grid = new TLoggingGrid(Form, Log);
        Grid->SetParent(Form);
        // With no border and no scroll bars the client area is the full 200 x 100, so the tests
        // can work out positions from the cell sizes alone.
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        // With the line, columns start every 51 pixels and rows every 21: cell (1, 1) covers x 51
        // to 100 and y 21 to 40.
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        Grid->SetBounds(0, 0, 200, 100);
        Grid->SetColCount(10);
        Grid->SetRowCount(10);
        // goEditing lets F2 open the editor, and goTabs makes Tab move between cells instead of
        // leaving the grid.
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goTabs});
        // Each cell holds its own column and row, "1:2" for column 1 and row 2, so a text tells
        // which cell it came from.
        for (Integer C = 0; C < 10; ++C)
            for (Integer R = 0; R < 10; ++R)
                Grid->SetCells(C, R, FromUtf8(std::to_string(C) + ":" + std::to_string(R)));
        Form->Show();
        Grid->SetFocus();
        Pump();
    }
    // Handles the messages before returning, so a test can check the result on its next line.
    void Key(Word VirtualKey, bool Shift = false) {
        headless::TypeKeyWith(VirtualKey, Shift, false);
        Pump();
    }
    void Type(const String& Text) {
        headless::TypeText(Text);
        Pump();
    }
    TInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
    // The mouse helpers are given screen positions, so tests name a point in the grid and need not
    // know where the form stands.
    TPoint Screen(Integer X, Integer Y) const { return Grid->ClientToScreen({X, Y}); }

    TForm* Form = nullptr;
    TLoggingGrid* Grid = nullptr;
};

} // namespace

TEST_F(GridEditorTest, TheEditorReadsItsTextBeforeItsMaskThenItsLimit) {
    Grid->Mask = u"90-LLL-0000";
    Grid->Limit = 11;
    Grid->SetCells(1, 1, u"1-JAN-2000");
    // Drops whatever was logged while the grid was set up and shown, so the comparison below
    // covers the opening of the editor alone.
    Log.clear();
    Key(VK_F2);
    EXPECT_EQ(Log, (TLog{"text 1,1", "mask 1,1", "limit"}));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->Focused());
    EXPECT_EQ(Editor()->EditMask(), u"90-LLL-0000");
    // The mask wants two places before the first dash and the text has one digit there: "1" takes
    // the first, the second shows as a blank "_", and the rest falls into place. That makes 11
    // characters, just the limit.
    EXPECT_EQ(Editor()->EditText(), u"1_-JAN-2000");
    EXPECT_EQ(Editor()->MaxLength(), 11);
    // Typing goes through the mask, and each change is told to the grid.
    Log.clear();
    Editor()->SetSelStart(0);
    // The first place takes a digit, so "x" is refused and changes nothing, while "3" replaces the
    // "1". Hence a single "change" for two keys.
    Type(u"x3");
    EXPECT_EQ(Editor()->EditText(), u"3_-JAN-2000");
    EXPECT_EQ(Log, (TLog{"change"}));
}

// The editor has no frame of its own: its text area fills the cell, so the
// cell painted beneath it never shows around its text.
TEST_F(GridEditorTest, TheEditorsTextAreaIsItsWholeWindow) {
    Grid->FocusCell(2, 3, true);
    Key(VK_F2);
    ASSERT_TRUE(Editor() && Editor()->Visible());
    EXPECT_EQ(Editor()->BorderStyle(), bsNone);
    const TRect Client = Editor()->ClientRect();
    EXPECT_EQ(Client.Width(), Editor()->Width());
    EXPECT_EQ(Client.Height(), Editor()->Height());
    // Equal sizes leave no room for a frame, and equal origins show that the client area is not
    // shifted within the window.
    EXPECT_EQ(Editor()->ClientToScreen({0, 0}), Grid->ClientToScreen({Editor()->Left(), Editor()->Top()}));
}

TEST_F(GridEditorTest, NavigationKeysPassFromTheEditorToTheGrid) {
    struct TCase {
        const char* Name;
        Word Key;
        bool Shift;
        TGridCoord Cell;        // current afterwards
        bool EditorShown;       // afterwards
        const char* StoredText; // cell (1, 1) afterwards
    };
    // Each case edits cell (1, 2), typing "x" at the end of its text.
    const TCase Cases[] = {
        {"down", VK_DOWN, false, {1, 3}, true, "1:2x"},
        {"up", VK_UP, false, {1, 1}, true, "1:2x"},
        {"tab", VK_TAB, false, {2, 2}, true, "1:2x"},
        {"enter", VK_RETURN, false, {1, 2}, false, "1:2x"},
        {"escape", VK_ESCAPE, false, {1, 2}, false, "1:2"},
    };
    for (const TCase& Case : Cases) {
        // The editor and the cell carry over between cases, so the editor is hidden first and the
        // text is then put back: "down" leaves "1:2x" behind.
        Grid->HideEditor();
        Grid->SetCells(1, 2, u"1:2");
        Grid->SetFocus();
        Grid->FocusCell(1, 2, true);
        Key(VK_F2);
        ASSERT_TRUE(Editor() && Editor()->Focused()) << Case.Name;
        // Puts the caret after "1:2" and drops any selection, so that "x" is added to the text and
        // does not replace it.
        Key(VK_END);
        Type(u"x");
        Key(Case.Key, Case.Shift);
        EXPECT_EQ(Grid->Col(), Case.Cell.X) << Case.Name;
        EXPECT_EQ(Grid->Row(), Case.Cell.Y) << Case.Name;
        EXPECT_EQ(Editor()->Visible(), Case.EditorShown) << Case.Name;
        if (Case.EditorShown) {
            // A shown editor has moved along with the current cell: after "down" it holds the text
            // of cell (1, 3), "1:3".
            EXPECT_EQ(Editor()->Text(), Grid->Cells(Case.Cell.X, Case.Cell.Y)) << Case.Name;
        } else {
            // Enter and escape close the editor, and the focus must return to the grid for further
            // keys to reach it.
            EXPECT_TRUE(Grid->Focused()) << Case.Name;
        }
        // Reads the cell that was edited. Every key but escape stores the typed "x"; escape gives
        // it up.
        EXPECT_EQ(Narrow(Grid->Cells(1, 2)), Case.StoredText) << Case.Name;
    }
}

TEST_F(GridEditorTest, ADragBeyondTheEdgeScrollsOnTheTimerUntilReleased) {
    headless::MoveMouse(Screen(75, 30).X, Screen(75, 30).Y); // cell (1, 1)
    headless::Press();
    Pump();
    EXPECT_EQ(Grid->GridState(), gsSelecting);
    // 30 pixels below the 100 high grid. The mouse does not move again, so any further scrolling
    // comes from the timer.
    headless::MoveMouse(Screen(75, 130).X, Screen(75, 130).Y); // below the grid
    Pump();
    // Taken after the move has been handled, so only the ticks below count as scrolling.
    Integer Top = Grid->TopRow();
    for (Integer Tick = 0; Tick < 3; ++Tick) {
        headless::AdvanceClock(100);
        Pump();
    }
    EXPECT_GT(Grid->TopRow(), Top);
    // The selection's moving end follows the scrolling and stays on the last wholly visible row.
    EXPECT_EQ(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount() - 1);
    EXPECT_EQ(Grid->Selection().Top, 1); // the anchor stays
    headless::Release();
    Pump();
    Integer Stopped = Grid->TopRow();
    // Longer than the three ticks that scrolled the grid before, so an unchanged top row shows
    // that the release stopped the timer.
    headless::AdvanceClock(500);
    Pump();
    EXPECT_EQ(Grid->TopRow(), Stopped);
    EXPECT_EQ(Grid->GridState(), gsNormal);
}

TEST_F(GridEditorTest, ChangeScaleScalesDefaultAndOwnSizes) {
    Grid->SetColWidths(2, 30);
    Grid->SetRowHeights(3, 15);
    // Scales by 3/2: the defaults go from 50 to 75 and from 20 to 30, and column 2 from 30 to 45.
    // Column 1 has no width of its own and follows the default.
    Grid->ScaleBy(3, 2);
    EXPECT_EQ(Grid->DefaultColWidth(), 75);
    EXPECT_EQ(Grid->DefaultRowHeight(), 30);
    EXPECT_EQ(Grid->ColWidths(1), 75);
    EXPECT_EQ(Grid->ColWidths(2), 45);
    EXPECT_EQ(Grid->RowHeights(3), 23); // 22.5 rounds away from zero
}

TEST_F(GridEditorTest, PaintToDrawsTheGridAtAnOffset) {
    auto* Draw = new TDrawGrid(Form);
    Draw->SetParent(Form);
    // This grid keeps its default border, so its cells start a little inside its corner; the inset
    // worked out below allows for that.
    Draw->SetBounds(210, 0, 180, 90);
    Draw->SetDefaultColWidth(40);
    Draw->SetDefaultRowHeight(20);
    Draw->OnDrawCell = [Draw](TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState) {
        // Cell (2, 2) alone is red, so finding red at the expected point proves the position and
        // not merely that something was drawn.
        Draw->Canvas()->Brush()->SetColor(ACol == 2 && ARow == 2 ? clRed : clWhite);
        Draw->Canvas()->FillRect(Rect);
    };
    Pump();
    TBitmap Picture;
    Picture.SetSize(200, 150);
    Picture.Canvas()->Brush()->SetColor(clBlack);
    // Black is used by no cell, so it marks the pixels that PaintTo leaves alone.
    Picture.Canvas()->FillRect({0, 0, 200, 150});
    Draw->PaintTo(Picture.Canvas()->Handle(), 30, 40);
    TRect Cell = Draw->CellRect(2, 2);
    TPoint Frame = Form->ClientToScreen({Draw->Left(), Draw->Top()});
    // The client area's origin less the control's outer corner, both on the screen, gives the
    // width of the frame at the left and the top.
    TPoint Inset{Draw->ClientOrigin().X - Frame.X, Draw->ClientOrigin().Y - Frame.Y};
    // Offset, plus frame, plus the middle of the cell. Column 2 runs from 82 to 122, so its middle
    // is 102 and X is 132 plus the frame; likewise Y is 40 + 52 = 92 plus the frame.
    TPoint Inside{30 + Inset.X + (Cell.Left + Cell.Right) / 2, 40 + Inset.Y + (Cell.Top + Cell.Bottom) / 2};
    EXPECT_EQ(ColorToRGB(Picture.Canvas()->Pixels(Inside.X, Inside.Y)), ColorToRGB(clRed));
    // (10, 10) lies above and to the left of (30, 40), so it must keep the background.
    EXPECT_EQ(ColorToRGB(Picture.Canvas()->Pixels(10, 10)), ColorToRGB(clBlack));
}
