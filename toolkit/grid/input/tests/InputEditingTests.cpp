// The editing cycle on a headless form: the events of one edit in their
// order, the validation matrix, cancel, the EditOnDblClickOnly setting
// across a refusal, and edit permission.

#include "InputEditingSupport.h"

using namespace winapi;

namespace {

// Keys go through the headless backend to whichever window has the focus, and the tests compare
// events, cell text and edit state afterwards. The rules they pin down hang together: starting an
// edit remembers the cell's text, typing writes through to the cell at once, Enter validates, and
// Escape puts the remembered text back. A refused edit stays open with that same remembered text.
// Handlers capture test locals by reference, so they are only good for as long as those locals
// live.
TEST_F(EditingTest, OneNormalEditFiresItsEventsInOrder) {
    // The handlers only log and leave their reference arguments alone, so nothing is refused and
    // the edit runs to its end.
    Grid->OnGetEditorType = [&](TObject*, Integer, Integer, TEditorType&) { Log.push_back("GetEditorType"); };
    Grid->OnBeforeEdit = [&](TObject*, Integer, Integer, bool&) { Log.push_back("BeforeEdit"); };
    Grid->OnGetEditMask = [&](TObject*, Integer, Integer, String&) { Log.push_back("GetEditMask"); };
    Grid->OnGetEditorProp = [&](TObject*, Integer, Integer, TObject*) { Log.push_back("GetEditorProp"); };
    Grid->OnGetEditorPropInt = [&](TObject*, Integer, Integer) { Log.push_back("GetEditorPropInt"); };
    Grid->OnEditChange = [&](TObject*, Integer, Integer, const String&) { Log.push_back("EditChange"); };
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) { Log.push_back("CellValidate"); };
    Grid->OnCellsChanged = [&](TObject*, TRect) { Log.push_back("CellsChanged"); };
    Grid->OnEditingDone = [&](TObject*) { Log.push_back("EditingDone"); };
    Grid->OnEditCellDone = [&](TObject*, Integer, Integer) { Log.push_back("EditCellDone"); };
    Key(VK_F2);
    // A single character, so that EditChange is expected exactly once.
    Type(u"x");
    Input().TypeKey(VK_RETURN);
    Application->ProcessMessages();
    EXPECT_EQ(Grid->Cells(1, 1), u"x"); // the whole text was selected
    EXPECT_FALSE(Grid->EditMode());
    const std::vector<std::string> Expected{"GetEditorType", "BeforeEdit", "GetEditMask", "GetEditorProp",
                                            "GetEditorPropInt", "EditChange", "CellValidate", "CellsChanged",
                                            "EditingDone", "EditCellDone"};
    EXPECT_EQ(Log, Expected);
}

// ---- Validation ----

enum class THandler { None, Accepts, Refuses, RefusesWithNewValue };

TEST_F(EditingTest, ValidationMatrix) {
    // Each row gives the set-up (typed or not, AlwaysValidate, handler) and then the state
    // expected after Enter. For "changed corrected", "z" is typed and the handler refuses it but
    // supplies "fix": cell and editor both read "fix", the editor stays open, no change is
    // reported and Modified stays false.
    struct Case {
        const char* Name;
        bool Changed;
        bool AlwaysValidate;
        THandler Handler;
        bool Fired;
        const char16_t* Cell;
        bool EditorShows;
        const char16_t* EditorText; // when it shows
        Integer CellsChangedCount;
        bool Modified;
    } Cases[] = {
        {"unchanged", false, false, THandler::Refuses, false, u"c1r1", false, u"", 0, false},
        {"unchanged always accepted", false, true, THandler::Accepts, true, u"c1r1", false, u"", 0, false},
        {"unchanged always refused", false, true, THandler::Refuses, true, u"c1r1", true, u"c1r1", 0, false},
        {"unchanged always corrected", false, true, THandler::RefusesWithNewValue, true, u"fix", true, u"fix", 0,
         false},
        {"changed, no handler", true, false, THandler::None, false, u"z", false, u"", 1, true},
        {"changed accepted", true, false, THandler::Accepts, true, u"z", false, u"", 1, true},
        {"changed always accepted", true, true, THandler::Accepts, true, u"z", false, u"", 1, true},
        {"changed refused", true, false, THandler::Refuses, true, u"c1r1", true, u"z", 0, false},
        {"changed always refused", true, true, THandler::Refuses, true, u"c1r1", true, u"z", 0, false},
        {"changed corrected", true, false, THandler::RefusesWithNewValue, true, u"fix", true, u"fix", 0, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // One grid serves the whole table, so text and Modified flag are put back before each
        // case.
        Grid->SetCells(1, 1, u"c1r1");
        Grid->SetModified(false);
        Grid->SetAlwaysValidate(C.AlwaysValidate);
        Integer Fired = 0, Changes = 0;
        // Cleared first so that the case without a handler does not run the previous one, whose
        // captured counter is gone with its loop pass.
        Grid->OnCellValidate = nullptr;
        if (C.Handler != THandler::None)
            Grid->OnCellValidate = [&](TObject*, Integer ACol, Integer ARow, String& Value, bool& Valid) {
                EXPECT_EQ(ACol, 1);
                EXPECT_EQ(ARow, 1);
                ++Fired;
                if (C.Handler == THandler::Refuses) Valid = false;
                if (C.Handler == THandler::RefusesWithNewValue) {
                    Valid = false;
                    Value = u"fix";
                }
            };
        // Set after the cell was reset, so that nothing the reset may fire is counted.
        Grid->OnCellsChanged = [&](TObject*, TRect) { ++Changes; };
        Edit();
        if (C.Changed) Type(u"z");
        Key(VK_RETURN);
        // Only whether validation ran is compared, not how often.
        EXPECT_EQ(Fired > 0, C.Fired);
        EXPECT_EQ(Grid->Cells(1, 1), C.Cell);
        EXPECT_EQ(Editor()->Visible(), C.EditorShows);
        EXPECT_EQ(Grid->EditMode(), C.EditorShows);
        if (C.EditorShows) {
            EXPECT_EQ(Editor()->Text(), C.EditorText);
            // Shown again fully selected, for correction.
            EXPECT_EQ(Editor()->SelLength(), Integer(Editor()->Text().size()));
        }
        EXPECT_EQ(Changes, C.CellsChangedCount);
        EXPECT_EQ(Grid->Modified(), C.Modified);
        // Escape ends what is still open: the cell gets its text from before
        // the edit back.
        if (Grid->EditMode()) {
            // Even in the corrected cases, where the cell reads "fix", Escape goes back to "c1r1".
            // Closing the edit here also lets the next case start a new one with F2.
            Key(VK_ESCAPE);
            EXPECT_FALSE(Grid->EditMode());
            EXPECT_EQ(Grid->Cells(1, 1), u"c1r1");
        }
    }
}

TEST_F(EditingTest, EscapeRestoresTheTextFromBeforeTheEdit) {
    // After typing.
    Edit();
    Type(u"new");
    EXPECT_EQ(Grid->Cells(1, 1), u"new"); // the cell follows the editor
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), u"c1r1");
    // After a refusal, and a second refusal: still the text from before.
    Grid->OnCellValidate = [](TObject*, Integer, Integer, String&, bool& Valid) { Valid = false; };
    Edit();
    Type(u"bad");
    Key(VK_RETURN);
    ASSERT_TRUE(Editor()->Visible());
    Type(u"worse");
    Key(VK_RETURN);
    ASSERT_TRUE(Editor()->Visible());
    // Exactly "worse" and not "badworse": the refused text was selected again, so typing replaced
    // it.
    EXPECT_EQ(Editor()->Text(), u"worse");
    // The handler still refuses everything, yet Escape ends the edit, because cancelling does not
    // depend on validation.
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"c1r1");
}

TEST_F(EditingTest, ASecondAttemptIsComparedWithTheTextFromBeforeTheEdit) {
    Integer Calls = 0;
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool& Valid) {
        ++Calls;
        // Written on both calls, so the second attempt is judged by its own text: "bad" is
        // refused, "good" is accepted.
        Valid = Value != u"bad";
    };
    Edit();
    Type(u"bad");
    Key(VK_RETURN);
    ASSERT_TRUE(Editor()->Visible());
    Type(u"good");
    Key(VK_RETURN);
    EXPECT_EQ(Calls, 2);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"good");
}

TEST_F(EditingTest, EditOnDblClickOnlyComesBackOnceTheRefusedEditIsOver) {
    // An unchanged validation leaves the user's setting alone.
    Grid->MouseActions()->PlainSettings().EditOnDblClickOnly = true;
    // With AlwaysValidate off, Enter on an untouched cell has nothing to validate.
    Grid->SetAlwaysValidate(false);
    Edit();
    Key(VK_RETURN);
    EXPECT_TRUE(Grid->MouseActions()->EditOnDblClickOnly());
    // A refusal switches it off while the edit stays open, and the end of
    // that edit gives it back.
    bool Refuse = true;
    // Reads Refuse at the time of the call, so the same handler refuses the first Enter and
    // accepts the second.
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool& Valid) { Valid = !Refuse; };
    // An edit that ends while EditOnDblClickOnly is set takes goEditing out of the options.
    // Without putting it back, F2 would not open the editor and Edit() would fail.
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Edit();
    Type(u"x");
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->MouseActions()->EditOnDblClickOnly());
    Refuse = false;
    // Nothing new is typed: the "x" still in the editor is offered again and accepted this time.
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_TRUE(Grid->MouseActions()->EditOnDblClickOnly());
}

// ---- Edit permission ----

TEST_F(EditingTest, EditPermission) {
    // In a grid of 4 columns and 5 rows this makes row 4 a footer, and the next call makes column
    // 3 fixed.
    Grid->SetFixedFooters(1);
    Grid->SetFixedRightCols(1);
    Integer Asked = 0;
    // Counts the questions and leaves the answer as it was.
    Grid->OnIsFixedCell = [&](TObject*, Integer, Integer, bool&) { ++Asked; };
    EXPECT_TRUE(Grid->IsFixed(1, 4)); // footer row
    EXPECT_TRUE(Grid->IsFixed(3, 2)); // fixed right column
    // Cells that are fixed by the layout are answered without asking the application; the ordinary
    // cell below is the first to reach the handler.
    EXPECT_EQ(Asked, 0);
    EXPECT_FALSE(Grid->IsFixed(1, 2));
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(Grid->IsFixed(-1, 2));
    // This event passes the row before the column, while IsEditable takes the column first. For
    // IsEditable(1, 2) the handler gets 2 as its first number and refuses; reading it as a column
    // would let the cell through.
    Grid->OnCanEditCell = [](TObject*, Integer ARow, Integer, bool& CanEdit) { CanEdit = ARow != 2; };
    EXPECT_TRUE(Grid->IsEditable(1, 1));
    EXPECT_FALSE(Grid->IsEditable(1, 2));
    // Without goEditing the answer is no, even for row 1, which the handler allows.
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    EXPECT_FALSE(Grid->IsEditable(1, 1));
}

TEST_F(EditingTest, EdNoneAndABeforeEditRefusalGrantNoEdit) {
    // Column first here, whereas OnBeforeEdit below gets the row first; mixing them up would test
    // the wrong cells, as the column is 1 throughout.
    Grid->OnGetEditorType = [](TObject*, Integer, Integer ARow, TEditorType& E) {
        if (ARow == 1) E = edNone;
    };
    Grid->OnBeforeEdit = [](TObject*, Integer ARow, Integer, bool& Allow) { Allow = ARow != 2; };
    Key(VK_F2);
    EXPECT_FALSE(Grid->EditMode());
    Grid->FocusCell(1, 2);
    Pump();
    Key(VK_F2);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->OriginalCellValue(), u"c1r2"); // the cache was taken for that cell
    Grid->FocusCell(1, 3);
    Pump();
    // Row 3 passes both handlers, so the two earlier refusals left nothing behind that blocks a
    // later edit.
    Edit();
}

TEST_F(EditingTest, ValidationMarksTheRealRowModified) {
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    Grid->ShowModified()->SetEnabled(true);
    Grid->HideRow(1);
    // Displayed row 2 is real row 3.
    Grid->FocusCell(1, 2);
    Pump();
    // Both validation entry points have to translate the displayed row into the real one.
    for (const bool Wide : {false, true}) {
        SCOPED_TRACE(Wide ? "wide" : "plain");
        // Clears the mark of the first pass, which would otherwise satisfy the check in the
        // second.
        Grid->ClearModifiedRows();
        Edit();
        if (Wide)
            EXPECT_TRUE(Grid->ValidateCellWide(u"w"));
        else
            EXPECT_TRUE(Grid->ValidateCell(u"p"));
        // RowModified takes real rows while Cells takes displayed ones: with real row 1 hidden,
        // displayed row 2 is real row 3, and a mark on 2 would mean the translation was left out.
        EXPECT_TRUE(Grid->RowModified(3));
        EXPECT_FALSE(Grid->RowModified(2));
        EXPECT_EQ(Grid->Cells(1, 2), Wide ? u"w" : u"p");
        // Closes the editor so that Edit() in the next pass starts a new edit.
        Key(VK_ESCAPE);
    }
}

TEST_F(EditingTest, LeavingByRowKeepsTheValueAndEscapeInTheNextCellRestoresThatCell) {
    Edit();
    Type(u"typed");
    // Down in the editor ends the edit, keeps the typed text and moves one row on.
    Key(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"typed");
    // The edit ended with its cell; the next cell's edit is its own.
    EXPECT_FALSE(Grid->EditMode());
    Edit();
    // The remembered text now belongs to row 2. If that of row 1 were still held, the Escape below
    // would write "c1r1" into the wrong cell.
    EXPECT_EQ(Grid->OriginalCellValue(), u"c1r2");
    EXPECT_EQ(Editor()->Text(), u"c1r2");
    Type(u"other");
    Key(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 2), u"c1r2");
    EXPECT_EQ(Grid->Cells(1, 1), u"typed");
}

TEST_F(EditingTest, EnterFromTheEditorAdvancesWithAdvanceOnEnter) {
    Grid->Navigation()->SetAdvanceOnEnter(true);
    // From (1, 1) this direction leads to (1, 2), so the column stays 1.
    Grid->Navigation()->PlainSettings().AdvanceDirection = adTopBottom;
    Edit();
    Type(u"12.5");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"12.5");
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(EditingTest, AnEditorEndedWithDownOnTheLastRowAppendsAnEmptyRowUnlessRefused) {
    Grid->Navigation()->PlainSettings().AppendOnArrowDown = true;
    // Row 5 lies just past the last row of the five (0 to 4). The text is planted there to show
    // that the appended row does not bring it into view.
    Grid->SetCells(1, 5, u"left over");
    // Stays -1 for as long as no row has been added.
    Integer Added = -1;
    Grid->OnAutoAddRow = [&](TObject*, Integer ARow) { Added = ARow; };
    bool CanAdd = false;
    Grid->OnCanAddRow = [&](TObject*, bool& Allow) { Allow = CanAdd; };
    struct Case {
        bool CanAdd;
        Integer Rows, Row, Added;
    };
    // The order matters, as both cases use one grid: the refusal leaves 5 rows with row 4 current,
    // then permission gives 6 rows with row 5 current. The other way round, row 4 would no longer
    // be the last row.
    const Case Cases[] = {{false, 5, 4, -1}, {true, 6, 5, 5}};
    for (const Case& C : Cases) {
        CanAdd = C.CanAdd;
        Grid->FocusCell(1, 4);
        Edit();
        // Ends the edit directly with the key that closed it, which is what decides whether a row
        // is appended.
        Grid->DoneInplaceEdit(VK_DOWN, TShiftState());
        Pump();
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->RowCount(), C.Rows);
        EXPECT_EQ(Grid->Row(), C.Row);
        EXPECT_EQ(Added, C.Added);
    }
    // The appended row starts empty, whatever the store held beyond the rows.
    EXPECT_EQ(Grid->Cells(1, 5), u"");
}

TEST_F(EditingTest, ShowCellEditAddsEditingForRangeSelectAndEdit) {
    // Taken out first, so that finding goEditing afterwards shows that ShowCellEdit added it.
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    Grid->MouseActions()->PlainSettings().RangeSelectAndEdit = true;
    Grid->ShowCellEdit();
    Pump();
    EXPECT_TRUE(Grid->Options().Contains(goEditing));
    EXPECT_TRUE(Grid->EditMode());
}

TEST_F(EditingTest, SimulatedCellClickLeavesTheApplicationsMouseHandlersOut) {
    Integer Presses = 0;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Presses; };
    Grid->SimulateCellClick(2, 3, true);
    // The simulated click does move the current cell, from (1, 1) to (2, 3), as a real one would.
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Presses, 0);
    // A count of 0 would also result if the handler had been dropped for good, so this checks that
    // it is still assigned after the click.
    EXPECT_TRUE(static_cast<bool>(Grid->OnMouseDown));
}

} // namespace
