// Keys typed into the grid: scroll-only mode, Home and End, Insert and
// Delete with their vetoes, the clipboard short-cuts, select-all, Tab and
// Enter on a grid that may not be edited.

#include "InputTestSupport.h"
#include "grid/SearchPanel.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// Counts the clipboard operations the key handling asks for.
class TClipboardGrid : public TTestInput {
public:
    using TTestInput::TTestInput;
    // Operations are appended with a trailing space, so a key that triggers one twice gives "copy
    // copy " and fails the comparison. The overrides do not call the base class, which keeps the
    // real operations out of the test.
    std::string Done;
    void CutSelectionToClipboard() override { Done += "cut "; }
    void CopySelectionToClipboard() override { Done += "copy "; }
    void PasteSelectionFromClipboard() override { Done += "paste "; }
};

// Fixture with a focused grid of five rows, the first one a header, that receives keys and clicks
// as window input. Keys must go through Press, which also drains the messages, before a test looks
// at the result.
class KeyTest : public GridFormTest<TClipboardGrid> {
protected:
    void SetUp() override {
        GridFormTest<TClipboardGrid>::SetUp();
        Show();
        Grid->SetRowCount(5);
        // Fills column 1 with "r1" to "r4", so a row can be recognised after others are inserted
        // or removed. The single digit built this way works up to row 9.
        for (Integer r = 1; r < 5; ++r) Grid->SetCells(1, r, u"r" + String(1, Char(u'0' + r)));
        // Painting is not the point here.
        Grid->BeginUpdate();
        Grid->SetFocus();
        Pump();
    }
    // Returns a reference, so assigning to a field, or to the whole object, changes the grid's
    // live settings.
    TNavigationSettings& Nav() { return Grid->Navigation()->PlainSettings(); }
    // Presses a key with the modifiers held, through the window system.
    void Press(Word Key, std::initializer_list<Word> Held = {}) {
        auto& Keys = static_cast<THeadlessBackend&>(Backend());
        // Modifiers go down before the key and come up after it, so the key is handled while they
        // are held. Releasing them also keeps them from leaking into the next press.
        for (Word H : Held) Keys.PressKey(H);
        Keys.TypeKey(Key);
        for (Word H : Held) Keys.ReleaseKey(H);
        Pump();
    }
    // Column as X and row as Y, the same order as FocusCell.
    TPoint At() const { return TPoint(Grid->Col(), Grid->Row()); }
    // A left click on the middle of a cell, through the window messages.
    void ClickOn(Integer ACol, Integer ARow) {
        // Uses the cell's current rectangle, so the cell must be laid out in view for the click to
        // land on it.
        const TRect R = Grid->CellRect(ACol, ARow);
        const LPARAM P = MAKELPARAM((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, P);
        Grid->Perform(WM_LBUTTONUP, 0, P);
        Pump();
    }
};

TEST_F(KeyTest, ScrollOnlyModeMovesTheViewNotTheCell) {
    Grid->SetRowCount(40);
    Grid->SetBounds(0, 0, 300, 150);
    Nav().MoveScrollOnly = true;
    Grid->FocusCell(2, 12);
    const Integer V = Grid->VisibleRowCount();
    // Guarantees that paging up from row 10 stays below the header: V is at most 8, so 10 - V is
    // at least 2 and the expected value is not cut off at the first normal row.
    ASSERT_LT(V + 1, 10);
    struct Case {
        Word Key;
        Integer Top;
    };
    // With five visible rows, for example, End would give a top row of 35, Page Down 15 and Page
    // Up 5. Home stops at 1 because row 0 is fixed.
    const Case Cases[] = {
        {VK_DOWN, 11}, {VK_UP, 9}, {VK_HOME, 1}, {VK_END, 40 - V}, {VK_NEXT, 10 + V}, {VK_PRIOR, 10 - V},
    };
    for (const Case& C : Cases) {
        // The top row is put back for each key, but the current cell is set once before the loop
        // and must survive all six keys.
        Grid->SetTopRow(10);
        Press(C.Key);
        EXPECT_EQ(Grid->TopRow(), C.Top) << C.Key;
        EXPECT_EQ(At(), TPoint(2, 12)) << C.Key;
    }
}

TEST_F(KeyTest, HomeAndEndFollowHomeEndKey) {
    struct Case {
        THomeEndAction Action;
        bool RowSelect;
        Word Key;
        bool Ctrl;
        Integer ToCol, ToRow;
    };
    // Targets are normal cells, so Home goes to column 1 rather than the fixed column 0. In the
    // cases listed, heDefault behaves like heFirstLastColumn: plain End stays in the row, and
    // Ctrl+Home goes to the first cell.
    const Case Cases[] = {
        {heFirstLastColumn, false, VK_HOME, false, 1, 3},
        {heFirstLastColumn, false, VK_END, false, 4, 3},
        {heFirstLastColumn, false, VK_HOME, true, 1, 1},
        {heFirstLastCell, false, VK_HOME, false, 1, 1},
        {heFirstLastCell, false, VK_END, false, 4, 4},
        {heFirstLastRow, true, VK_HOME, false, 1, 1},
        {heFirstLastRow, true, VK_END, false, 1, 4},
        {heDefault, false, VK_HOME, true, 1, 1},
        {heDefault, false, VK_END, false, 4, 3},
    };
    for (const Case& C : Cases) {
        Nav().HomeEndKey = C.Action;
        Grid->SetOptions(C.RowSelect ? TGridOptions{goRowSelect} : TGridOptions{goRangeSelect});
        // With whole rows selected the start is column 1, which is also the expected column, so
        // those cases show a change of row alone.
        Grid->FocusCell(C.RowSelect ? 1 : 3, 3);
        if (C.Ctrl)
            Press(C.Key, {VK_CONTROL});
        else
            Press(C.Key);
        EXPECT_EQ(At(), TPoint(C.ToCol, C.ToRow)) << int(C.Action) << " key " << C.Key << " ctrl " << C.Ctrl;
    }
}

TEST_F(KeyTest, InsertAndDeleteRowsWithTheirVetoes) {
    Nav().AllowInsertRow = true;
    Nav().AllowDeleteRow = true;
    // Both handlers capture this variable by reference, so setting it to true later lifts both
    // vetoes without installing new handlers.
    bool Allow = false;
    Grid->OnCanInsertRow = [&](TObject*, Integer, bool& CanInsert) { CanInsert = Allow; };
    Grid->OnCanDeleteRow = [&](TObject*, Integer, bool& CanDelete) { CanDelete = Allow; };
    Grid->FocusCell(1, 2);
    Press(VK_INSERT);
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->Cells(1, 2), u"r2");

    Allow = true;
    // By default the new row goes in at the current row: row 2 becomes empty, "r2" moves down to
    // row 3 and the cursor stays on row 2. Delete then removes that empty row and restores the old
    // state.
    Press(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->Cells(1, 2), u"");
    EXPECT_EQ(Grid->Cells(1, 3), u"r2");
    EXPECT_EQ(Grid->Row(), 2);
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->Cells(1, 2), u"r2");

    // After the last row, the cursor goes to the new row.
    Nav().InsertPosition = pInsertAfter;
    Grid->FocusCell(1, 4);
    Press(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->Cells(1, 4), u"r4");
    EXPECT_EQ(Grid->Row(), 5);
}

TEST_F(KeyTest, ClipboardShortCutsFollowTheSettingAndTheirEvents) {
    struct Case {
        Word Key, Held;
        std::string Done;
    };
    const Case Cases[] = {
        {'C', VK_CONTROL, "copy "},  {VK_INSERT, VK_CONTROL, "copy "}, {'X', VK_CONTROL, "cut "},
        {VK_DELETE, VK_SHIFT, "cut "}, {'V', VK_CONTROL, "paste "},    {VK_INSERT, VK_SHIFT, "paste "},
    };
    // Runs every short-cut with the setting off first, when none may reach the clipboard methods,
    // and then with it on.
    for (bool On : {false, true}) {
        Nav().AllowClipboardShortCuts = On;
        for (const Case& C : Cases) {
            Grid->Done.clear();
            Press(C.Key, {C.Held});
            EXPECT_EQ(Grid->Done, On ? C.Done : "") << C.Key << " on " << On;
        }
    }
    Integer Reported = 0;
    Grid->OnClipboardCopyDone = [&](TObject*, const TGridRect&) { ++Reported; };
    // The veto must stop both the copy and its report: after one refused and one allowed press,
    // Reported is 1, not 2.
    Grid->OnClipboardCopy = [](TObject*, bool& Allow) { Allow = false; };
    Grid->Done.clear();
    Press('C', {VK_CONTROL});
    EXPECT_EQ(Grid->Done, "");
    Grid->OnClipboardCopy = nullptr;
    Press('C', {VK_CONTROL});
    EXPECT_EQ(Grid->Done, "copy ");
    EXPECT_EQ(Reported, 1);
}

TEST_F(KeyTest, SelectAllLeavesACheckBoxInTheLastCellAlone) {
    Grid->AddCheckBox(4, 4, false, false);
    Grid->FocusCell(1, 1);
    Press('A', {VK_CONTROL});
    // The selection covers the normal cells only, leaving out the header row and the fixed column.
    // The last cell becomes current, which is why its check box is the one at risk of being
    // toggled.
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 4, 4}));
    EXPECT_EQ(At(), TPoint(4, 4));
    // Starts as the opposite of the expected value, so the check passes only if the call really
    // wrote false.
    bool State = true;
    ASSERT_TRUE(Grid->GetCheckBoxState(4, 4, State));
    EXPECT_FALSE(State);
}

TEST_F(KeyTest, TabAndDownInTheLastRowGoThroughTheKeyHandling) {
    Grid->SetOptions(TGridOptions{goTabs});
    // Column 4 is the last one, so Tab wraps to the first normal column of the next row, and
    // Shift+Tab goes back the same way.
    Grid->FocusCell(4, 1);
    Press(VK_TAB);
    EXPECT_EQ(At(), TPoint(1, 2));
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(At(), TPoint(4, 1));

    // Without this setting Down would have nowhere to go from row 4; with it a sixth row is added
    // and the cursor keeps its column.
    Nav().AppendOnArrowDown = true;
    Grid->FocusCell(2, 4);
    Press(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(At(), TPoint(2, 5));
}

// A node row whose merge covers every displayed normal column closes with
// Left and opens with Right, hidden columns inside or before the merge
// counting for nothing; a merge short of the last column leaves the keys to
// move the current cell.
TEST_F(KeyTest, LeftAndRightCloseAndOpenANodeRowMergedOverTheDisplayedColumns) {
    const struct {
        const char* Name;
        Integer MergeFrom, Hidden; // real columns; -1 hides nothing, -2 columns 2 and 3
        bool Spans;
    } Cases[] = {
        {"every normal column", 1, -1, true},
        {"a hidden column inside", 1, 2, true},
        {"the merge's last column hidden", 1, 4, true},
        {"a hidden column before", 2, 1, true},
        {"two hidden columns inside", 1, -2, true},
        {"short of the first column", 2, -1, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Undoes what the previous case left behind before the new layout is built. Both 1,1 and
        // 2,1 are split because the merge starts in either column.
        Grid->UnHideColumnsAll();
        Grid->RemoveAllNodes();
        Grid->SplitCells(1, 1);
        Grid->SplitCells(2, 1);
        // The node spans rows 1 to 3, so closing it hides two rows and the row count drops from 5
        // to 3. That count is how the checks below tell whether the keys acted on the node.
        Grid->AddNode(1, 3);
        // The width makes the merge reach the last column from either start: four columns from
        // column 1, three from column 2. Hiding comes after it, so hidden columns fall inside or
        // before an existing merge.
        Grid->MergeCells(Case.MergeFrom, 1, Grid->ColCount() - Case.MergeFrom, 1);
        if (Case.Hidden >= 0) Grid->HideColumn(Case.Hidden);
        if (Case.Hidden == -2) Grid->HideColumnSet({2, 3});
        Grid->FocusCell(Grid->ColCount() - 1, 1);
        Press(VK_LEFT);
        EXPECT_EQ(Grid->RowCount(), Case.Spans ? 3 : 5);
        Press(VK_RIGHT);
        EXPECT_EQ(Grid->RowCount(), 5);
    }
}

TEST_F(KeyTest, EnterOnACellThatMayNotBeEditedReachesTheFormOnlyWithKeyPreview) {
    Grid->SetOptions(TGridOptions{});
    Integer GridSaw = 0, FormSaw = 0;
    // The comparison adds 1 for Enter and 0 for any other key, so only Enter is counted.
    Grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { GridSaw += Key == VK_RETURN; };
    Form->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { FormSaw += Key == VK_RETURN; };
    Press(VK_RETURN);
    EXPECT_EQ(GridSaw, 1);
    EXPECT_EQ(FormSaw, 0);
    // With key preview on, the form is offered the key as well, which is the only change between
    // the two presses.
    Form->SetKeyPreview(true);
    Press(VK_RETURN);
    EXPECT_EQ(FormSaw, 1);
}

TEST_F(KeyTest, TheSearchFooterTakesCtrlFAndStopsMovesOutOfTheLastRow) {
    TSearchPanel* Panel = Grid->SearchPanel();
    // Hidden, the footer takes nothing.
    Press('F', {VK_CONTROL});
    EXPECT_TRUE(Grid->Focused());
    Grid->SearchFooter()->SetVisible(true);
    Pump();
    Press('F', {VK_CONTROL});
    EXPECT_TRUE(Panel->Edit()->Focused());
    Grid->SetFocus();
    Pump();

    // The grid shows all its rows, so it is scrolled to its end. (Skipping
    // fixed cells would take Left in the first normal cell first.)
    Nav().SkipFixedCells = false;
    // Shows that a stopped move is not a swallowed key: the grid's own event must still see each
    // key exactly once, even where the current cell stays put.
    std::vector<Word> Seen;
    Grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { Seen.push_back(Key); };
    struct Case {
        Word Key;
        Integer FromCol, FromRow;
        TPoint To;
    };
    const Case Cases[] = {
        {VK_DOWN, 2, 4, {2, 4}}, {VK_RIGHT, 4, 4, {4, 4}}, {VK_LEFT, 1, 4, {1, 4}},
        // Other moves in the last row, and moves into it, go through.
        {VK_RIGHT, 2, 4, {3, 4}}, {VK_DOWN, 2, 3, {2, 4}},
    };
    for (const Case& C : Cases) {
        Grid->FocusCell(C.FromCol, C.FromRow);
        Seen.clear();
        Press(C.Key);
        EXPECT_EQ(At(), C.To) << C.Key << " from " << C.FromCol << "," << C.FromRow;
        EXPECT_EQ(Seen, std::vector<Word>{C.Key}) << C.Key;
    }
}

} // namespace

namespace {

TEST_F(KeyTest, EnterInTheNormalEditorCommitsAndAdvances) {
    Grid->SetOptions(TGridOptions{goEditing});
    Nav().AdvanceOnEnter = true;
    Grid->FocusCell(1, 1);
    Grid->ShowInplaceEdit();
    Pump();
    ASSERT_TRUE(Grid->EditMode());
    // The cell held "r1" and ends up as "7", so the typed character replaces the whole text
    // instead of being added to it.
    static_cast<THeadlessBackend&>(Backend()).TypeText(u"7");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"7");
    EXPECT_EQ(At(), TPoint(2, 1));
}

TEST_F(KeyTest, NoRouteMakesAFooterRowOrARightFixedColumnCurrent) {
    // Rows 1 .. 4 and columns 1 .. 3 are normal; row 5 is a footer row,
    // column 4 a right fixed column. Each route starts on a normal cell and
    // must end on one: where given, the cell it ends on.
    const TPoint Anywhere(-1, -1);
    const struct {
        const char* Name;
        TPoint From;
        std::function<void()> Act;
        TPoint To;
    } Routes[] = {
        {"Down on the last normal row", {2, 4}, [this] { Press(VK_DOWN); }, {2, 4}},
        {"Down on the last normal row, appending rows",
         {2, 4},
         [this] {
             Nav().AppendOnArrowDown = true;
             Press(VK_DOWN);
         },
         Anywhere},
        {"Page Down", {2, 1}, [this] { Press(VK_NEXT); }, {2, 4}},
        {"Ctrl+End", {1, 1}, [this] { Press(VK_END, {VK_CONTROL}); }, Anywhere},
        {"End", {1, 2}, [this] { Press(VK_END); }, Anywhere},
        {"Right on the last normal column", {3, 2}, [this] { Press(VK_RIGHT); }, {3, 2}},
        {"Tab on the last normal column", {3, 2}, [this] { Press(VK_TAB); }, Anywhere},
        {"Tab on the last normal cell", {3, 4}, [this] { Press(VK_TAB); }, Anywhere},
        {"Enter on the last normal row", {2, 4}, [this] { Press(VK_RETURN); }, Anywhere},
        {"a click on a footer cell", {2, 2}, [this] { ClickOn(2, 5); }, {2, 2}},
        {"a click on a right fixed cell", {2, 2}, [this] { ClickOn(4, 2); }, {2, 2}},
        {"SetRow onto the footer row", {2, 2}, [this] { Grid->SetRow(5); }, {2, 4}},
        {"SetCol onto the right fixed column", {2, 2}, [this] { Grid->SetCol(4); }, {2, 2}},
        {"FocusCell onto the footer row", {2, 2}, [this] { Grid->FocusCell(2, 5); }, {2, 2}},
        {"every normal row removed", {2, 3}, [this] { Grid->RemoveRows(1, 4); }, {2, 2}},
        {"every normal row hidden", {2, 3}, [this] { Grid->HideRows(1, 4); }, Anywhere},
        {"the rows cut to the header and the footer", {2, 4}, [this] { Grid->SetRowCount(2); }, Anywhere},
        {"two more footer rows", {2, 4}, [this] { Grid->SetFixedFooters(3); }, {2, 2}},
        {"two more right fixed columns", {3, 2}, [this] { Grid->SetFixedRightCols(3); }, {1, 2}},
        {"the last normal row removed", {2, 4}, [this] { Grid->RemoveRows(4, 1); }, {2, 3}},
    };
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        Grid->EndUpdate();
        // Footers and right fixed columns are cleared before the counts are set, since earlier
        // routes leave up to three of them or only two rows. They are added back once the grid has
        // its full size.
        Grid->SetFixedFooters(0);
        Grid->SetFixedRightCols(0);
        Grid->SetColCount(5);
        Grid->SetRowCount(6);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SetFixedFooters(1);
        Grid->SetFixedRightCols(1);
        Grid->SetBounds(0, 0, 500, 300);
        // Fresh settings keep AppendOnArrowDown, which one route switches on, from reaching the
        // routes after it.
        Nav() = TNavigationSettings();
        Grid->FocusCell(Route.From.X, Route.From.Y);
        ASSERT_EQ(At(), Route.From);
        Route.Act();
        // Computed after the route has run, because routes change the counts. With three footers
        // the last normal row is 6 - 3 - 1 = 2, which pulls row 4 up to 2; three right fixed
        // columns give 5 - 3 - 1 = 1, which pulls column 3 back to 1.
        const Integer LastRow = Grid->RowCount() - Grid->FixedFooters() - 1;
        const Integer LastCol = Grid->ColCount() - Grid->FixedRightCols() - 1;
        // With only the header and one footer left, LastRow is 2 - 1 - 1 = 0, below the first
        // normal row. The current row is then expected to be 2, the row count.
        if (LastRow < Grid->FixedRows()) {
            // No normal row is left: the current row stands past the last one.
            EXPECT_EQ(Grid->Row(), Grid->RowCount());
        } else {
            EXPECT_GE(Grid->Row(), Grid->FixedRows());
            EXPECT_LE(Grid->Row(), LastRow);
        }
        EXPECT_GE(Grid->Col(), Grid->FixedCols());
        EXPECT_LE(Grid->Col(), LastCol);
        if (Route.To != Anywhere) {
            EXPECT_EQ(At(), Route.To);
        }
    }
}

// A row added by a key (Tab on the last normal cell, Down on the last normal
// row) goes in above the footer rows: the footer rows keep their texts and
// stay the last rows, the new row is empty and current.
TEST_F(KeyTest, ARowAddedByAKeyGoesAboveTheFooterRows) {
    const struct {
        const char* Name;
        TPoint From;
        std::function<void()> Act;
    } Routes[] = {
        {"Down on the last normal row",
         {2, 4},
         [this] {
             Nav().AppendOnArrowDown = true;
             Press(VK_DOWN);
         }},
        {"Tab on the last normal cell",
         {4, 4},
         [this] {
             Grid->SetOptions(TGridOptions{goEditing, goTabs});
             Nav().AdvanceInsert = true;
             Nav().AdvanceAutoEdit = false;
             Press(VK_TAB);
         }},
    };
    // Kept because the Tab route replaces the options; each run starts again from these.
    const TGridOptions Options = Grid->Options();
    for (const Integer Footers : {1, 2}) {
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Route.Name) + ", footers " + std::to_string(Footers));
            Grid->EndUpdate();
            Grid->SetFixedFooters(0);
            Grid->SetOptions(Options);
            Grid->SetColCount(5);
            // One header, normal rows 1 to 4 and then the footers, whichever number is being
            // tried. The added row is therefore expected at index 5 in every run.
            Grid->SetRowCount(5 + Footers);
            Grid->SetFixedRows(1);
            Grid->SetFixedCols(1);
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                for (Integer c = 1; c < 5; ++c)
                    Grid->SetCells(c, r, u"c" + String(1, Char(u'0' + r)));
            // Set after the texts are filled in, so the footer rows carry "c5" and, with two
            // footers, "c6", and can be recognised once they have moved.
            Grid->SetFixedFooters(Footers);
            Grid->SetBounds(0, 0, 500, 300);
            Nav() = TNavigationSettings();
            Integer Reported = -1;
            Grid->OnAutoAddRow = [&](TObject*, Integer ARow) { Reported = ARow; };
            Grid->FocusCell(Route.From.X, Route.From.Y);
            Route.Act();
            // The handler refers to a variable that lives for one pass only, so it is removed
            // here, ahead of the assertion that may leave the test early.
            Grid->OnAutoAddRow = nullptr;
            ASSERT_EQ(Grid->RowCount(), 6 + Footers);
            EXPECT_EQ(Grid->Cells(2, 4), u"c4");
            EXPECT_EQ(Grid->Cells(2, 5), u"");
            // Each footer has moved down by one: row 6 now holds "c5" and, with two footers, row 7
            // holds "c6".
            for (Integer k = 0; k < Footers; ++k)
                EXPECT_EQ(Grid->Cells(2, 6 + k), u"c" + String(1, Char(u'5' + k)));
            EXPECT_EQ(Grid->Row(), 5);
            EXPECT_EQ(Reported, 5);
        }
    }
}

} // namespace
