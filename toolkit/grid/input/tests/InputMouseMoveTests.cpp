// The pointer's movement: the drag of a pressed selection, anchor events
// of rich cells, the hint of a cell the pointer left, and the sizing hint.

#include "InputTestSupport.h"
#include "grid/HTMLHintWindow.h"
#include "grid/HoverButtons.h"
#include "rtl/Convert.h"
#include "vcl/ControlMessages.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <string>
#include <vector>

using namespace winapi;

namespace {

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
    void Send(UINT Msg, TPoint P) { Grid->Perform(Msg, Msg == WM_MOUSEMOVE ? WPARAM(0) : WPARAM(MK_LBUTTON), MAKELPARAM(P.X, P.Y)); }
    TPoint Centre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
};

std::string Narrow(const String& S) {
    return std::string(S.begin(), S.end());
}

TEST_F(MouseMoveTest, AnchorsFireEnterAndExitInTurn) {
    Grid->SetColWidths(1, 240);
    Grid->SetCells(1, 2, u"<a href=\"first\">one</a> and <a href=\"second\">two</a>");
    Grid->SetCells(2, 2, u"plain");
    std::vector<std::string> Log;
    Grid->OnAnchorEnter = [&](TObject*, Integer ARow, Integer ACol, const String& A) {
        Log.push_back("enter " + Narrow(A) + " " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid->OnAnchorExit = [&](TObject*, Integer, Integer, const String& A) { Log.push_back("exit " + Narrow(A)); };
    const TRect R = Grid->CellRect(1, 2);
    const Integer Mid = (R.Top + R.Bottom) / 2;
    Grid->Canvas()->Font()->Assign(Grid->Font());
    const Integer Second = R.Left + 2 + Grid->Canvas()->TextWidth(u"one and ") + 4;
    Send(WM_MOUSEMOVE, TPoint(R.Left + 5, Mid));
    Send(WM_MOUSEMOVE, TPoint(R.Left + 7, Mid)); // the same anchor: nothing new
    Send(WM_MOUSEMOVE, TPoint(Second, Mid));
    Send(WM_MOUSEMOVE, Centre(2, 2));
    EXPECT_EQ(Log, (std::vector<std::string>{"enter first 1,2", "exit first", "enter second 1,2", "exit second"}));
    EXPECT_EQ(Grid->LastAnchor(), u"");
}

TEST_F(MouseMoveTest, AnotherCellCancelsTheCellsHint) {
    Grid->OnGridHint = [](TObject*, Integer, Integer, String& Hint) { Hint = u"h"; };
    THintInfo Info;
    Info.CursorPos = Centre(1, 1);
    Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
    ASSERT_EQ(Grid->LastHintCell(), TPoint(1, 1));
    Send(WM_MOUSEMOVE, TPoint(Centre(1, 1).X + 3, Centre(1, 1).Y));
    EXPECT_EQ(Grid->LastHintCell(), TPoint(1, 1));
    Send(WM_MOUSEMOVE, Centre(2, 1));
    EXPECT_EQ(Grid->LastHintCell(), TPoint(-2, -2));
}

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
        const TPoint To = C.Columns ? TPoint(Press.X + C.Delta, Press.Y) : TPoint(Press.X, Press.Y + C.Delta);
        const Integer Before = C.Columns ? Grid->ColWidths(2) : Grid->RowHeights(2);
        Send(WM_LBUTTONDOWN, Press);
        ASSERT_EQ(Grid->GridState(), C.Columns ? gsColSizing : gsRowSizing);
        Send(WM_MOUSEMOVE, To);
        const std::string Want = std::string(C.Columns ? "cw=<b>" : "rh=<b>") + std::to_string(Before + C.Delta) + "</b>";
        ASSERT_NE(Grid->SizingHintWindow(), nullptr);
        EXPECT_EQ(Narrow(Grid->SizingHintWindow()->Caption()), Want);
        EXPECT_TRUE(IsWindowVisible(Grid->SizingHintWindow()->Handle()));
        // At the sized cell's left top.
        const TRect Cell = C.Columns ? Grid->CellRect(2, 0) : Grid->CellRect(0, 2);
        EXPECT_EQ(Grid->SizingHintWindow()->BoundsRect().TopLeft(), Grid->ClientToScreen(Cell.TopLeft()));
        Send(WM_LBUTTONUP, To);
        EXPECT_EQ(C.Columns ? Grid->ColWidths(2) : Grid->RowHeights(2), Before + C.Delta);
        EXPECT_FALSE(Grid->SizingHintWindow()->HandleAllocated());
        if (C.Columns)
            Grid->SetColWidths(2, Before);
        else
            Grid->SetRowHeights(2, Before);
    }
    // Without HintShowSizing no hint shows.
    Grid->SetHintShowSizing(false);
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
    std::vector<TPoint> Drags;
    bool Accept = false;
    bool OleDragStart(Integer ACol, Integer ARow) override {
        Drags.push_back(TPoint(ACol, ARow));
        return Accept;
    }
};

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
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    TPoint ScreenCentre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
};

TEST_F(DragStartTest, APressedSelectionDragsAfterMoreThanThreePixels) {
    struct Case {
        const char* Name;
        TPoint Pressed;
        TPoint Delta;
        bool Source;
        bool Accept;
        bool Drag;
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
        Grid->SetSelection(TGridRect{1, 1, 3, 3});
        Grid->Accept = C.Accept;
        Grid->Drags.clear();
        const TPoint At = ScreenCentre(C.Pressed.X, C.Pressed.Y);
        Input().MoveMouse(At.X, At.Y);
        Input().PressButton();
        Pump();
        Input().MoveMouse(At.X + C.Delta.X, At.Y + C.Delta.Y);
        Pump();
        EXPECT_EQ(Grid->Drags, C.Drag ? std::vector<TPoint>{C.Pressed} : std::vector<TPoint>{});
        if (C.Source) {
            EXPECT_EQ(Grid->GridState(), C.After);
        }
        // One press starts one drag at most.
        Input().MoveMouse(At.X + 2 * C.Delta.X, At.Y + 2 * C.Delta.Y);
        Pump();
        EXPECT_LE(Grid->Drags.size(), 1u);
        Input().ReleaseButton();
        // The next press is no double click.
        Tick(2);
    }
}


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
        Send(WM_MOUSEMOVE, Centre(4, 3));
        TForm* F = Grid->HoverButtonForm();
        ASSERT_NE(F, nullptr);
        EXPECT_TRUE(IsWindowVisible(F->Handle()));
        EXPECT_EQ(F->BoundsRect(), TRect(C.Left, L.Y, C.Left + 60, L.Y + 22));
        EXPECT_EQ(Grid->HoverButtonRow(), 3);
    }
    // Refused by OnHoverButtonsShow: hidden.
    Grid->OnHoverButtonsShow = [](TObject*, Integer, Integer, bool& Allow) { Allow = false; };
    Send(WM_MOUSEMOVE, Centre(4, 2));
    EXPECT_FALSE(IsWindowVisible(Grid->HoverButtonForm()->Handle()));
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
        Send(WM_MOUSEMOVE, TPoint(Grid->ColWidths(0) - 2, Centre(0, 3).Y));
        EXPECT_EQ(Grid->FixedColSizingPossible(), C.Possible);
        EXPECT_EQ(Asked, C.SizeFixedCol ? std::vector<Integer>{1} : std::vector<Integer>{});
        Send(WM_MOUSEMOVE, Centre(2, 3));
        EXPECT_FALSE(Grid->FixedColSizingPossible());
    }
}

TEST_F(MouseMoveTest, AColumnDraggedOverTheFilterEditRowIsNotMoved) {
    TGridOptions Opts = Grid->Options();
    Opts.Include(goColMoving);
    Grid->SetOptions(Opts);
    for (Integer c = 1; c < 5; ++c) Grid->SetCells(c, 1, u"c" + IntToStr(c));
    for (const bool FilterRow : {true, false}) {
        SCOPED_TRACE(FilterRow);
        Grid->FilterEdit()->SetEnabled(FilterRow);
        std::vector<Integer> Asked;
        Grid->OnColumnMove = [&](TObject*, Integer ACol, bool&) { Asked.push_back(ACol); };
        Send(WM_LBUTTONDOWN, Centre(2, 0));
        ASSERT_EQ(Grid->GridState(), gsColMoving);
        Send(WM_MOUSEMOVE, Centre(4, 0));
        EXPECT_EQ(Grid->GridState(), FilterRow ? gsNormal : gsColMoving);
        EXPECT_EQ(Asked, FilterRow ? std::vector<Integer>{} : std::vector<Integer>{2});
        Send(WM_LBUTTONUP, Centre(4, 0));
        EXPECT_EQ(Grid->Cells(2, 1), FilterRow ? u"c2" : u"c3");
    }
}

} // namespace
