// The grid's scroll bars: thumb-drag hints, live scrolling, proportional
// thumbs, the painted and flat looks, the cell scroll bar, drag scroll and
// smooth scroll on the manual clock, and forgetting removed components.

#include "InputTestSupport.h"
#include "rtltesting/ChildRun.h"

#include "graphics/ImageList.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "windowing/ScrollBar.h"

#include <cmath>
#include <functional>
#include <unistd.h>

using namespace winapi;

namespace {

// Tests for the scroll bars of one grid that every test drives through window messages, property
// calls and a manual clock. The fixture gives the grid a fixed geometry, with no border, no fixed
// cells and rows of 20 pixels, so that the tests can work out thumb sizes, last rows and hint
// texts as plain numbers. A test changes the counts or options it needs, sends scroll codes or
// lets time pass, then reads the result back from the grid or from the platform's scroll info.
// Expected positions therefore depend on the sizes set before each test.
class ScrollBarTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Grid->SetBorderStyle(bsNone);
        Grid->SetBounds(0, 0, 400, 231);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetDefaultRowHeight(20);
        Show();
    }
    // Sends a scroll message as the grid's own bar would: code in the low word, position in the
    // high word, and a zero lParam. A non-zero lParam names a scroll bar control instead, which is
    // how the cell scroll bar test addresses its bar.
    void Scroll(UINT Msg, Integer Code, Integer Pos) { Grid->Perform(Msg, MAKEWPARAM(Code, Pos), 0); }
    // Moving the clock alone is not enough: the pump afterwards lets whatever has fallen due be
    // handled before the test reads the grid.
    void Wait(Cardinal Ms) {
        Clock->Advance(Ms);
        Pump();
    }
};

} // namespace

TEST_F(ScrollBarTest, ThumbDragHintNamesTheColumnOrRowUntilTheDragEnds) {
    Grid->SetColCount(20);
    Grid->SetDefaultColWidth(75); // five columns beside the vertical bar
    Grid->SetRowCount(100);
    // The expected "Col : 15" rests on this count: with 20 columns and 5 in view, the last
    // possible left column is 20 - 5 = 15, and position 127 stands for that end of the scale.
    ASSERT_EQ(Grid->VisibleColCount(), 5);
    Grid->SetScrollHints(shBoth);
    ASSERT_NE(Grid->ScrollHintWindow(), nullptr);
    // Taken from the grid rather than written as a number, because the horizontal bar also takes
    // height from the rows.
    const Integer LastTop = 100 - Grid->VisibleRowCount();
    struct TCase {
        UINT Msg;
        Integer Pos;
        String Hint;
    } Cases[] = {
        {WM_HSCROLL, 127, u"Col : 15"},
        {WM_HSCROLL, 0, u"Col : 0"},
        {WM_VSCROLL, 127, u"Row : " + IntToStr(LastTop)},
        {WM_VSCROLL, 0, u"Row : 0"},
    };
    for (const TCase& Case : Cases) {
        Scroll(Case.Msg, SB_THUMBTRACK, Case.Pos);
        EXPECT_TRUE(Grid->ScrollHintShowing());
        EXPECT_EQ(Grid->ScrollHintWindow()->Caption(), Case.Hint);
        // The end of the scroll, not the last thumb position, hides the hint, so every case starts
        // with no hint showing.
        Scroll(Case.Msg, SB_ENDSCROLL, 0);
        EXPECT_FALSE(Grid->ScrollHintShowing());
    }
    // The handler may say it otherwise; the horizontal hint gets the column.
    Integer Told = -1;
    // The handler runs before the caption is set and its Text replaces the default wording. ARow
    // carries the column when the horizontal bar is dragged, hence 15 below.
    Grid->OnScrollHint = [&](TObject*, Integer ARow, String& Text) {
        Told = ARow;
        Text = u"Page " + IntToStr(ARow);
    };
    Scroll(WM_HSCROLL, SB_THUMBTRACK, 127);
    EXPECT_EQ(Told, 15);
    EXPECT_EQ(Grid->ScrollHintWindow()->Caption(), u"Page 15");
    // Only the bars the hint kind names show hints.
    Scroll(WM_HSCROLL, SB_ENDSCROLL, 0);
    Grid->SetScrollHints(shVertical);
    Scroll(WM_HSCROLL, SB_THUMBTRACK, 127);
    EXPECT_FALSE(Grid->ScrollHintShowing());
}

TEST_F(ScrollBarTest, ScrollSynchMovesTheViewWhileTheThumbIsDragged) {
    Grid->SetRowCount(100);
    const Integer LastTop = 100 - Grid->VisibleRowCount();
    for (bool Synch : {true, false}) {
        // The first pass leaves the view at the last row, so the top row must go back to 0 or the
        // pass without synch could not show that tracking leaves the view alone.
        Grid->SetTopRow(0);
        Grid->SetScrollSynch(Synch);
        Scroll(WM_VSCROLL, SB_THUMBTRACK, 127);
        EXPECT_EQ(Grid->TopRow(), Synch ? LastTop : 0) << Synch;
        // Dropping the thumb moves the view in both modes; the setting only decides whether the
        // tracking before it does too.
        Scroll(WM_VSCROLL, SB_THUMBPOSITION, 127);
        EXPECT_EQ(Grid->TopRow(), LastTop) << Synch;
    }
}

TEST_F(ScrollBarTest, ProportionalThumbIsTheVisibleShareOnTheScale) {
    Grid->SetColCount(2);
    // With every row in view nothing is set.
    Grid->SetRowCount(5);
    Grid->SetScrollProportional(true);
    SCROLLINFO Info;
    // GetScrollInfo fills in just the fields the mask asks for, so the mask has to be set before
    // each first use of the structure.
    Info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, Info));
    EXPECT_EQ(Info.nPage, 0u);

    Grid->SetRowCount(100);
    Grid->SetScrollProportional(true);
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, Info));
    // The share of the rows in view: 2101 is 100 rows of 21 pixels, 20 and a line, plus one. 230 /
    // 2101 is about 0.1095.
    const Single Ratio = Single(230) / Single(2101);
    // Widens the range so that the thumb takes its share while the furthest reachable position
    // stays 127. Here (0.1095 + 127) / 0.8905 is about 142.7, cut to 142; the page is then 142 -
    // 126 = 16, and 142 - 16 + 1 gives 127 again.
    const Integer Max = Integer(std::trunc((Ratio + 127) / (1 - Ratio)));
    EXPECT_EQ(Info.nMax, Max);
    EXPECT_EQ(Info.nPage, UINT(Max - 126));
    EXPECT_EQ(Info.nPos, 0);
    // Scrolling keeps the thumb's size.
    Grid->SetTopRow(50);
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, Info));
    EXPECT_EQ(Info.nPage, UINT(Max - 126));
    // Row 50 starts at 50 * 21 + 1 = 1051, and 1051 / 1870 * 128 is about 71.9, so the position is
    // cut to 71.
    EXPECT_EQ(Info.nPos, Integer(std::trunc(1051.0 / (2101 - 231) * 128)));
}

// A needed bar stays shown whatever sizes the grid or changes its rows and
// columns with proportional thumbs on, and a resize keeps the thumb's
// share: the platform grid's own scale put on in between never leaves the
// bar hidden, nor shows and hides it again and again (each step runs in a
// child, so a runaway ends one case).
TEST_F(ScrollBarTest, ProportionalThumbsSurviveEveryResizeAndChange) {
    struct Step {
        const char* Name;
        std::function<void()> Do;
        bool KeepsShare;
    };
    const Step Steps[] = {
        {"narrower", [&] { Form->SetBounds(0, 0, 700, 280); }, true},
        {"lower", [&] { Form->SetBounds(0, 0, 800, 150); }, true},
        {"taller and wider", [&] { Form->SetBounds(0, 0, 900, 400); }, true},
        {"more rows", [&] { Grid->SetRowCount(300); }, true},
        {"wider columns", [&] { Grid->SetDefaultColWidth(150); }, true},
        {"scrolled to the end",
         [&] {
             Grid->SetTopRow(Grid->RowCount() - 1);
             Grid->SetLeftCol(Grid->ColCount() - 1);
         },
         true},
    };
    for (const Step& S : Steps) {
        // The child's verdict comes back as its exit code, so the checks inside return numbers
        // instead of using EXPECT. Zero means that both bars passed.
        const TChildRun Run = RunInChild([&] {
            Form->SetBounds(0, 0, 800, 300);
            // With alClient the grid follows the form, which is what makes the steps that only set
            // the form's bounds resize the grid.
            Grid->SetAlign(alClient);
            Grid->SetBorderStyle(bsSingle);
            Grid->SetFixedCols(1);
            Grid->SetFixedRows(1);
            Grid->SetColCount(12);
            Grid->SetRowCount(100);
            Grid->SetScrollBars(ssBoth);
            Grid->SetScrollProportional(true);
            Pump();
            S.Do();
            Pump();
            // Each bar that is needed shows a thumb of its share.
            for (const Integer Bar : {SB_VERT, SB_HORZ}) {
                // A bar is needed when the scrolling cells in view and the fixed ones together
                // fall short of the count. Bars that are not needed are left unchecked.
                const bool Needed = Bar == SB_VERT ? Grid->VisibleRowCount() + Grid->FixedRows() < Grid->RowCount()
                                                   : Grid->VisibleColCount() + Grid->FixedCols() < Grid->ColCount();
                SCROLLINFO Info;
                Info.fMask = SIF_ALL;
                GetScrollInfo(Grid->Handle(), Bar, Info);
                const bool Shown = GetWindowLong(Grid->Handle(), GWL_STYLE) & (Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
                // Codes 10 and 11 mean a needed bar, vertical or horizontal, that is hidden or
                // whose thumb fills the whole range.
                if (Needed && (!Shown || Integer(Info.nPage) > Info.nMax - Info.nMin)) return Bar == SB_VERT ? 10 : 11;
                // Codes 12 and 13 mean the bar is there but its page is zero, so the proportional
                // share was lost.
                if (Needed && S.KeepsShare && Info.nPage == 0) return Bar == SB_VERT ? 12 : 13;
            }
            return 0;
        }, 60);
        EXPECT_EQ(Run.ExitCode, 0) << S.Name;
    }
}

// Every change that moves no window (counts, sizes, the fixed rows and
// columns) leaves the bars, once the grid has painted, with the thumbs of
// their share, as a new setting gives them; the view of the bars a user
// has never shows the platform's plain scale.
TEST_F(ScrollBarTest, ProportionalThumbsShowTheirShareAfterEveryChange) {
    const std::pair<const char*, std::function<void()>> Changes[] = {
        {"more rows", [&] { Grid->SetRowCount(300); }},
        {"fewer rows", [&] { Grid->SetRowCount(60); }},
        {"more columns", [&] { Grid->SetColCount(30); }},
        {"a wider column", [&] { Grid->SetColWidths(3, 300); }},
        {"every column wider",
         [&] {
             for (Integer c = 0; c < Grid->ColCount(); ++c)
                 Grid->SetColWidths(c, 90 + c);
         }},
        {"a taller row", [&] { Grid->SetRowHeights(5, 120); }},
        {"a new default width", [&] { Grid->SetDefaultColWidth(150); }},
        {"a new default height", [&] { Grid->SetDefaultRowHeight(35); }},
        {"more fixed rows and columns",
         [&] {
             Grid->SetFixedRows(2);
             Grid->SetFixedCols(2);
         }},
        {"scrolled, then more rows",
         [&] {
             Grid->SetTopRow(40);
             Grid->SetLeftCol(6);
             Grid->SetRowCount(500);
         }},
    };
    for (const auto& [Name, Change] : Changes) {
        // One grid serves all the changes, so counts, sizes, fixed cells and scroll position are
        // put back before each of them. At 12 columns and 100 rows both bars are needed.
        Grid->SetBorderStyle(bsSingle);
        Grid->SetColCount(12);
        Grid->SetRowCount(100);
        Grid->SetDefaultColWidth(64);
        Grid->SetDefaultRowHeight(20);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SetTopRow(1);
        Grid->SetLeftCol(1);
        Grid->SetScrollBars(ssBoth);
        Grid->SetScrollProportional(true);
        Pump();
        Change();
        Pump();
        for (const Integer Bar : {SB_VERT, SB_HORZ}) {
            SCROLLINFO Shown;
            Shown.fMask = SIF_ALL;
            ASSERT_TRUE(GetScrollInfo(Grid->Handle(), Bar, Shown));
            // Recomputes the bar on purpose, after Shown has been read. Reading Shown later would
            // compare the fresh values with themselves.
            Bar == SB_VERT ? Grid->UpdateProportionalVScroll() : Grid->UpdateProportionalHScroll();
            SCROLLINFO Fresh;
            Fresh.fMask = SIF_ALL;
            ASSERT_TRUE(GetScrollInfo(Grid->Handle(), Bar, Fresh));
            const char* Which = Bar == SB_VERT ? "vertical" : "horizontal";
            // Without this, two bars that both lost their share would have equal zero pages and
            // pass the comparisons below.
            EXPECT_GT(Fresh.nPage, 0u) << Name << ", " << Which;
            EXPECT_EQ(Shown.nMax, Fresh.nMax) << Name << ", " << Which;
            EXPECT_EQ(Shown.nPage, Fresh.nPage) << Name << ", " << Which;
            EXPECT_EQ(Shown.nPos, Fresh.nPos) << Name << ", " << Which;
        }
    }
}

TEST_F(ScrollBarTest, PaintedBarsReplaceTheNormalOnesAndFlatBarsStayNormal) {
    Grid->SetScrollBars(ssBoth);
    Grid->SetScrollType(ssMetro);
    ASSERT_NE(Grid->VScrollControl(), nullptr);
    ASSERT_NE(Grid->HScrollControl(), nullptr);
    EXPECT_EQ(Grid->VScrollControl()->Width(), 6);
    EXPECT_EQ(Grid->HScrollControl()->Height(), 6);
    // While painted bars stand in, the grid reports no platform bars; the earlier ssBoth is kept
    // aside and comes back with ssNormal.
    EXPECT_EQ(Grid->ScrollBars(), ssNone);

    Grid->SetScrollType(ssNormal);
    EXPECT_EQ(Grid->VScrollControl(), nullptr);
    EXPECT_EQ(Grid->HScrollControl(), nullptr);
    EXPECT_EQ(Grid->ScrollBars(), ssBoth);

    // Only the bars ScrollBars has become painted ones.
    Grid->SetScrollBars(ssVertical);
    Grid->SetScrollType(ssMetro);
    EXPECT_NE(Grid->VScrollControl(), nullptr);
    EXPECT_EQ(Grid->HScrollControl(), nullptr);
    Grid->SetScrollType(ssNormal);

    for (TScrollType Flat : {ssFlat, ssEncarta}) {
        Grid->SetScrollBars(ssHorizontal);
        Grid->SetScrollType(Flat);
        EXPECT_EQ(Grid->ScrollType(), Flat);
        // The flat kinds are remembered as the scroll type but do not become active, so the
        // platform bars and ScrollBars stay as they were.
        EXPECT_FALSE(Grid->FlatScrollBarsActive());
        EXPECT_EQ(Grid->ScrollBars(), ssHorizontal);
        EXPECT_EQ(Grid->VScrollControl(), nullptr);
        Grid->SetScrollType(ssNormal);
    }
}

TEST_F(ScrollBarTest, CellScrollBarMovesWithinItsRangeAndTellsTheCell) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    Grid->AddScrollBar(1, 2, false);
    TScrollBar* Bar = Grid->CellScrollBar();
    // The messages below identify the bar by its window handle, so the handle must exist first.
    Bar->HandleNeeded();
    Bar->SetParams(0, 0, 150);
    Grid->SetScrollCell(1, 2);
    std::vector<std::vector<Integer>> Told;
    Grid->OnScrollCell = [&](TObject*, Integer ACol, Integer ARow, Integer Pos, Integer Min, Integer Max) {
        Told.push_back({ACol, ARow, Pos, Min, Max});
    };
    struct TCase {
        Integer Code, Pos, Expected;
    } Cases[] = {
        {SB_LINEDOWN, 0, 10}, {SB_PAGEDOWN, 0, 110}, {SB_PAGEDOWN, 0, 150},
        {SB_LINEUP, 0, 140},  {SB_THUMBTRACK, 42, 42}, {SB_PAGEUP, 0, 0},
    };
    // The cases build on each other: a line moves 10 and a page 100, held within 0 to 150. From
    // 110 a page down would give 210 and stops at 150; from 42 a page up stops at 0.
    for (const TCase& Case : Cases) {
        Told.clear();
        const LRESULT Result = Grid->Perform(WM_VSCROLL, MAKEWPARAM(Case.Code, Case.Pos),
                                             reinterpret_cast<LPARAM>(Bar->Handle()));
        EXPECT_EQ(Bar->Position(), Case.Expected) << Case.Code;
        EXPECT_EQ(Result, 1);
        EXPECT_EQ(Grid->GetScrollPosition(1, 2), Case.Expected);
        // Comparing the whole list also proves that each move calls the handler exactly once.
        EXPECT_EQ(Told, (std::vector<std::vector<Integer>>{{1, 2, Case.Expected, 0, 150}}));
    }
    // Already at the top: no move, nothing told, the grid does not scroll.
    Told.clear();
    Grid->SetRowCount(100);
    // Row 5 leaves room to scroll up, so a line up wrongly passed on to the grid would show as a
    // changed top row.
    Grid->SetTopRow(5);
    EXPECT_EQ(Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(Bar->Handle())), 0);
    EXPECT_TRUE(Told.empty());
    EXPECT_EQ(Grid->TopRow(), 5);
}

TEST_F(ScrollBarTest, DragNearAnEdgeScrollsAfterTheInitialDelayThenAtTheRepeatDelay) {
    Grid->SetRowCount(100);
    Grid->SetTopRow(20);
    TDragScrollOptions* Options = Grid->DragScrollOptions();
    Options->SetActive(true);
    Options->Margins()->SetTopMargin(10);
    Options->Delays()->SetInitialDelay(1000);
    Options->Delays()->SetRepeatDelay(200);
    Integer Ticks = 0;
    bool Veto = false;
    Grid->OnDragScroll = [&](TObject*, Integer, Integer, TDragScrollDirection& Dir, bool& CanScroll) {
        // Counted before the veto is applied, so the vetoed tick is among the 4 expected: at 1000,
        // 1200, 1400 and 1600 ms, with only three rows moved.
        ++Ticks;
        EXPECT_TRUE(Dir.Contains(dsdUp));
        CanScroll = !Veto;
    };
    bool Accept = true;
    // A y of 5 lies inside the top margin of 10, which starts the timer with the initial delay.
    Grid->DragOver(nullptr, 100, 5, dsDragEnter, Accept);
    ASSERT_NE(Grid->DragScrollTimer(), nullptr);
    EXPECT_EQ(Grid->DragScrollTimer()->Owner(), Form);
    Wait(999);
    EXPECT_EQ(Grid->TopRow(), 20);
    Wait(1);
    EXPECT_EQ(Grid->TopRow(), 19);
    Wait(200);
    EXPECT_EQ(Grid->TopRow(), 18);
    Veto = true; // this tick only
    // A veto skips one move but leaves the timer running, as the next wait shows.
    Wait(200);
    EXPECT_EQ(Grid->TopRow(), 18);
    Veto = false;
    Wait(200);
    EXPECT_EQ(Grid->TopRow(), 17);
    EXPECT_EQ(Ticks, 4);
    // Out of the margins the timer goes; leaving the grid too.
    Grid->DragOver(nullptr, 100, 100, dsDragMove, Accept);
    EXPECT_EQ(Grid->DragScrollTimer(), nullptr);
    Grid->DragOver(nullptr, 100, 5, dsDragMove, Accept);
    ASSERT_NE(Grid->DragScrollTimer(), nullptr);
    Grid->DragOver(nullptr, 100, 5, dsDragLeave, Accept);
    EXPECT_EQ(Grid->DragScrollTimer(), nullptr);
    // Longer than the initial delay and several repeats, so a timer still alive would move the
    // view.
    Wait(2000);
    EXPECT_EQ(Grid->TopRow(), 17);
}

TEST_F(ScrollBarTest, SmoothScrollTakesTenStepsAndStopsAtTheEnds) {
    Grid->SetRowCount(100);
    const Integer LastTop = 100 - Grid->VisibleRowCount();
    struct TCase {
        Integer Start, Step, End;
    } Cases[] = {{40, 1, 50}, {LastTop - 3, 1, LastTop}, {4, -1, 0}};
    // The first case runs its full course, 40 + 10 = 50. The others meet an end after 3 and 4
    // steps and must stay there.
    for (const TCase& Case : Cases) {
        Grid->SetTopRow(Case.Start);
        Grid->StartSmoothScroll(10, Case.Step, true);
        // Ten separate waits pump after every 10 ms, rather than once after the whole 100.
        for (Integer i = 0; i < 10; ++i) Wait(10);
        EXPECT_EQ(Grid->TopRow(), Case.End) << Case.Start;
        EXPECT_FALSE(Grid->SmoothScrollTimer()->Enabled());
        // More time after the end must not move the view again.
        Wait(100);
        EXPECT_EQ(Grid->TopRow(), Case.End) << Case.Start;
    }
    Grid->SetColCount(30);
    Grid->SetLeftCol(3);
    // False scrolls the columns instead of the rows; from column 3 the ten steps stop at 0.
    Grid->StartSmoothScroll(10, -1, false);
    for (Integer i = 0; i < 10; ++i) Wait(10);
    EXPECT_EQ(Grid->LeftCol(), 0);
}

TEST_F(ScrollBarTest, RemovedComponentsAreForgotten) {
    // A grid on another owner: only the link tells of its removal.
    auto* Other = Create<TTestInput>(nullptr);
    Grid->SyncGrid()->SetGrid(Other);
    auto* Images = Create<TImageList>(nullptr);
    Grid->SetGridImages(Images);
    Free(Other);
    // The link must drop its pointer when the other grid is freed, or it would be left pointing at
    // a destroyed object. The image list below follows the same rule.
    EXPECT_EQ(Grid->SyncGrid()->Grid(), nullptr);
    Free(Images);
    EXPECT_EQ(Grid->GridImages(), nullptr);
}
