// Cell hints and their markup window, the balloon tool tip's window, the
// non-activating pop-up forms, the data binder's side and the small services.

#include "InputTestSupport.h"
#include "grid/HTMLHintWindow.h"
#include "gridbase/BaseGrid.h"
#include "kel/PictureContainer.h"
#include "rtl/Convert.h"
#include "vcl/ControlMessages.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// Asks the grid for a cell's hint by sending it CM_HINTSHOW, and checks the text, position, colour
// and window class it fills in. HintAt and Centre of HintTest carry that path, and Asked notes the
// cells for which the hint event ran. HTMLHintWindowTest builds on the same fixture but activates
// markup hint windows directly; one test lets the application show the hint after its pause. The
// rest use the fixture's grid for balloon windows, non-activating forms, the data binder and small
// services.
class THintGrid : public TTestInput {
public:
    using TTestInput::TTestInput;
    using TTestInput::FOldSize;
    using TTestInput::InitOrigColSizes;
};

class HintTest : public GridFormTest<THintGrid> {
protected:
    void SetUp() override {
        GridFormTest<THintGrid>::SetUp();
        Show();
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(6);
        Grid->SetRowCount(8);
        // The event passes the row before the column, but the note is written as column,row. The
        // hint text is left alone, so this handler never changes a result.
        Grid->OnGridHint = [this](TObject*, Integer ARow, Integer ACol, String&) {
            Asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        };
        Pump();
    }
    // The hint the grid builds with the cursor at P (client coordinates);
    // the hint position comes back in client coordinates too.
    THintInfo HintAt(TPoint P) {
        THintInfo Info;
        Info.HintControl = Grid;
        Info.CursorPos = P;
        // The message carries the address of Info, and the grid writes its answer into it. Perform
        // calls the grid at once, so a local record is enough.
        Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
        // The grid answers in screen coordinates, while the tests compare with cell rectangles,
        // which are in client coordinates.
        Info.HintPos = Grid->ScreenToClient(Info.HintPos);
        return Info;
    }
    TPoint Centre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    std::vector<std::string> Asked;
};

// ---- Cell hint text and position ----

TEST_F(HintTest, HintTextAndPositionFollowTheCell) {
    // Must be wider than a default column: the large-text hint appears only for text that is
    // clipped, as the case with "ab" shows.
    const String Long = u"a text far too long to fit into a column of the default width";
    const String LongHTML = u"<b>" + Long + u"</b>";
    struct Case {
        const char* What;
        std::function<void()> Setup;
        Integer Col, Row;
        String Text;
        // The expected hint position from the cell rectangle and the cursor.
        std::function<TPoint(const TRect&, TPoint)> Pos;
    };
    const Case Cases[] = {
        {"a comment shows at the cell's top right", [&] { Grid->AddComment(2, 2, u"note"); }, 2, 2, u"note",
         [](const TRect& R, TPoint) { return TPoint(R.Right, R.Top); }},
        {"a plain cell has no text, below the cursor", [&] { Grid->SetCells(2, 3, u"ab"); }, 2, 3, u"",
         [](const TRect& R, TPoint C) { return TPoint(C.X, R.Bottom + 6); }},
        {"large text that fits gives nothing",
         [&] {
             Grid->SetHintShowLargeText(true);
             Grid->SetCells(3, 3, u"ab");
         },
         3, 3, u"", [](const TRect& R, TPoint C) { return TPoint(C.X, R.Bottom + 6); }},
        {"clipped large text gives the whole text at the cell",
         [&] {
             Grid->SetHintShowLargeText(true);
             Grid->SetCells(3, 4, Long);
         },
         3, 4, Long, [](const TRect& R, TPoint) { return TPoint(R.Left, R.Top); }},
        {"clipped HTML without HTMLHint loses its tags",
         [&] {
             Grid->SetHintShowLargeText(true);
             // The cell holds the tagged text, but the expected hint is the bare one, since the
             // tags would otherwise be shown as characters.
             Grid->SetCells(3, 5, LongHTML);
         },
         3, 5, Long, [](const TRect& R, TPoint) { return TPoint(R.Left, R.Top); }},
        {"clipped HTML with HTMLHint keeps them",
         [&] {
             Grid->SetHintShowLargeText(true);
             Grid->SetHTMLHint(true);
             Grid->SetCells(3, 5, LongHTML);
         },
         3, 5, LongHTML, [](const TRect& R, TPoint) { return TPoint(R.Left, R.Top); }},
        {"HintShowCells gives a normal cell's text at its top",
         [&] {
             Grid->SetHintShowCells(true);
             // The markup is expected to be gone here as well: "<i>x</i>y" gives "xy".
             Grid->SetCells(4, 2, u"<i>x</i>y");
         },
         4, 2, u"xy", [](const TRect& R, TPoint C) { return TPoint(C.X, R.Top); }},
        {"HintShowCells leaves a fixed cell alone",
         [&] {
             Grid->SetHintShowCells(true);
             // Row 0 is a fixed row, so its text stays out of the hint and the position falls back
             // to 6 pixels below the cell.
             Grid->SetCells(4, 0, u"head");
         },
         4, 0, u"", [](const TRect& R, TPoint C) { return TPoint(C.X, R.Bottom + 6); }},
    };
    bool First = true;
    for (const Case& C : Cases) {
        // A fresh grid for each case.
        if (!First) {
            // The fixture is run by hand between cases, as an option such as HintShowLargeText
            // would stay on for the next one. The first case uses the SetUp already done and the
            // last leaves its TearDown to the test framework, so the calls stay paired.
            TearDown();
            SetUp();
        }
        First = false;
        C.Setup();
        const TPoint Cursor = Centre(C.Col, C.Row);
        const THintInfo Info = HintAt(Cursor);
        const TRect R = Grid->CellRect(C.Col, C.Row);
        EXPECT_EQ(Info.HintStr, C.Text) << C.What;
        EXPECT_EQ(Info.HintPos, C.Pos(R, Cursor)) << C.What;
        // The point holds a cell here, with X as the column and Y as the row.
        EXPECT_EQ(Grid->LastHintCell(), TPoint(C.Col, C.Row)) << C.What;
        EXPECT_EQ(Info.HintColor, Grid->HintColor()) << C.What;
    }
}

TEST_F(HintTest, TheEventsSeeEveryCellButTheFloatingFootersRow) {
    (void)HintAt(Centre(1, 6));
    (void)HintAt(Centre(1, 7));
    (void)HintAt(TPoint(480, 290));
    // The third point lies outside the cells, and the event still runs, with -1 for both column
    // and row.
    EXPECT_EQ(Asked, (std::vector<std::string>{"1,6", "1,7", "-1,-1"}));
    Asked.clear();
    Grid->FloatingFooter()->SetVisible(true);
    (void)HintAt(Centre(1, 6));
    (void)HintAt(Centre(1, 7));
    // With the footer floating, the last row, 7, no longer raises the event; row 6 just above it
    // still does.
    EXPECT_EQ(Asked, (std::vector<std::string>{"1,6"}));
}

TEST_F(HintTest, AnAnchorsTitleStandsRightOfAndAboveTheCursor) {
    Grid->SetAnchorHint(true);
    Grid->SetCells(1, 2, u"<a href=\"https://example.org\" title=\"Go there\">link</a>");
    Grid->SetCells(2, 2, u"<a href=\"https://example.org\">link</a>");
    std::vector<std::string> Events;
    Grid->OnAnchorHint = [&](TObject*, Integer ARow, Integer ACol, String& Anchor) {
        Events.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        // Only the second cell's text is changed, so the first check sees the title untouched and
        // the later one proves that the event's change reaches the hint.
        if (ACol == 2) Anchor += u"!";
    };
    const TRect R = Grid->CellRect(1, 2);
    // Eight pixels in from the left edge the cursor is over the short link text; the middle of the
    // cell could lie beyond it.
    const TPoint Cursor(R.Left + 8, (R.Top + R.Bottom) / 2);
    THintInfo Info = HintAt(Cursor);
    EXPECT_EQ(Info.HintStr, u"Go there");
    // The hint stands 8 pixels right of the cursor and 16 above it, not at the cell as other hints
    // do.
    EXPECT_EQ(Info.HintPos, TPoint(Cursor.X + 8, Cursor.Y - 16));
    // Without a title the anchor itself, through the event.
    const TRect R2 = Grid->CellRect(2, 2);
    Info = HintAt(TPoint(R2.Left + 8, (R2.Top + R2.Bottom) / 2));
    EXPECT_EQ(Info.HintStr, u"https://example.org!");
    EXPECT_EQ(Grid->LastAnchorHint(), u"https://example.org!");
    EXPECT_EQ(Events, (std::vector<std::string>{"1,2", "2,2"}));
    // Beside the link text there is no anchor.
    Info = HintAt(TPoint(R.Right - 3, (R.Top + R.Bottom) / 2));
    EXPECT_EQ(Info.HintStr, u"");
}

TEST_F(HintTest, MarkupHintsGetTheMarkupWindowWithTheGridAsData) {
    Grid->OnGridHint = [](TObject*, Integer ARow, Integer, String& Hint) {
        if (ARow == 3) Hint = u"<b>three</b>";
        if (ARow == 4) Hint = u"four";
    };
    THintInfo Info = HintAt(Centre(1, 3));
    ASSERT_TRUE(Info.HintWindowClass);
    // The pointer goes through TObject before it becomes void, because the grid has more than one
    // base and the addresses of those bases may differ. Whoever reads HintData has to cast it back
    // to TObject first.
    EXPECT_EQ(Info.HintData, static_cast<void*>(static_cast<TObject*>(Grid)));
    Info = HintAt(Centre(1, 4));
    // Text without tags needs no markup window, so the class stays unset.
    EXPECT_FALSE(Info.HintWindowClass);
    Grid->SetUseInternalHintClass(false);
    Info = HintAt(Centre(1, 3));
    // The same tagged text as in the first check now leaves the class unset, so the switch alone
    // makes the difference.
    EXPECT_FALSE(Info.HintWindowClass);
    // HintMaxWidth above 0 limits the hint's width.
    Grid->ControlLook()->SetHintMaxWidth(120);
    EXPECT_EQ(HintAt(Centre(1, 3)).HintMaxWidth, 120);
}

TEST_F(HintTest, OnGridHintShowsAfterTheHintPause) {
    // Needed here because the application itself decides whether to show a hint; HintAt goes past
    // that decision by sending the message directly.
    Grid->SetShowHint(true);
    Grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
        Hint = u"<b>cell " + IntToStr(ACol) + u"," + IntToStr(ARow) + u"</b>";
    };
    auto& Headless = static_cast<THeadlessBackend&>(Backend());
    // The simulated mouse works in screen coordinates, while Centre gives client ones.
    const TPoint P = Grid->ClientToScreen(Centre(2, 3));
    Headless.MoveMouse(P.X, P.Y);
    Pump();
    // Moving the mouse only starts the pause; no window may exist before the time has run.
    EXPECT_EQ(Application->HintWindow(), nullptr);
    Tick(1);
    auto* Hint = dynamic_cast<THTMLHintWindow*>(Application->HintWindow());
    ASSERT_NE(Hint, nullptr);
    EXPECT_EQ(Hint->Caption(), u"<b>cell 2,3</b>");
    EXPECT_TRUE(IsWindowVisible(Hint->Handle()));
    // Below the cursor, 6 pixels under the cell.
    EXPECT_EQ(Hint->BoundsRect().Left, P.X);
    // The cell's bottom edge plus 6 is a client coordinate and has to be turned into a screen one
    // before it is compared with the window's bounds.
    EXPECT_EQ(Hint->BoundsRect().Top, Grid->ClientToScreen(TPoint(0, Grid->CellRect(2, 3).Bottom + 6)).Y);
    EXPECT_EQ(Hint->Color(), Grid->HintColor());
}

// ---- The markup hint window ----

class HTMLHintWindowTest : public HintTest {
protected:
    THTMLHintWindow* NewWindow() {
        auto* W = Create<THTMLHintWindow>(Form);
        // Each window is noted so that TearDown can free it, even when a failed assertion ends the
        // test early.
        Windows.push_back(W);
        return W;
    }
    void TearDown() override {
        // The hint windows go before the base fixture is taken down, while the form that owns them
        // still exists.
        for (auto* W : Windows) Free(W);
        HintTest::TearDown();
    }
    std::vector<THTMLHintWindow*> Windows;
};

TEST_F(HTMLHintWindowTest, ABoldHintIsMeasuredBoldWithTheMargins) {
    THTMLHintWindow* Bold = NewWindow();
    // The rectangle gives only the top left corner; its size is zero and the window works out its
    // own from the text.
    Bold->ActivateHint(Rect(100, 120, 100, 120), u"<b>Bold</b> text");
    THTMLHintWindow* Plain = NewWindow();
    Plain->ActivateHint(Rect(100, 220, 100, 220), u"Bold text");
    EXPECT_GT(Bold->TextWidth(), Plain->TextWidth());
    EXPECT_GT(Bold->TextHeight(), 0);
    // The window is 16 pixels wider and 4 pixels higher than the measured text, which are the
    // margins on both sides together.
    EXPECT_EQ(Bold->BoundsRect(), Rect(100, 120, 100 + Bold->TextWidth() + 16, 120 + Bold->TextHeight() + 4));
    EXPECT_TRUE(IsWindowVisible(Bold->Handle()));
    // The measured size without margins.
    EXPECT_EQ(Bold->CalcHintRect(1008, u"<b>Bold</b> text", nullptr),
              Rect(0, 0, Bold->TextWidth(), Bold->TextHeight()));
    // No border style: the frame is painted.
    EXPECT_EQ(GetWindowLong(Bold->Handle(), GWL_STYLE) & WS_BORDER, 0);
}

TEST_F(HTMLHintWindowTest, AHintStaysTwoPixelsInsideTheMonitor) {
    MONITORINFO M;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(TPoint(0, 0), MONITOR_DEFAULTTONEAREST), M));
    THTMLHintWindow* W = NewWindow();
    // The corner lies 20 pixels from the right edge and 5 from the bottom, too close for the text,
    // so the window has to move left and up.
    W->ActivateHint(Rect(M.rcMonitor.Right - 20, M.rcMonitor.Bottom - 5, 0, 0), u"a rather wide hint text");
    EXPECT_EQ(W->BoundsRect().Right, M.rcMonitor.Right - 2);
    EXPECT_EQ(W->BoundsRect().Bottom, M.rcMonitor.Bottom - 2);
    // The width is still the full text plus margins: the window was shifted, not cut off.
    EXPECT_EQ(W->BoundsRect().Width(), W->TextWidth() + 16);
}

// A hint shown at a point past the monitor's left or top edge (a cell's
// hint at a cell partly off the screen) starts at that edge, whole.
TEST_F(HTMLHintWindowTest, AHintShownPastTheMonitorsLeftOrTopEdgeStartsAtIt) {
    MONITORINFO M;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(TPoint(0, 0), MONITOR_DEFAULTTONEAREST), M));
    // Past the left edge, past the top edge, and past both, so that each direction is checked
    // alone and together.
    for (const TPoint At : {TPoint(M.rcMonitor.Left - 60, 300), TPoint(400, M.rcMonitor.Top - 30),
                            TPoint(M.rcMonitor.Left - 60, M.rcMonitor.Top - 30)}) {
        THTMLHintWindow* W = NewWindow();
        W->ActivateHint(Rect(At.X, At.Y, At.X, At.Y), u"<b>a hint</b> shown at a cell");
        // With a left edge at 0, a start at -60 becomes 0, while a start at 400 stays 400.
        EXPECT_EQ(W->BoundsRect().Left, std::max(At.X, M.rcMonitor.Left)) << At.X << "," << At.Y;
        EXPECT_EQ(W->BoundsRect().Top, std::max(At.Y, M.rcMonitor.Top)) << At.X << "," << At.Y;
        EXPECT_EQ(W->BoundsRect().Width(), W->TextWidth() + 16);
    }
}

TEST_F(HTMLHintWindowTest, AnEncodedWideHintIsDecodedWithTheNarrowMargin) {
    // Greek letters, which need the wide form of the cell text; the encoding has to give back
    // exactly this string.
    const String Wide = u"\u0394\u03b5\u03bb\u03c4\u03b1 wide";
    THTMLHintWindow* W = NewWindow();
    W->ActivateHint(Rect(50, 50, 0, 0), EncodeWideCellText(Wide));
    EXPECT_EQ(W->WideCaption(), Wide);
    // Here the margins add 8 pixels to the width instead of the 16 of an ordinary hint, while the
    // height still gains 4.
    EXPECT_EQ(W->BoundsRect().Width(), W->TextWidth() + 8);
    EXPECT_EQ(W->BoundsRect().Height(), W->TextHeight() + 4);
}

TEST_F(HTMLHintWindowTest, TheGridAsDataGivesItsImagesAndPictures) {
    auto* Pictures = Create<TPictureContainer>(Form);
    Grid->SetPictureContainer(Pictures);
    THTMLHintWindow* W = NewWindow();
    // Before it is activated with the grid as data, the window knows no picture container.
    EXPECT_EQ(W->PictureContainer(), nullptr);
    W->ActivateHintData(Rect(10, 10, 0, 0), u"<b>x</b>", static_cast<TObject*>(Grid));
    EXPECT_EQ(W->PictureContainer(), Pictures);
    EXPECT_EQ(W->Images(), Grid->GridImages());
    EXPECT_EQ(W->Caption(), u"<b>x</b>");
}

// ---- Balloon tool tips ----

TEST_F(HintTest, EnablingBalloonsMakesAndDropsTheWindowAtOnce) {
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    Grid->Balloon()->SetEnable(true);
    // The handle is kept, because once balloons are off the grid returns null and could no longer
    // show whether the window itself was destroyed.
    const HWND Tip = Grid->BalloonWindow();
    ASSERT_NE(Tip, nullptr);
    EXPECT_TRUE(Grid->Balloon()->Init());
    EXPECT_EQ(SendMessage(Tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Owned by the grid's window, which the system resolves to its form.
    EXPECT_EQ(GetParent(Tip), Form->Handle());
    Grid->Balloon()->SetEnable(false);
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    EXPECT_FALSE(IsWindow(Tip));
    EXPECT_FALSE(Grid->Balloon()->Init());
}

TEST_F(HintTest, WhileLoadingBalloonsWaitForTheLoadedStep) {
    // Puts the grid in the state it has while its form is being loaded, when enabling balloons
    // must not yet make a window.
    Grid->IncludeComponentState(TComponentState{csLoading});
    Grid->Balloon()->SetEnable(true);
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    // Ends the loading, and only now does the grid act on the setting made before.
    Grid->Loaded();
    EXPECT_NE(Grid->BalloonWindow(), nullptr);
}

TEST_F(HintTest, BalloonDelaysAndTransparencyApplyWhenTheWindowIsMade) {
    struct Case {
        Integer Initial, Reshow, AutoHide;
        Byte Transparency;
        Integer WantInitial, WantReshow, WantAutoHide;
        bool Layered;
        // The alpha is 255 less the transparency: 64 gives 191 and 255 gives 0. A transparency of
        // 0 makes no layered window, so the value is not checked there.
        Byte Alpha;
    };
    // -1 is never sent: the tool tip's own delays (500, 100, 5000) stay.
    const Case Cases[] = {
        {-1, -1, -1, 0, 500, 100, 5000, false, 0},
        {250, -1, 9000, 64, 250, 100, 9000, true, 191},
        {-1, 40, -1, 255, 500, 40, 5000, true, 0},
    };
    for (const Case& C : Cases) {
        TBalloonSettings* B = Grid->Balloon();
        B->SetInitialDelay(C.Initial);
        B->SetReshowDelay(C.Reshow);
        B->SetAutoHideDelay(C.AutoHide);
        B->SetTransparency(C.Transparency);
        // Comes after the other settings, since the window takes them over when it is made.
        B->SetEnable(true);
        const HWND Tip = Grid->BalloonWindow();
        ASSERT_NE(Tip, nullptr);
        EXPECT_EQ(SendMessage(Tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), C.WantInitial);
        EXPECT_EQ(SendMessage(Tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), C.WantReshow);
        EXPECT_EQ(SendMessage(Tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), C.WantAutoHide);
        Byte Alpha = 0;
        EXPECT_EQ(GetLayeredWindowAttributes(Tip, nullptr, &Alpha, nullptr), C.Layered) << int(C.Transparency);
        if (C.Layered) {
            EXPECT_EQ(Alpha, C.Alpha);
        }
        // Drops the window, so the next case makes a new one that starts again from the tool tip's
        // own delays.
        B->SetEnable(false);
    }
}

TEST_F(HintTest, TheGridsWindowTakesItsBalloonAlong) {
    Grid->Balloon()->SetEnable(true);
    const HWND Tip = Grid->BalloonWindow();
    // Without a parent the grid loses its window, and the balloon it owns goes with it.
    Grid->SetParent(nullptr);
    EXPECT_FALSE(IsWindow(Tip));
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    // Back on a form, the window's creation makes a new one.
    Grid->SetParent(Form);
    // Forces the window to be created now; SetParent alone need not do so.
    Grid->HandleNeeded();
    EXPECT_NE(Grid->BalloonWindow(), nullptr);
}

// ---- Non-activating forms and the picture of a selection ----

TEST_F(HintTest, SelectionToFormIsAnUnshownTranslucentPictureOfTheRange) {
    Grid->SetColWidths(2, 70);
    Grid->SetRowHeights(3, 30);
    // The rectangle reads left, top, right, bottom: columns 1 to 2 and rows 2 to 3, which takes in
    // the column of width 70 and the row of height 30 set above.
    TForm* Picture = Grid->SelectionToForm(TGridRect{1, 2, 2, 3});
    ASSERT_NE(Picture, nullptr);
    EXPECT_EQ(Picture->Owner(), Grid);
    // The widths of both columns plus one pixel; the height below is worked out in the same way.
    EXPECT_EQ(Picture->ClientWidth(), Grid->ColWidths(1) + 70 + 1);
    EXPECT_EQ(Picture->ClientHeight(), Grid->RowHeights(2) + 30 + 1);
    EXPECT_TRUE(Picture->AlphaBlend());
    EXPECT_EQ(Picture->AlphaBlendValue(), 192);
    EXPECT_FALSE(Picture->Visible());
    EXPECT_EQ(Picture->FormStyle(), fsStayOnTop);
    // A reversed range gives the same picture.
    TForm* Reversed = Grid->SelectionToForm(TGridRect{2, 3, 1, 2});
    EXPECT_EQ(Reversed->ClientWidth(), Picture->ClientWidth());
    EXPECT_EQ(Reversed->ClientHeight(), Picture->ClientHeight());
    // It takes no input at all.
    EXPECT_NE(GetWindowLong(Picture->Handle(), GWL_STYLE) & WS_DISABLED, 0);
    Free(Reversed);
    Free(Picture);
}

TEST_F(HintTest, AClickOnANonActivatingFormLeavesTheActiveFormActive) {
    auto* Pop = CreateNew<TNoActiveForm>(Grid);
    Pop->SetEnabledForm(true);
    Pop->SetBorderStyle(bsNone);
    Pop->SetBounds(700, 500, 200, 22);
    // Shown without being activated, so that the form is still the active window before the click
    // that is tested.
    ShowWindow(Pop->Handle(), SW_SHOWNOACTIVATE);
    Pump();
    EXPECT_EQ(GetWindowLong(Pop->Handle(), GWL_STYLE) & (WS_DISABLED | WS_BORDER), 0);
    EXPECT_EQ(Pop->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    auto& Headless = static_cast<THeadlessBackend&>(Backend());
    // The point lies inside the pop-up, which spans 700 to 900 across and 500 to 522 down.
    Headless.Click(710, 510);
    Pump();
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    Free(Pop);
}

// ---- Services ----

TEST_F(HintTest, VersionNumberAndText) {
    // The number holds the four parts of the version text, one byte each: 8 * 16777216 + 6 * 65536
    // + 11 * 256 + 0 = 134613760. Both checks have to change together.
    EXPECT_EQ(Grid->GetVersionNr(), 134613760);
    EXPECT_EQ(Grid->GetVersionString(), u"8.6.11.0 Dec, 2021");
}

TEST_F(HintTest, TheDataBinderCountsDataRowsAndColumns) {
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SetFixedFooters(1);
    IKelDataBinderGrid* Binder = Grid;
    Binder->BinderBeginUpdate();
    Binder->BinderSetRowCount(3);
    Binder->BinderSetColumnCount(2);
    Binder->BinderSetHeader(0, u"Name");
    // Binder cells count from 0 and leave out the fixed ones, so column 1, row 2 is the grid's
    // cell (2, 3).
    Binder->BinderSetCell(1, 2, u"last");
    Binder->BinderEndUpdate();
    // Three data rows, one header row and one footer row make 5; two data columns and one fixed
    // column make 3.
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Binder->BinderGetRowCount(), 3);
    EXPECT_EQ(Grid->Cells(1, 0), u"Name");
    EXPECT_EQ(Grid->Cells(2, 3), u"last");
    Binder->BinderClear();
    // Clearing empties the header texts too, not just the data cells.
    EXPECT_EQ(Grid->Cells(1, 0), u"");
}

TEST_F(HintTest, VerticalLinesNarrowTheColumnSizeBase) {
    Grid->SetFixedCols(0);
    Grid->SetColCount(5);
    Grid->InitOrigColSizes();
    const Integer WithLines = Grid->FOldSize;
    TGridOptions Opts = Grid->Options();
    Opts.Exclude(goVertLine);
    Grid->SetOptions(Opts);
    // The size base has to be computed again after the option changes; FOldSize would otherwise
    // still hold the value with lines.
    Grid->InitOrigColSizes();
    // Without vertical lines the base of these five columns is 4 pixels larger.
    EXPECT_EQ(Grid->FOldSize - WithLines, 4);
}

TEST_F(HintTest, AColumnDragFromAListIsRemembered) {
    Grid->OleColumnDragStart(3, 7, nullptr);
    EXPECT_EQ(Grid->OleDragCol(), 3);
    EXPECT_EQ(Grid->OleDragIndex(), 7);
    EXPECT_EQ(Grid->OleDragList(), nullptr);
}

TEST_F(HintTest, UseHTMLHintsChoosesTheApplicationsHintWindowForEveryGrid) {
    const auto Made = [] {
        // Each call makes a new hint window, which the caller has to free; its type tells which
        // class the application uses.
        TCustomHintWindow* W = Application->HintWindowClass();
        const bool Markup = dynamic_cast<THTMLHintWindow*>(W) != nullptr;
        const bool Plain = dynamic_cast<THintWindow*>(W) != nullptr;
        Free(W);
        return std::pair{Markup, Plain};
    };
    TZirOvararIzazInput::SetUseHTMLHints(true);
    EXPECT_TRUE(TZirOvararIzazInput::UseHTMLHints());
    EXPECT_EQ(Made(), std::pair(true, false));
    // Turning it off also puts the shared setting back, so tests that run later find the plain
    // hint window.
    TZirOvararIzazInput::SetUseHTMLHints(false);
    EXPECT_FALSE(TZirOvararIzazInput::UseHTMLHints());
    EXPECT_EQ(Made(), std::pair(false, true));
}

} // namespace
