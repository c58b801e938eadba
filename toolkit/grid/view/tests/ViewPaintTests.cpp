// The grid's paint around its cells: the empty area, the non-client border,
// the drag lines, the focus window and the overlay operations.

#include "ChildRun.h"
#include "ViewTestSupport.h"
#include "graphics/GdiDraw.h"
#include "grid/BackGround.h"
#include "grid/FloatingFooter.h"
#include "grid/GridError.h"
#include "grid/GridTransEditors.h"
#include "grid/SearchPanel.h"
#include "gridbase/GridOptions.h"
#include "rtl/Convert.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Window.h"

#include <functional>
#include <limits>

using namespace ZirOvararIzaz;

namespace {

// The grid painted into a bitmap of its size.
std::unique_ptr<TBitmap> Snapshot(TTestGrid* Grid) {
    auto Bmp = std::make_unique<TBitmap>();
    Bmp->SetSize(Grid->Width(), Grid->Height());
    Grid->PaintTo(Bmp->Canvas()->Handle(), 0, 0);
    return Bmp;
}

} // namespace

TEST_F(ViewTest, TheBackgroundFillsOnlyTheAreaNoCellCovers) {
    Show();
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    const TRect Last = Grid->CellRect(2, 2), Normal = Grid->CellRect(1, 1);
    // A point of the right strip and one of the bottom strip, level with a
    // normal cell, and a point inside that cell.
    const TPoint RightStrip(Last.Right + 10, Normal.Top + 3), BottomStrip(Normal.Left + 3, Last.Bottom + 10);
    const TPoint InCell(Normal.Left + 3, Normal.Top + 3);

    Grid->BackGround()->SetDisplay(bdGradientHorz);
    Grid->BackGround()->SetColor(clLime);
    Grid->BackGround()->SetColorTo(clLime);
    auto Gradient = Snapshot(Grid);
    EXPECT_EQ(Gradient->Canvas()->Pixels(RightStrip.X, RightStrip.Y), clLime);
    EXPECT_EQ(Gradient->Canvas()->Pixels(BottomStrip.X, BottomStrip.Y), clLime);

    // A picture shown in the fixed cells only: outside them it shows in the
    // strips alone.
    TBitmap Picture;
    Picture.SetSize(1000, 800);
    Picture.Canvas()->Brush()->SetColor(clLime);
    Picture.Canvas()->FillRect(TRect(0, 0, 1000, 800));
    Grid->BackGround()->SetColorTo(clNone);
    Grid->BackGround()->SetBitmap(&Picture);
    Grid->BackGround()->SetDisplay(bdFixed);
    Grid->BackGround()->SetCells(bcFixed);
    auto Sparse = Snapshot(Grid);
    EXPECT_EQ(Sparse->Canvas()->Pixels(RightStrip.X, RightStrip.Y), clLime);
    EXPECT_EQ(Sparse->Canvas()->Pixels(BottomStrip.X, BottomStrip.Y), clLime);
    EXPECT_NE(Sparse->Canvas()->Pixels(InCell.X, InCell.Y), clLime);

    // Cells that fill the client area leave no strip.
    Grid->SetColCount(40);
    Grid->SetRowCount(200);
    auto Filled = Snapshot(Grid);
    EXPECT_NE(Filled->Canvas()->Pixels(RightStrip.X, RightStrip.Y), clLime);
    EXPECT_NE(Filled->Canvas()->Pixels(BottomStrip.X, BottomStrip.Y), clLime);
}

TEST_F(ViewTest, ADragLineDrawnTwiceRestoresEveryPixel) {
    Show();
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetCells(1, 1, u"Text under the line");
    Grid->Repaint();
    TCanvas* Cv = Grid->Canvas();
    auto Column = [&](Integer X) {
        std::vector<TColor> Px;
        for (Integer y = 0; y < Grid->ClientHeight(); ++y)
            for (Integer x = X - 1; x <= X + 1; ++x) Px.push_back(Cv->Pixels(x, y));
        return Px;
    };
    auto Row = [&](Integer Y) {
        std::vector<TColor> Px;
        for (Integer x = 0; x < Grid->ClientWidth(); ++x)
            for (Integer y = Y - 1; y <= Y + 1; ++y) Px.push_back(Cv->Pixels(x, y));
        return Px;
    };
    const Integer X = Grid->CellRect(1, 1).Left + 5, Y = Grid->CellRect(1, 1).Top + 6;
    const auto ColBefore = Column(X);
    Grid->DrawColDragLine(X);
    EXPECT_NE(Column(X), ColBefore);
    Grid->DrawColDragLine(X);
    EXPECT_EQ(Column(X), ColBefore);
    const auto RowBefore = Row(Y);
    Grid->DrawRowDragLine(Y);
    EXPECT_NE(Row(Y), RowBefore);
    Grid->DrawRowDragLine(Y);
    EXPECT_EQ(Row(Y), RowBefore);
}

TEST_F(ViewTest, TheNonClientBorderBelongsToTheLooksThatHaveOne) {
    struct TCase {
        TGridLook Look;
        bool Flat;
        bool Drawn;
    };
    const TCase Cases[] = {
        {glStandard, false, false}, {glClassic, false, false}, {glSoft, false, true}, {glXP, false, true},
        {glListView, false, true},  {glXP, true, false},       {glCustom, true, true},
    };
    Show();
    for (const TCase& C : Cases) {
        Grid->SetLook(C.Look);
        Grid->SetFlat(C.Flat);
        Grid->SetBorderColor(clRed);
        winapi::HDC DC = winapi::GetWindowDC(Grid->Handle());
        winapi::SetPixel(DC, 0, 5, clWhite);
        Grid->DrawNCBorder();
        EXPECT_EQ(winapi::GetPixel(DC, 0, 5) == clRed, C.Drawn) << C.Look << " flat " << C.Flat;
        winapi::ReleaseDC(Grid->Handle(), DC);
    }
}

TEST_F(ViewTest, AGridFittedToItsCellsDrawsItsBorderOnePixelIn) {
    Show();
    Form->Brush()->SetColor(clYellow);
    Grid->SetLook(glXP);
    Grid->SetFlat(false);
    Grid->SetBorderColor(clRed);
    Grid->SetFitCellsInGrid(true);
    winapi::HDC DC = winapi::GetWindowDC(Grid->Handle());
    Grid->DrawNCBorder();
    EXPECT_EQ(winapi::GetPixel(DC, 1, 5), clRed);
    EXPECT_EQ(winapi::GetPixel(DC, 0, 5), clYellow);
    EXPECT_EQ(winapi::GetPixel(DC, Grid->Width() - 2, 5), clRed);
    EXPECT_EQ(winapi::GetPixel(DC, Grid->Width() - 1, 5), clYellow);
    winapi::ReleaseDC(Grid->Handle(), DC);
}

TEST_F(ViewTest, TheFocusWindowFramesTheEditedCellAndLeavesWhenItScrollsAway) {
    Show();
    Grid->SetRowCount(60);
    Grid->SetOptions(TGridOptions{goEditing});
    Grid->FocusHelper()->SetEnabled(true);
    Grid->SetFocus();
    Grid->FocusCell(2, 3);
    Grid->ShowInplaceEdit();
    Pump();
    ASSERT_TRUE(Grid->EditMode());
    TGridFocusWindow* FW = Grid->FocusWindowIfAny();
    ASSERT_NE(FW, nullptr);
    ASSERT_TRUE(winapi::IsWindowVisible(FW->Handle()));
    const TRect Cell = Grid->CellRect(2, 3);
    TPoint At(Cell.Left, Cell.Top);
    winapi::ClientToScreen(Grid->Handle(), At);
    TRect Frame;
    winapi::GetWindowRect(FW->Handle(), Frame);
    EXPECT_EQ(Frame, TRect(At.X - 4, At.Y - 4, At.X - 4 + Cell.Width() + 9, At.Y - 4 + Cell.Height() + 9));

    // It follows the form.
    Form->SetBounds(Form->Left() + 30, Form->Top() + 20, Form->Width(), Form->Height());
    Pump();
    TRect Moved;
    winapi::GetWindowRect(FW->Handle(), Moved);
    EXPECT_EQ(Moved.Left, Frame.Left + 30);
    EXPECT_EQ(Moved.Top, Frame.Top + 20);

    Grid->SetTopRow(30);
    Pump();
    EXPECT_FALSE(winapi::IsWindowVisible(FW->Handle()));
}

namespace {

// The focus window stands where the frame around the edited cell can be
// seen: the frame (4 pixels around the cell, 5 at the right and bottom)
// within the grid's client area and that border, its region that part of
// the frame with the cell cut out.
void ExpectTheFrameShownAroundTheCell(TTestGrid* Grid) {
    TGridFocusWindow* FW = Grid->FocusWindowIfAny();
    ASSERT_TRUE(FW && winapi::IsWindowVisible(FW->Handle()));
    const TRect Cell = Grid->CellRect(Grid->Col(), Grid->Row());
    TPoint Origin(0, 0);
    winapi::ClientToScreen(Grid->Handle(), Origin);
    const TRect Expected(Origin.X + std::max(Cell.Left - 4, -4), Origin.Y + std::max(Cell.Top - 4, -4),
                         Origin.X + std::min(Cell.Right + 5, Grid->ClientWidth() + 5),
                         Origin.Y + std::min(Cell.Bottom + 5, Grid->ClientHeight() + 5));
    TRect Frame;
    winapi::GetWindowRect(FW->Handle(), Frame);
    ASSERT_EQ(Frame, Expected);
    winapi::HRGN Shape = winapi::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(winapi::GetWindowRgn(FW->Handle(), Shape), 0);
    Integer Wrong = 0;
    for (Integer y = Frame.Top; y < Frame.Bottom; ++y)
        for (Integer x = Frame.Left; x < Frame.Right; ++x) {
            const bool OverCell = x >= Origin.X + Cell.Left && x < Origin.X + Cell.Right &&
                                  y >= Origin.Y + Cell.Top && y < Origin.Y + Cell.Bottom;
            Wrong += bool(winapi::PtInRegion(Shape, x - Frame.Left, y - Frame.Top)) == OverCell;
        }
    winapi::DeleteObject(Shape);
    EXPECT_EQ(Wrong, 0);
}

} // namespace

// Cells of the widest and tallest sizes a column state, an INI file or a
// program may give, and far larger than the grid, are edited as any other:
// the edit starts, the frame around it is made for the part in view, and the
// edit ends with its text stored, with the focus window on or off.
TEST_F(ViewTest, TheFocusWindowFramesACellOfTheLargestStoredSize) {
    Show();
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetOptions(TGridOptions{goEditing});
    const struct {
        Integer Width, Height;
    } Cases[] = {{32758, 22}, {32759, 22},    {32767, 22},  {64, 32758}, {64, 32759},
                 {64, 32767}, {32767, 32767}, {8000, 8000}, {70, 30}};
    for (const bool FrameOn : {true, false})
        for (const auto& C : Cases) {
            const std::string Name = std::to_string(C.Width) + " x " + std::to_string(C.Height);
            SCOPED_TRACE(Name + (FrameOn ? ", framed" : ", not framed"));
            Grid->FocusHelper()->SetEnabled(FrameOn);
            Grid->StringToColumnStates(u"4#64," + IntToStr(C.Width) + u",64,64#0,1,2,3#1,1,1,1");
            ASSERT_EQ(Grid->ColWidths(1), C.Width);
            Grid->SetRowHeights(1, C.Height);
            Grid->SetFocus();
            Grid->FocusCell(1, 1);
            try {
                Grid->ShowInplaceEdit();
                Pump();
                ASSERT_TRUE(Grid->EditMode());
                Grid->NormalEdit()->SetText(FromUtf8(Name));
                if (FrameOn) ExpectTheFrameShownAroundTheCell(Grid);
            } catch (const Exception& E) {
                ADD_FAILURE() << "starting the edit: " << Utf8(E.Message());
            }
            try {
                Grid->HideInplaceEdit();
            } catch (const Exception& E) {
                ADD_FAILURE() << "ending the edit: " << Utf8(E.Message());
            }
            EXPECT_FALSE(Grid->EditMode());
            EXPECT_EQ(Utf8(Grid->Cells(1, 1)), Name);
            EXPECT_FALSE(Grid->FocusWindowIfAny() &&
                         winapi::IsWindowVisible(Grid->FocusWindowIfAny()->Handle()));
        }
}

// A cell larger than the grid, scrolled to and from: the frame follows it,
// the sides in view framed, those past the grid left out; a cell not in
// view at all (its column or row not whole in view) has none. The grid made
// larger frames the part that comes into view.
TEST_F(ViewTest, TheFrameOfACellLargerThanTheGridFollowsItsScrolling) {
    Show();
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Grid->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor});
    Grid->FocusHelper()->SetEnabled(true);
    Grid->SetColWidths(1, 150);
    Grid->SetRowHeights(1, 60);
    Grid->SetColWidths(2, 3000);
    Grid->SetRowHeights(2, 2000);
    Grid->SetFocus();
    Grid->FocusCell(2, 2);
    Grid->ShowInplaceEdit();
    Pump();
    const struct {
        const char* Name;
        Integer LeftCol, TopRow, Width;
        bool Framed;
    } Places[] = {{"scrolled to it", 2, 2, 300, true},
                  {"scrolled back, past the view's end", 1, 1, 300, false},
                  {"scrolled to it again", 2, 2, 300, true},
                  {"the grid made larger", 2, 2, 500, true},
                  {"the grid made smaller", 2, 2, 200, true}};
    for (const auto& P : Places) {
        SCOPED_TRACE(P.Name);
        Grid->SetWidth(P.Width);
        Grid->SetLeftCol(P.LeftCol);
        Grid->SetTopRow(P.TopRow);
        Pump();
        ASSERT_TRUE(Grid->EditMode());
        if (P.Framed)
            ExpectTheFrameShownAroundTheCell(Grid);
        else
            EXPECT_FALSE(winapi::IsWindowVisible(Grid->FocusWindowIfAny()->Handle()));
    }
    Grid->HideInplaceEdit();
}

// The focus window of a large cell costs what the part of it on the screen
// costs, not some 16 bytes a pixel of the cell (over a gigabyte for a cell
// of 8000 x 8000 pixels).
TEST_F(ViewTest, TheFocusWindowOfALargeCellTakesLittleMemory) {
    Show();
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetOptions(TGridOptions{goEditing});
    Grid->FocusHelper()->SetEnabled(true);
    Grid->SetColWidths(1, 8000);
    Grid->SetRowHeights(1, 8000);
    Grid->SetFocus();
    const std::int64_t Before = ResidentBytesNow();
    const TChildRun Run = RunInChild(
        [&] {
            Grid->FocusCell(1, 1);
            Grid->ShowInplaceEdit();
            Pump();
            TGridFocusWindow* Frame = Grid->FocusWindowIfAny();
            return Frame && winapi::IsWindowVisible(Frame->Handle()) ? 0 : 1;
        },
        60);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_LT(Run.PeakBytes - Before, std::int64_t(256) << 20);
}

TEST_F(ViewTest, OnlyAFixedCellOpensTheFixedCellEditor) {
    try {
        Grid->ShowFixedInplaceEdit(1, 1);
        FAIL() << "no error for a normal cell";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Cannot start fixed inplace editor in non-fixed cell");
    }
    Grid->SetCells(1, 0, u"Name");
    EXPECT_NO_THROW(Grid->ShowFixedInplaceEdit(1, 0));
    EXPECT_TRUE(Grid->EditTrans()->Visible());
    EXPECT_EQ(Grid->EditTrans()->Text(), u"Name");
    EXPECT_FALSE(Grid->EditTrans()->FilterEdit());
    // With the filter-edit row on, row 0 is its cell.
    Grid->FilterEdit()->SetEnabled(true);
    Grid->ShowFixedInplaceEdit(2, 0);
    EXPECT_TRUE(Grid->EditTrans()->FilterEdit());
    EXPECT_EQ(Grid->EditTrans()->Col(), 2);
}

TEST_F(ViewTest, AtRunTimeNoPointIsOnTheDesignPanel) {
    Show();
    EXPECT_EQ(Grid->DesignHelperHitTest(Grid->ClientWidth() - 20, Grid->ClientHeight() - 10), -1);
}

namespace {

// Whatever changes the edited cell's size or place while it is edited, the
// focus window frames the whole editor and covers none of it: its window
// stands 4 px around the editor and the editor's every pixel lies in the
// region's hole, every pixel of the 4 px ring in its frame.
TEST_F(ViewTest, TheFocusWindowNeverCoversTheEditorWhateverChangesTheCell) {
    auto* Keys = static_cast<THeadlessBackend*>(&::Backend());
    struct Moment {
        const char* Name;
        std::function<void(TTestGrid*)> Change;
        std::function<void(TTestGrid*)> Prepare = [](TTestGrid*) {};
    };
    const Moment Moments[] = {
        {"its column widened", [](TTestGrid* G) { G->SetColWidths(2, 180); }},
        {"its column narrowed", [](TTestGrid* G) { G->SetColWidths(2, 30); }},
        {"its row made taller", [](TTestGrid* G) { G->SetRowHeights(3, 50); }},
        {"a column before it widened", [](TTestGrid* G) { G->SetColWidths(1, 120); }},
        {"Tab to a wider cell", [&](TTestGrid*) { Keys->TypeKey(winapi::VK_TAB); }},
        {"Down to a taller cell", [&](TTestGrid*) { Keys->TypeKey(winapi::VK_DOWN); }},
        {"a merged cell", [](TTestGrid*) {}, [](TTestGrid* G) { G->MergeCells(2, 3, 2, 2); }},
        {"a merged cell widened", [](TTestGrid* G) { G->SetColWidths(3, 40); },
         [](TTestGrid* G) { G->MergeCells(2, 3, 2, 2); }},
        {"right to left", [](TTestGrid* G) { G->SetColWidths(2, 100); },
         [](TTestGrid* G) { G->SetBiDiMode(bdRightToLeft); }},
        {"fixed rows and columns", [](TTestGrid* G) { G->SetColWidths(1, 90); },
         [](TTestGrid* G) {
             G->SetFixedCols(2);
             G->SetFixedRows(2);
         }},
        {"scrolled", [](TTestGrid* G) { G->SetLeftCol(2); }, [](TTestGrid* G) { G->SetColWidths(1, 400); }},
    };
    for (const Moment& M : Moments) {
        SCOPED_TRACE(M.Name);
        Form->SetBounds(0, 0, 700, 400);
        Grid->SetAlign(alClient);
        Grid->SetColCount(6);
        Grid->SetRowCount(10);
        for (Integer c = 0; c < 6; ++c) Grid->SetColWidths(c, 64);
        for (Integer r = 0; r < 10; ++r) Grid->SetRowHeights(r, 22);
        Grid->SetColWidths(3, 150);
        Grid->SetRowHeights(4, 44);
        Grid->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goTabs, goVertLine, goHorzLine});
        Grid->FocusHelper()->SetEnabled(true);
        Grid->SetBiDiMode(bdLeftToRight);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        Grid->SplitAllCells();
        Grid->SetLeftCol(1);
        M.Prepare(Grid);
        Show();
        Grid->SetFocus();
        Grid->FocusCell(2, 3);
        Grid->ShowInplaceEdit();
        Pump();
        M.Change(Grid);
        Pump();
        ASSERT_TRUE(Grid->EditMode());
        TGridFocusWindow* FW = Grid->FocusWindowIfAny();
        ASSERT_NE(FW, nullptr);
        ASSERT_TRUE(winapi::IsWindowVisible(FW->Handle()));
        TRect Editor, Frame;
        winapi::GetWindowRect(Grid->NormalEdit()->Handle(), Editor);
        winapi::GetWindowRect(FW->Handle(), Frame);
        const TRect Cell = Grid->CellRect(Grid->Col(), Grid->Row());
        TPoint At(Cell.Left, Cell.Top);
        winapi::ClientToScreen(Grid->Handle(), At);
        EXPECT_EQ(Frame, TRect(At.X - 4, At.Y - 4, At.X + Cell.Width() + 5, At.Y + Cell.Height() + 5));
        winapi::HRGN Shape = winapi::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(winapi::GetWindowRgn(FW->Handle(), Shape), 0);
        Integer Covered = 0, Open = 0;
        for (Integer y = Frame.Top; y < Frame.Bottom; ++y)
            for (Integer x = Frame.Left; x < Frame.Right; ++x) {
                const bool InFrame = winapi::PtInRegion(Shape, x - Frame.Left, y - Frame.Top);
                const bool OverEditor = x >= Editor.Left && x < Editor.Right && y >= Editor.Top && y < Editor.Bottom;
                Covered += InFrame && OverEditor;
                const bool Ring = x < At.X || y < At.Y || x >= At.X + Cell.Width() || y >= At.Y + Cell.Height();
                Open += Ring && !InFrame;
            }
        winapi::DeleteObject(Shape);
        EXPECT_EQ(Covered, 0) << "editor " << Editor.Left << "," << Editor.Top << " " << Editor.Width() << "x"
                              << Editor.Height() << ", frame " << Frame.Width() << "x" << Frame.Height();
        EXPECT_EQ(Open, 0);
        Grid->HideInplaceEdit();
    }
}

// The focus window goes with the form: minimised or hidden while a cell is
// edited, the form leaves no frame on the desktop; shown again, the frame
// stands around the cell where the form now is.
TEST_F(ViewTest, TheFocusWindowGoesWithTheFormAndComesBackAroundTheCell) {
    struct Moment {
        const char* Name;
        std::function<void()> Away, Back;
    };
    const Moment Moments[] = {
        {"the form minimised", [&] { Form->SetWindowState(wsMinimized); },
         [&] { Form->SetWindowState(wsNormal); }},
        {"the form hidden", [&] { Form->Hide(); }, [&] { Form->Show(); }},
        {"the grid hidden", [&] { Grid->Hide(); }, [&] { Grid->Show(); }},
    };
    for (const Moment& M : Moments) {
        SCOPED_TRACE(M.Name);
        Form->SetBounds(0, 0, 600, 400);
        Grid->SetAlign(alClient);
        Grid->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goVertLine, goHorzLine});
        Grid->FocusHelper()->SetEnabled(true);
        Show();
        Grid->SetFocus();
        Grid->FocusCell(2, 3);
        Grid->ShowInplaceEdit();
        Pump();
        TGridFocusWindow* FW = Grid->FocusWindowIfAny();
        ASSERT_NE(FW, nullptr);
        ASSERT_TRUE(winapi::IsWindowVisible(FW->Handle()));
        M.Away();
        Pump();
        EXPECT_FALSE(winapi::IsWindowVisible(FW->Handle()));
        Form->SetBounds(40, 30, 600, 400);
        M.Back();
        Pump();
        if (!Grid->EditMode()) continue; // the edit ended with the grid hidden
        ASSERT_TRUE(winapi::IsWindowVisible(FW->Handle()));
        const TRect Cell = Grid->CellRect(Grid->Col(), Grid->Row());
        TPoint At(Cell.Left, Cell.Top);
        winapi::ClientToScreen(Grid->Handle(), At);
        TRect Frame;
        winapi::GetWindowRect(FW->Handle(), Frame);
        EXPECT_EQ(Frame, TRect(At.X - 4, At.Y - 4, At.X + Cell.Width() + 5, At.Y + Cell.Height() + 5));
        Grid->HideInplaceEdit();
    }
}

// However an edit starts on a cell the user sees only in part (cut by the
// client area's right or bottom edge, or under the search footer or the
// floating footer), the grid first scrolls the cell wholly into view: the
// editor lies where cells show and the focus window frames it.
TEST_F(ViewTest, AnEditStartedOnACellSeenInPartShowsItWhole) {
    auto* Input = static_cast<THeadlessBackend*>(&::Backend());
    struct Place {
        const char* Name;
        std::function<void()> Prepare;
        // The cell seen in part, from the grid as shown at its start.
        std::function<TPoint()> Cell;
    };
    const Place Places[] = {
        {"cut by the right edge", [] {},
         [&] { return TPoint(Grid->LeftCol() + Grid->VisibleColCount(), 2); }},
        {"cut by the bottom edge", [] {},
         [&] { return TPoint(2, Grid->TopRow() + Grid->VisibleRowCount()); }},
        {"under the search footer", [&] { Grid->SearchFooter()->SetVisible(true); },
         [&] { return TPoint(2, Grid->TopRow() + Grid->VisibleRowCount()); }},
        {"under the floating footer", [&] { Grid->FloatingFooter()->SetVisible(true); },
         [&] { return TPoint(2, Grid->TopRow() + Grid->VisibleRowCount() - 1); }},
    };
    struct Route {
        const char* Name;
        std::function<void(TPoint)> Start;
    };
    const Route Routes[] = {
        {"F2", [&](TPoint) { Input->TypeKey(winapi::VK_F2); }},
        {"a typed character", [&](TPoint) { Input->TypeText(u"7"); }},
        {"EditorMode", [&](TPoint) { Grid->SetEditorMode(true); }},
        {"ShowInplaceEdit", [&](TPoint) { Grid->ShowInplaceEdit(); }},
        {"a click on the part seen, then F2",
         [&](TPoint C) {
             Grid->FocusCell(1, 1);
             const TRect R = Grid->CellRect(C.X, C.Y);
             const TPoint At = Grid->ClientToScreen(TPoint(R.Left + 3, R.Top + 3));
             Input->Click(At.X, At.Y);
             Pump();
             Input->TypeKey(winapi::VK_F2);
         }},
    };
    for (const Place& P : Places)
        for (const Route& R : Routes) {
            SCOPED_TRACE(std::string(P.Name) + ", " + R.Name);
            Form->SetBounds(0, 0, 400, 300);
            Grid->SetAlign(alClient);
            Grid->SetColCount(10);
            Grid->SetRowCount(30);
            Grid->SetDefaultColWidth(90);
            Grid->SetOptions(
                TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine});
            Grid->FocusHelper()->SetEnabled(true);
            Grid->SearchFooter()->SetVisible(false);
            Grid->FloatingFooter()->SetVisible(false);
            P.Prepare();
            Show();
            Grid->SetFocus();
            Grid->SetTopRow(1);
            Grid->SetLeftCol(1);
            Pump();
            const TPoint Cell = P.Cell();
            Grid->FocusCell(Cell.X, Cell.Y);
            Pump();
            R.Start(Cell);
            Pump();
            ASSERT_TRUE(Grid->EditMode());
            EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), Cell);
            // Where cells are seen: the client area above the footers.
            TRect Seen = Grid->ClientRect();
            if (Grid->SearchFooter()->Visible()) Seen.Bottom = Grid->SearchPanel()->Top();
            if (Grid->FloatingFooter()->Visible()) Seen.Bottom = Grid->FooterPanel()->Top();
            const TRect Edited = Grid->CellRect(Cell.X, Cell.Y);
            EXPECT_TRUE(Edited.Left >= Seen.Left && Edited.Top >= Seen.Top && Edited.Right <= Seen.Right &&
                        Edited.Bottom <= Seen.Bottom)
                << "cell " << Edited.Left << "," << Edited.Top << " .. " << Edited.Right << ","
                << Edited.Bottom << " seen to " << Seen.Right << "," << Seen.Bottom;
            TRect Editor;
            winapi::GetWindowRect(Grid->NormalEdit()->Handle(), Editor);
            const TPoint Origin = Grid->ClientToScreen(TPoint(0, 0));
            EXPECT_TRUE(winapi::IsWindowVisible(Grid->NormalEdit()->Handle()));
            EXPECT_LE(Editor.Right - Origin.X, Seen.Right);
            EXPECT_LE(Editor.Bottom - Origin.Y, Seen.Bottom);
            TGridFocusWindow* FW = Grid->FocusWindowIfAny();
            EXPECT_TRUE(FW && winapi::IsWindowVisible(FW->Handle()));
            Grid->HideInplaceEdit();
            Form->Hide();
            Pump();
        }
}

// Rows scroll above the search footer: a row it does not cover needs no
// scroll (also set before the grid is shown), Ctrl+End shows the last row
// whole above it, and hiding the footer there moves the view so that rows
// fill the grid down to its bottom again.
TEST_F(ViewTest, TheLastRowShowsAboveTheSearchFooterAndTheViewFollowsTheFooter) {
    auto* Input = static_cast<THeadlessBackend*>(&::Backend());
    Form->SetBounds(0, 0, 400, 300);
    Grid->SetAlign(alClient);
    Grid->SetColCount(5);
    Grid->SetRowCount(30);
    Grid->SearchFooter()->SetVisible(true);
    Grid->SetRow(6);
    Show();
    EXPECT_EQ(Grid->TopRow(), 1);
    Grid->SetFocus();
    const Integer Last = Grid->RowCount() - 1;
    for (int Round = 0; Round < 2; ++Round) {
        SCOPED_TRACE(Round);
        Grid->SearchFooter()->SetVisible(true);
        Pump();
        Input->PressKey(winapi::VK_CONTROL);
        Input->TypeKey(winapi::VK_END);
        Input->ReleaseKey(winapi::VK_CONTROL);
        Pump();
        ASSERT_EQ(Grid->Row(), Last);
        EXPECT_LE(Grid->CellRect(1, Last).Bottom, Grid->SearchPanel()->Top());
        Grid->SearchFooter()->SetVisible(false);
        Pump();
        // No row more would fit below the last one.
        const TRect Row = Grid->CellRect(1, Last);
        EXPECT_LE(Row.Bottom, Grid->ClientHeight());
        EXPECT_GT(Row.Bottom + Grid->RowHeights(Last - 1), Grid->ClientHeight());
    }
}

} // namespace

namespace {

// Whatever the user does, the form reaches the desktop once per step: the
// grid, its editor and its footer paint in one cycle.
TEST_F(ViewTest, EachStepOfTheUserPresentsTheFormOnce) {
    auto& B = static_cast<THeadlessBackend&>(::Backend());
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetAlign(alClient);
    Grid->SetColCount(30);
    Grid->SetRowCount(500);
    Grid->SetOptions(TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine});
    for (Integer r = 0; r < 500; ++r) Grid->SetCells(1, r, IntToStr(r));
    const TPoint Inside = Grid->ClientToScreen(TPoint(150, 80));
    struct Step {
        const char* Name;
        std::function<void()> Do;
    };
    const Step Steps[] = {
        {"page down", [&] { B.TypeKey(winapi::VK_NEXT); }},
        {"down", [&] { B.TypeKey(winapi::VK_DOWN); }},
        {"end", [&] { B.TypeKey(winapi::VK_END); }},
        {"wheel", [&] { B.MoveMouse(Inside.X, Inside.Y); B.Wheel(-120); }},
        {"click", [&] { B.Click(Inside.X, Inside.Y); }},
        {"F2", [&] { B.TypeKey(winapi::VK_F2); }},
        {"typing in the editor", [&] { B.TypeText(u"7"); }},
        {"escape", [&] { B.TypeKey(winapi::VK_ESCAPE); }},
        {"another look", [&] { Grid->SetLook(glOffice2007); }},
        {"page down in that look", [&] { B.TypeKey(winapi::VK_NEXT); }},
        {"a floating footer shown", [&] { Grid->FloatingFooter()->SetVisible(true); }},
        {"page down over the footer", [&] { B.TypeKey(winapi::VK_NEXT); }},
        {"F2 over the footer", [&] { B.TypeKey(winapi::VK_F2); }},
    };
    Show();
    Grid->SetFocus();
    Pump();
    for (const Step& S : Steps) {
        const Integer Before = B.PresentCount();
        S.Do();
        Pump();
        EXPECT_EQ(B.PresentCount() - Before, 1) << S.Name;
    }
}

// A resize of the form, by the program or by the user through the desktop,
// and the other steps that size, show or uncover the grid: each reaches the
// desktop once, counted after the program has gone idle (when the device
// contexts a control kept for drawing outside its paint are given back).
TEST_F(ViewTest, EachResizeAndEveryStepThatUncoversTheGridPresentsTheFormOnce) {
    auto& B = static_cast<THeadlessBackend&>(::Backend());
    Grid->SetAlign(alClient);
    Grid->SetColCount(30);
    Grid->SetRowCount(500);
    Grid->SetOptions(
        TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine, goColSizing});
    for (Integer r = 0; r < 500; ++r)
        Grid->SetCells(1, r, IntToStr(r));
    auto* Other = Create<TTestGrid>(Form);
    Other->SetParent(Form);
    Other->SetAlign(alRight);
    Other->SetWidth(150);
    TForm* Popup = nullptr;

    auto Desktop = [&](TInputEvent::TKind Kind, TRect Bounds = {}) {
        TInputEvent E;
        E.Kind = Kind;
        E.Window = Form->Handle();
        E.Bounds = Bounds;
        QueueInput(E);
    };
    auto FormCorner = [&] {
        TRect R;
        winapi::GetWindowRect(Form->Handle(), R);
        return TPoint(R.Right - 2, R.Bottom - 2);
    };
    auto Divider = [&] {
        const TRect C = Grid->CellRect(1, 0);
        return Grid->ClientToScreen(TPoint(C.Right - 1, (C.Top + C.Bottom) / 2));
    };
    auto Thumb = [&] {
        return Grid->ClientToScreen(
            TPoint(Grid->ClientWidth() + winapi::GetSystemMetrics(winapi::SM_CXVSCROLL) / 2,
                   winapi::GetSystemMetrics(winapi::SM_CYVSCROLL) + 4));
    };
    auto MoveBy = [&](TPoint P, Integer DX, Integer DY) { B.MoveMouse(P.X + DX, P.Y + DY); };
    struct Step {
        const char* Name;
        bool Shows; // changes what the form shows: presented exactly once (else at most once)
        std::function<void()> Do;
    };
    const Step Steps[] = {
        {"the program's SetBounds", true, [&] { Form->SetBounds(100, 100, 640, 420); }},
        {"the program's SetWidth", true, [&] { Form->SetWidth(620); }},
        {"the desktop's resize", true,
         [&] { Desktop(TInputEvent::TKind::Moved, Bounds(100, 100, 660, 440)); }},
        {"the desktop's resize under the pointer", true,
         [&] {
             Desktop(TInputEvent::TKind::Moved, Bounds(100, 100, 700, 460));
             const TPoint P = Grid->ClientToScreen(TPoint(400, 300));
             B.MoveMouse(P.X, P.Y);
         }},
        {"a press on the frame's corner", false,
         [&] {
             MoveBy(FormCorner(), 0, 0);
             B.PressButton();
         }},
        {"the frame dragged out", true, [&] { MoveBy(FormCorner(), 20, 10); }},
        {"the frame dragged in", true, [&] { MoveBy(FormCorner(), -30, -20); }},
        {"the frame let go", false, [&] { B.ReleaseButton(); }},
        {"maximised", true, [&] { Form->SetWindowState(wsMaximized); }},
        {"restored", true, [&] { Form->SetWindowState(wsNormal); }},
        {"hidden", false, [&] { Form->Hide(); }},
        {"shown again", true, [&] { Form->Show(); }},
        {"minimised by the desktop", false, [&] { Desktop(TInputEvent::TKind::Minimized); }},
        {"restored by the desktop", false, [&] { Desktop(TInputEvent::TKind::Restored); }},
        {"a press on a header divider", false,
         [&] {
             MoveBy(Divider(), 0, 0);
             B.PressButton();
         }},
        {"the divider dragged", false, [&] { MoveBy(Divider(), 25, 0); }},
        {"the divider let go", true, [&] { B.ReleaseButton(); }},
        {"a press on the scroll box", false,
         [&] {
             MoveBy(Thumb(), 0, 0);
             B.PressButton();
         }},
        {"the scroll box dragged", false, [&] { MoveBy(Thumb(), 0, 40); }},
        {"the scroll box let go", true, [&] { B.ReleaseButton(); }},
        {"the footer shown", true, [&] { Grid->FloatingFooter()->SetVisible(true); }},
        {"the footer's own resize", true, [&] { Grid->FloatingFooter()->SetHeight(40); }},
        {"a click on the other grid", true,
         [&] {
             const TPoint P = Other->ClientToScreen(TPoint(60, 60));
             B.Click(P.X, P.Y);
         }},
        {"a click back on the grid", true,
         [&] {
             const TPoint P = Grid->ClientToScreen(TPoint(150, 80));
             B.Click(P.X, P.Y);
         }},
        {"a pop-up shown over the grid", false,
         [&] {
             Popup = Create<TForm>(Form);
             Popup->SetBorderStyle(bsNone);
             Popup->SetBounds(200, 200, 120, 90);
             Popup->Show();
         }},
        {"the pop-up closed", true, [&] { Popup->Hide(); }},
    };
    Show();
    Grid->SetFocus();
    Pump();
    B.SetIdleHandler([] {});
    for (const Step& S : Steps) {
        const Integer Before = B.PresentCount(Form->Handle());
        S.Do();
        Pump();
        Application->HandleMessage(); // goes idle
        const Integer Presents = B.PresentCount(Form->Handle()) - Before;
        if (S.Shows)
            EXPECT_EQ(Presents, 1) << S.Name;
        else
            EXPECT_LE(Presents, 1) << S.Name;
    }
    B.SetIdleHandler(nullptr);
    EXPECT_EQ(Grid->ColWidths(1), Grid->DefaultColWidth() + 25) << "the divider was dragged";
    EXPECT_GT(Grid->TopRow(), 1) << "the scroll box was dragged";
    EXPECT_TRUE(Grid->Focused());
}

} // namespace

// Many fixed rows and columns, leading and trailing, of the largest size a
// grid keeps sum past an Integer: the grid and the thumbs of every kind of
// scroll bar paint, and the last cell is reached, within one (each kind in
// a child, so that a sanitizer's report fails that kind alone).
TEST_F(ViewTest, ManyFixedLinesOfTheLargestSizePaintWithEveryKindOfScrollBar) {
    for (TScrollType Kind : {ssNormal, ssFlat, ssEncarta, ssMetro}) {
        const TChildRun Run = RunInChild(
            [&] {
                Grid->SetScrollType(Kind);
                Grid->SetColCount(70000);
                Grid->SetRowCount(70000);
                Grid->SetFixedCols(35000);
                Grid->SetFixedRows(35000);
                Grid->SetFixedRightCols(34990);
                Grid->SetFixedFooters(34990);
                Grid->SetDefaultColWidth(TCustomGrid::MaxSize);
                Grid->SetDefaultRowHeight(TCustomGrid::MaxSize);
                Show();
                Grid->SetFocus();
                Grid->SetCol(35005);
                Grid->SetRow(35005);
                Grid->Repaint();
                for (TScrollControl* Bar : {Grid->VScrollControl(), Grid->HScrollControl()})
                    if (Bar) Bar->Repaint();
                Pump();
                return Grid->Col() == 35005 && Grid->Row() == 35005 ? 0 : 10;
            },
            120);
        EXPECT_EQ(Run.ExitCode, 0) << Kind;
    }
}

// Scrolling repaints the merged fixed cells along the shown part: on a grid
// of many empty columns (suppressed by a saved layout) or rows, which all
// count as shown, each scroll walks them once, not once for each of them.
TEST_F(ViewTest, ScrollingAGridOfManyEmptyColumnsOrRowsEnds) {
    constexpr Integer Many = 50000;
    for (const bool Columns : {true, false}) {
        const TChildRun Run = RunInChild(
            [&] {
                const rlimit Limit{60, 60};
                setrlimit(RLIMIT_CPU, &Limit);
                Grid->SetAlign(alClient);
                Grid->SetColCount(Columns ? Many : 40);
                Grid->SetRowCount(Columns ? 40 : Many);
                if (Columns) {
                    String Widths, Shown;
                    for (Integer c = 0; c < Many; ++c) {
                        Widths += String(c ? u"," : u"") + (c >= 2 && c < Many - 8 ? u"0" : u"50");
                        Shown += String(c ? u"," : u"") + u"1";
                    }
                    Grid->StringToColumnStates(IntToStr(Many) + u"#" + Widths + u"##" + Shown);
                } else {
                    Grid->SetDefaultRowHeight(0);
                    for (Integer r = 0; r < 2; ++r)
                        Grid->SetRowHeights(r, 20);
                }
                Show();
                for (Integer Step = 1; Step <= 10; ++Step) {
                    if (Columns)
                        Grid->SetTopRow(Step);
                    else
                        Grid->SetLeftCol(Step);
                    Grid->Repaint();
                    Pump();
                }
                return (Columns ? Grid->TopRow() : Grid->LeftCol()) == 10 ? 0 : 10;
            },
            600);
        EXPECT_EQ(Run.ExitCode, 0) << (Columns ? "columns" : "rows");
    }
}

// Suppressing (and bringing back) the columns of a shown grid one by one
// costs each step its own column, not a walk of the empty ones.
TEST_F(ViewTest, SuppressingManyColumnsOneByOneOnAShownGridEnds) {
    constexpr Integer Many = 100000;
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->SetAlign(alClient);
            Grid->SetColCount(Many);
            Grid->SetRowCount(40);
            Show();
            for (Integer c = 2; c < Many - 8; ++c)
                Grid->SuppressColumn(c);
            Grid->Repaint();
            Pump();
            for (Integer c = 2; c < Many - 8; ++c)
                Grid->UnSuppressColumn(c);
            return Grid->ColWidths(Many / 2) == Grid->DefaultColWidth() ? 0 : 10;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Grid lines and the text's offset in its cell past any screen, given by
// every setter, are taken as the largest size the grid keeps: painting the
// cells, sizing them to their text and reaching the last cell stay within
// an Integer (each case in a child, so that a sanitizer's report fails the
// case alone).
TEST_F(ViewTest, LinesAndTextOffsetsPastAnyScreenAreTakenAsTheLargestTheGridKeeps) {
    const struct {
        const char* Route;
        std::function<void(TTestGrid*, Integer)> Set;
        std::function<Integer(TTestGrid*)> Get;
    } Routes[] = {
        {"grid lines", [](TTestGrid* G, Integer V) { G->SetGridLineWidth(V); },
         [](TTestGrid* G) { return G->GridLineWidth(); }},
        {"fixed grid lines", [](TTestGrid* G, Integer V) { G->SetGridFixedLineWidth(V); },
         [](TTestGrid* G) { return G->GridFixedLineWidth(); }},
        {"text offset across", [](TTestGrid* G, Integer V) { G->SetXYOffset(TPoint(V, 2)); },
         [](TTestGrid* G) { return G->XYOffset().X; }},
        {"text offset down", [](TTestGrid* G, Integer V) { G->SetXYOffset(TPoint(2, V)); },
         [](TTestGrid* G) { return G->XYOffset().Y; }},
    };
    for (const auto& R : Routes)
        for (Integer Size : {TCustomGrid::MaxSize + 1, 1 << 30, std::numeric_limits<Integer>::max()}) {
            const TChildRun Run = RunInChild(
                [&] {
                    Grid->SetColCount(50);
                    Grid->SetRowCount(50);
                    Grid->SetCells(1, 1, u"text");
                    Grid->SetCells(49, 49, u"last");
                    Show();
                    R.Set(Grid, Size);
                    if (R.Get(Grid) != TCustomGrid::MaxSize) return 10;
                    Grid->Repaint();
                    Pump();
                    Grid->AutoSizeColumns(false, 2);
                    Grid->AutoSizeRows(false, 2);
                    Grid->SetFocus();
                    Grid->SetCol(49);
                    Grid->SetRow(49);
                    Grid->Repaint();
                    Pump();
                    return 0;
                },
                120);
            EXPECT_EQ(Run.ExitCode, 0) << R.Route << " " << Size;
        }
}
