// The grid's window procedure and the in-place editor as the window sees
// it: the posted editing messages, the live write-back of the editor's
// text, the combo editor's close-up, cancel mode during a move, theme
// messages, the key release, scrolling and the controls placed in cells.

#include "InputEditingSupport.h"

#include "grid/GridCombo.h"
#include "grid/GridPickerEditors.h"
#include "grid/HeaderDragButton.h"
#include "kel/ThemeNotifier.h"
#include "vcl/StdCtrls.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

namespace {

// Counts the theme adaptations instead of carrying them out, as the override does not call the
// inherited method.
class TThemeCountingGrid : public TTestInput {
public:
    using TTestInput::TTestInput;
    Integer Adapted = 0;

protected:
    void AdaptToOfficeTheme() override { ++Adapted; }
};

class WindowProcTest : public EditingTest {};

TEST_F(WindowProcTest, RefusedValueComesBackAndEscapeRestoresTheTextFromBefore) {
    // A spin editor runs outside the normal editor: a move away validates
    // its value, and a refusal is handled once the posted message comes.
    Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& Kind) {
        // Column 2 keeps the default text editor, which the test needs to show once before it
        // turns to the spin editor.
        if (ACol == 1) Kind = edSpinEdit;
    };
    Grid->SetCells(1, 1, u"5");
    Grid->SetInvalidEntryTitle(u"Wrong value");
    Grid->OnCellValidate = [](TObject*, Integer, Integer, String& Value, bool& Valid) { Valid = Value != u"99"; };
    // Once the text editor has shown, the spin editor's text goes into the
    // cell as it changes.
    Grid->FocusCell(2, 1);
    Edit();
    Key(VK_ESCAPE);
    Grid->FocusCell(1, 1);
    Pump();
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    // With everything selected, the typed 99 replaces the 5 instead of being added to it.
    Grid->SpinEdit()->SelectAll();
    Type(u"99");
    // Asking whether another cell may be selected is enough to validate the open editor. The
    // refusal sets InvalidSelection, which stays set until the posted message is handled.
    EXPECT_FALSE(Grid->AllowSelectCell(2, 2));
    EXPECT_TRUE(Grid->InvalidSelection());
    // Delivers the posted message: the flag is cleared and cell (1, 1) is in edit mode again.
    Pump();
    EXPECT_FALSE(Grid->InvalidSelection());
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_TRUE(Grid->EditMode());
    // The original value must still be 5 and not the refused 99, because Escape puts this value
    // back into the cell.
    EXPECT_EQ(Grid->OriginalCellValue(), u"5");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"5");
}

TEST_F(WindowProcTest, EditOnDblClickOnlyTakesEditingAwayWhenTheEditIsDone) {
    Grid->MouseActions()->PlainSettings().EditOnDblClickOnly = true;
    // Editing is switched on by hand here; finishing the edit with Return must remove goEditing
    // from the options again.
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Edit();
    Type(u"x");
    Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(Grid->Options().Contains(goEditing));
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), u"x");
}

TEST_F(WindowProcTest, EveryTextChangeReachesTheCellThroughOnSetEditTextButNotDuringAPress) {
    std::vector<String> Seen;
    Grid->OnSetEditText = [&](TObject*, Integer ACol, Integer ARow, const String& Value) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        Seen.push_back(Value);
    };
    Edit();
    Type(u"ab");
    // One call for each typed character, each with the whole text so far, not only the new
    // character.
    EXPECT_EQ(Seen, (std::vector<String>{u"a", u"ab"}));
    EXPECT_EQ(Grid->Cells(1, 1), u"ab");
    // A change the editor reports while a press is handled stays in the editor.
    bool WasEditing = false;
    // The cell is read inside the handler, because only its value while the press is being handled
    // matters here.
    String CellDuringPress;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        WasEditing = Grid->EditMode();
        Editor()->SetText(u"pressed");
        CellDuringPress = Grid->Cells(1, 1);
    };
    // The press lands three pixels inside the cell being edited, so the editor is still open when
    // OnMouseDown runs.
    const TRect R = Grid->CellRect(1, 1);
    Grid->Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(R.Left + 3, R.Top + 3));
    EXPECT_TRUE(WasEditing);
    EXPECT_EQ(CellDuringPress, u"ab");
    // Both handlers hold references to locals of this test, so they are removed before those
    // locals go out of scope.
    Grid->OnSetEditText = nullptr;
    Grid->OnMouseDown = nullptr;
}

// Column 1 gets a list combo with three items, and each reported change is kept as index and text,
// such as "2:three".
class WindowComboTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& Kind) {
            if (ACol == 1) Kind = edComboList;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer ACol, Integer, TObject*) {
            if (ACol != 1) return;
            // Clearing first keeps the list at three items however often the grid asks for the
            // editor's properties.
            Grid->ClearComboString();
            for (const char16_t* S : {u"one", u"two", u"three"}) Grid->AddComboString(S);
        };
        Grid->SetCells(1, 1, u"one");
        Grid->OnComboChange = [this](TObject*, Integer, Integer, Integer Index, const String& Text) {
            Changes.push_back(IntToStr(Index) + u":" + Text);
        };
    }
    TGridCombo* Combo() { return Grid->Combobox(); }
    std::vector<String> Changes;
};

TEST_F(WindowComboTest, DirectComboCloseEndsTheEditAndReportsOnlyAChangedText) {
    Grid->MouseActions()->PlainSettings().DirectComboClose = true;
    struct Case {
        const char* Name;
        Integer Pick;
        const char16_t* Cell;
        std::vector<String> Changes;
    } Cases[] = {
        {"same item", 0, u"one", {}},
        {"other item", 2, u"three", {u"2:three"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetCells(1, 1, u"one");
        Changes.clear();
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        Combo()->SetDroppedDown(true);
        Combo()->SetItemIndex(C.Pick);
        // Drops whatever opening the list and setting the index reported, so that Changes holds
        // only what closing the list reports. For index 0 the text is still "one" and nothing may
        // be reported; for index 2 it is "2:three".
        Changes.clear();
        Integer CloseUps = 0;
        Grid->OnComboCloseUp = [&](TObject*, Integer ARow, Integer ACol) {
            EXPECT_EQ(ARow, 1);
            EXPECT_EQ(ACol, 1);
            ++CloseUps;
        };
        // Closing the list alone must end the edit: no key is pressed, yet the value is in the
        // cell and the combo is hidden afterwards.
        Combo()->SetDroppedDown(false);
        Pump();
        EXPECT_EQ(CloseUps, 1);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_FALSE(Combo()->Visible());
        EXPECT_EQ(Grid->Cells(1, 1), C.Cell);
        EXPECT_EQ(Changes, C.Changes);
    }
}

TEST_F(WindowProcTest, CancelModeDuringAnEnhancedColumnMoveHidesTheMoveButton) {
    THeaderDragButton* Button = Grid->MoveButton();
    Button->SetVisible(true);
    // The move state is set directly rather than by a drag, so the cancel message meets a grid in
    // the middle of a column move.
    Grid->SetGridState(gsColMoving);
    Grid->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Button->Visible());
    EXPECT_FALSE(Button->Enabled());
    EXPECT_EQ(Grid->GridState(), gsNormal);
    // Without the enhanced move the state is the platform grid's own.
    Grid->SetEnhRowColMove(false);
    // The first cancel hid the button, so it is shown again. With the enhanced move off, the same
    // message must leave it visible.
    Button->SetVisible(true);
    Grid->SetGridState(gsColMoving);
    Grid->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_TRUE(Button->Visible());
}

using ThemeTest = GridFormTest<TThemeCountingGrid>;

TEST_F(ThemeTest, ThemeMessagesReachTheAdaptationOnlyWithAutoThemeAdapt) {
    Show();
    for (UINT Msg : {UINT(WM_THEMECHANGED), UINT(WM_OFFICETHEMECHANGE)}) {
        Grid->Adapted = 0;
        Grid->SetAutoThemeAdapt(false);
        Grid->Perform(Msg, 0, 0);
        EXPECT_EQ(Grid->Adapted, 0);
        Grid->SetAutoThemeAdapt(true);
        // The count is reset after the property is switched on, so an adaptation made by the
        // setter itself would not be mistaken for one caused by the message.
        Grid->Adapted = 0;
        Grid->Perform(Msg, 0, 0);
        EXPECT_EQ(Grid->Adapted, 1);
    }
}

} // namespace
