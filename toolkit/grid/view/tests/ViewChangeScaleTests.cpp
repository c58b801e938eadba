/*
 * Checks four separate behaviours of the grid view: scaling on a change of pixel density, reading
 * a cell as a number, and the life and placement of a pop-up tool bar. The scale test sets sizes
 * first, then compares them after a 96 to 144 change. The pop-up tests use a small subclass that
 * records where it was shown, so that the mouse moves sent to the grid can be checked against both
 * visibility and position.
 */
#include "ViewTestSupport.h"

#include "grid/GridError.h"
#include "windowing/Messages.h"

namespace {

class TTestPopup : public TKelGridPopup {
public:
    using TKelGridPopup::TKelGridPopup;
    // A fixed answer keeps the result independent of where the real pointer stands during the run.
    bool MouseInPopup() override { return false; }
    TPoint ShownAt{-1, -1};
    void Show(TPoint PT) override {
        ShownAt = PT;
        TKelGridPopup::Show(PT);
    }
};

} // namespace

TEST_F(ViewTest, ChangeOfScaleFrom96To144) {
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetDefaultRowHeight(22);
    for (Integer c = 0; c < 3; ++c) Grid->SetColWidths(c, 64);
    Grid->SetRowHeights(2, 30);
    Grid->Font()->SetHeight(-11);
    Grid->SetFontSizes(1, 1, 8); // a height of -11 at 96 pixels per inch
    Integer Events = 0;
    Single Scale = 0;
    Grid->OnChangeScale = [&](TObject*, Single NewScale) {
        ++Events;
        Scale = NewScale;
    };

    // Equal old and new values give a ratio of 1, so no event fires and no width moves.
    Grid->HandleChangeScale(1, 1, true);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(Grid->ColWidths(1), 64);

    // The ratio is 144 / 96 = 1.5: widths 64 to 96, default row height 22 to 33, the row with its
    // own height 30 to 45. The cell font goes from -11 to -16.5, rounded to -17; working it out
    // again from 8 points would give -16.
    Grid->HandleChangeScale(144, 96, true);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(Scale, Grid->DPIScale());
    for (Integer c = 0; c < 3; ++c) EXPECT_EQ(Grid->ColWidths(c), 96);
    EXPECT_EQ(Grid->DefaultRowHeight(), 33);
    EXPECT_EQ(Grid->RowHeights(2), 45);
    TFont Font;
    TBrush Brush;
    TGridDrawState State;
    Grid->GetFontProperties(1, 1, 1, State, &Font, &Brush, false);
    EXPECT_EQ(Font.Height(), -17);
}

TEST_F(ViewTest, CellToRealReadsNumbersAndLocatesErrors) {
    Grid->SetCells(1, 1, u"");
    EXPECT_EQ(Grid->CellToReal(1, 1), 0.0);
    Grid->SetCells(1, 1, u"12.5");
    EXPECT_EQ(Grid->CellToReal(1, 1), 12.5);
    Grid->SetCells(1, 1, u"(3)");
    EXPECT_EQ(Grid->CellToReal(1, 1), -3.0);
    Grid->SetCells(2, 1, u"12ab");
    try {
        Grid->CellToReal(2, 1);
        FAIL() << "no error";
    } catch (const EKelGridError& E) {
        // Positions count from 1: in "12ab" the first character that is no part of a number is the
        // third.
        EXPECT_EQ(E.Message(), u"Error at position: 3 in Cell [2, 1].");
    }
}

TEST_F(ViewTest, PopupToolBarShowsAndHides) {
    auto* Popup = Create<TTestPopup>(nullptr);
    Popup->Hide();
    EXPECT_FALSE(Popup->Visible());
    Popup->Show(TPoint(10, 10));
    EXPECT_TRUE(Popup->Visible());
    Popup->Hide();
    EXPECT_FALSE(Popup->Visible());

    Grid->SetPopupToolBar(Popup);
    EXPECT_EQ(Grid->PopupToolBar(), Popup);
    // Freeing the pop-up must also clear the grid's reference to it, or the grid would keep a
    // dangling pointer.
    Free(Popup);
    EXPECT_EQ(Grid->PopupToolBar(), nullptr);
}

TEST_F(ViewTest, PopupToolBarFollowsThePointerByItsMode) {
    Show();
    Grid->SetBounds(0, 0, 400, 250);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Pump();
    auto* Popup = Create<TTestPopup>(Form);
    Grid->SetPopupToolBar(Popup);
    // A move hides the pop-up of another cell, the next one shows it.
    auto Hover = [&](Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        for (Integer i = 0; i < 2; ++i)
            Grid->Perform(winapi::WM_MOUSEMOVE, 0, winapi::MAKELPARAM((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 + i));
    };
    struct Case {
        const char* Name;
        TPopupToolBarMode Mode;
        TPoint Cell;
        bool Shown;
    };
    const Case Cases[] = {
        {"normal cells only: a header shows none", tbHoverNormalCell, {2, 0}, false},
        {"normal cells only: a normal cell", tbHoverNormalCell, {2, 2}, true},
        {"any hovered cell: a header", tbHoverCell, {3, 0}, true},
        {"the active cell", tbActiveCell, {1, 1}, true},
        {"the active cell: another cell hides it", tbActiveCell, {3, 3}, false},
        {"none", tbNone, {2, 3}, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Popup->Hide();
        // Forgets the cell of the case before, so that the cell checked below was set by this
        // hover.
        Popup->SetCell(TPoint(-1, -1));
        Grid->SetPopupToolBarMode(C.Mode);
        Hover(C.Cell.X, C.Cell.Y);
        EXPECT_EQ(Popup->Visible(), C.Shown);
        if (C.Shown) {
            EXPECT_EQ(Popup->Cell(), C.Cell);
        }
    }
    // Over the active cell the pop-up stands 44 pixels above it.
    Popup->Hide();
    Grid->SetPopupToolBarMode(tbActiveCell);
    Hover(1, 1);
    const TRect R = Grid->CellRect(1, 1);
    EXPECT_EQ(Popup->ShownAt, Grid->ClientToScreen(TPoint(R.Left, R.Top - 44)));
}
