// The combo, check box and button editors: set-up from the cell, keys,
// write-back into the cell they were opened on.

#include "InputEditingSupport.h"

#include "grid/GridCombo.h"
#include "windowing/Focus.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace winapi;

namespace {

// The fixture steers the grid through two events. The handlers read Kind1, Kind2, Items and OnProp
// when the grid calls them, so a test sets these members before it opens an editor, and may change
// them between two edits.
class ComboEditorTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // Columns other than 1 and 2 leave Kind as the grid passed it in.
        Grid->OnGetEditorType = [this](TObject*, Integer ACol, Integer, TEditorType& Kind) {
            if (ACol == 1) Kind = Kind1;
            if (ACol == 2) Kind = Kind2;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer ACol, Integer ARow, TObject*) {
            if (ACol != 1) return;
            // Without this clearing, the items would pile up each time the grid asks for the
            // editor's properties.
            Grid->ClearComboString();
            for (const String& S : Items) Grid->AddComboString(S);
            // Runs after the items are in the list, so that a test's OnProp can select one of them
            // by name or by index.
            if (OnProp) OnProp(ARow);
        };
    }
    TGridCombo* Combo() { return Grid->Combobox(); }
    // Opens the editor of the current cell.
    void Open() {
        Key(VK_F2);
        // A failed ASSERT leaves only this helper and the calling test goes on. Tests that cannot
        // do without the combo therefore assert ComboShowing() themselves.
        ASSERT_TRUE(Grid->EditMode());
    }
    // A letter key as a user types it: key-down, character, key-up.
    void Letter(Integer VirtualKey, const String& Ch) {
        Input().PressKey(VirtualKey, Ch);
        Input().ReleaseKey(VirtualKey);
        Pump();
    }
    // Visible alone is not enough: the grid must also be in edit mode and hold this very combo as
    // its edit control.
    bool ComboShowing() { return Combo()->Visible() && Grid->EditMode() && Grid->EditCtrl() == Combo(); }
    TEditorType Kind1 = edComboList;
    TEditorType Kind2 = edNormal;
    std::vector<String> Items{u"one", u"two", u"three"};
    // Called with the row of the cell being asked for, in column 1 only; left empty, it is
    // skipped.
    std::function<void(Integer Row)> OnProp;
};

TEST_F(ComboEditorTest, ListSelectsTheItemTheCellNamesInThisOrder) {
    // Expected is the item index right after opening, with -1 for no item. ChangeFired tells
    // whether opening alone must raise OnComboChange.
    struct Case {
        const char* Name;
        std::vector<String> Items;
        String Cell;
        std::function<void(TTestInput*)> Prop;
        bool AutoSelect;
        Integer Expected;
        bool ChangeFired;
    };
    // With AutoComboSelect on, "BETA" has no exact match in alpha and beta, so the search that
    // ignores case picks index 1. That is the one case here in which opening reports a change. A
    // forced index 2 beats the cell's own "a", while an index set by name gives way to it and
    // counts only when the text is no item.
    const std::vector<Case> Cases = {
        {"case-sensitive match first", {u"apple", u"APPLE"}, u"APPLE", nullptr, true, 1, false},
        {"then the list's own search", {u"alpha", u"beta"}, u"BETA", nullptr, true, 1, true},
        {"a forced index wins", {u"a", u"b", u"c"}, u"a", [](TTestInput* G) { G->SetComboSelection(2); }, true, 2,
         false},
        {"an index by name yields to the cell's item", {u"a", u"b", u"c"}, u"a",
         [](TTestInput* G) { G->SetComboSelectionString(u"c"); }, true, 0, false},
        {"an index by name for a text of no item", {u"a", u"b", u"c"}, u"zzz",
         [](TTestInput* G) { G->SetComboSelectionString(u"b"); }, true, 1, false},
        // The user did not choose: a text of no item selects none.
        {"AutoComboSelect takes no item for a text of none", {u"a", u"b"}, u"zzz", nullptr, true, -1, false},
        {"no item without AutoComboSelect", {u"a", u"b"}, u"zzz", nullptr, false, -1, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Items = C.Items;
        OnProp = [&](Integer) {
            // Most cases have no Prop, and calling an empty std::function would throw.
            if (C.Prop) C.Prop(Grid);
        };
        Grid->Navigation()->PlainSettings().AutoComboSelect = C.AutoSelect;
        std::vector<std::pair<Integer, String>> Changes;
        // The handler is replaced in each round and writes to that round's own Changes, so no
        // count carries over from the case before.
        Grid->OnComboChange = [&](TObject*, Integer, Integer, Integer Index, const String& S) {
            Changes.emplace_back(Index, S);
        };
        Grid->SetCells(1, 1, C.Cell);
        Grid->FocusCell(1, 1);
        Open();
        ASSERT_TRUE(ComboShowing());
        EXPECT_EQ(Combo()->Style(), csDropDownList);
        EXPECT_EQ(Combo()->ItemIndex(), C.Expected);
        EXPECT_EQ(!Changes.empty(), C.ChangeFired);
        // The item is looked up only where a change is expected. In the cases that expect -1 the
        // cast to size_t would give a huge index.
        if (C.ChangeFired) {
            EXPECT_EQ(Changes.front(), (std::pair<Integer, String>(C.Expected, C.Items[size_t(C.Expected)])));
        }
        // Escape must leave the cell's own spelling: "BETA" stays "BETA" although the list had
        // selected "beta".
        Key(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), C.Cell);
    }
}

TEST_F(ComboEditorTest, ForcedIndexServesOneEditOnly) {
    Grid->Navigation()->PlainSettings().AutoComboSelect = false;
    // Only row 1 gets a forced index. The edit in row 2 asks through the same handler but sets
    // none, so an index 2 there could only be left over from the first edit.
    OnProp = [&](Integer Row) {
        if (Row == 1) Grid->SetComboSelection(2);
    };
    Grid->SetCells(1, 1, u"one");
    // The text matches no item and AutoComboSelect is off, which leaves -1 as the one right answer
    // for the second edit.
    Grid->SetCells(1, 2, u"nothing");
    Open();
    EXPECT_EQ(Combo()->ItemIndex(), 2);
    Key(VK_ESCAPE);
    Grid->FocusCell(1, 2);
    Open();
    // The index of the first edit does not leak into this one.
    EXPECT_EQ(Combo()->ItemIndex(), -1);
    Key(VK_ESCAPE);
}

TEST_F(ComboEditorTest, ComboIndexOfACellAndItsItems) {
    Grid->SetCells(1, 2, u"two");
    Grid->SetCells(1, 3, u"none of them");
    // No editor is opened in this test; the items come from the OnGetEditorProp handler when the
    // grid needs the list. "two" is the second item, hence index 1.
    EXPECT_EQ(Grid->GetComboIndex(1, 2), 1);
    EXPECT_EQ(Grid->GetComboIndex(1, 3), -1);
    EXPECT_EQ(Grid->GetComboCount(), 3);
    // Writing by index stores the item's text: index 2 puts "three" into the cell.
    Grid->SetComboIndex(1, 3, 2);
    EXPECT_EQ(Grid->Cells(1, 3), u"three");
    // Removal ignores case, so "TWO" takes "two" out of the list. The second call then finds
    // nothing and returns false, and two of the three items remain.
    EXPECT_TRUE(Grid->RemoveComboString(u"TWO"));
    EXPECT_FALSE(Grid->RemoveComboString(u"two"));
    EXPECT_EQ(Grid->GetComboCount(), 2);
    EXPECT_FALSE(Grid->SetComboSelectionString(u"absent"));
}

TEST_F(ComboEditorTest, EnterStoresTheChosenItemAndEndsTheEdit) {
    Grid->SetCells(1, 1, u"one");
    std::vector<String> Done;
    // The handler reads the cell itself, so finding "two" in Done proves that the text was stored
    // before the event came. The single entry proves that the event came once.
    Grid->OnEditingDone = [&](TObject*) { Done.push_back(Grid->Cells(1, 1)); };
    Open();
    EXPECT_EQ(Grid->CellEditor(), Combo());
    Key(VK_DOWN);
    EXPECT_TRUE(ComboShowing());
    EXPECT_EQ(Combo()->Text(), u"two");
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), u"two");
    EXPECT_EQ(Done, std::vector<String>{u"two"});
    // CellEditor() names the combo only while the edit lasts and must be null again afterwards.
    EXPECT_EQ(Grid->CellEditor(), nullptr);
}

TEST_F(ComboEditorTest, EnterChoosesTheItemHighlightedInTheOpenList) {
    Grid->SetCells(1, 2, u"one");
    Grid->FocusCell(1, 2);
    Open();
    // Alt+Down opens the list without ending the edit. The plain Down after it moves the highlight
    // from "one" to "two".
    Key(VK_DOWN, {VK_MENU});
    EXPECT_TRUE(Combo()->DroppedDown());
    Key(VK_DOWN);
    // One Enter does three things here: it takes the highlighted item, closes the list and ends
    // the edit.
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 2), u"two");
    EXPECT_FALSE(Combo()->DroppedDown());
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(ComboEditorTest, RefusedEnterKeepsTheComboOpenWithoutAdvance) {
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->SetCells(1, 1, u"one");
    std::vector<String> Validated;
    // Captured by reference, so the test can switch the validator from refusing to accepting while
    // the same edit stays open.
    bool Accept = false;
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool& Valid) {
        Validated.push_back(Value);
        Valid = Accept;
    };
    Open();
    Key(VK_DOWN);
    Key(VK_RETURN);
    // The validator sees the newly chosen text, not the cell's "one", and sees it once for one
    // Enter.
    EXPECT_EQ(Validated, std::vector<String>{u"two"});
    EXPECT_TRUE(ComboShowing());
    EXPECT_EQ(Combo()->Text(), u"two");
    // Advance on Enter is switched on, yet a refused value must keep the cursor on its cell;
    // otherwise the combo would stand open over a cell that is no longer current.
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Cells(1, 1), u"one");
    // A second try is validated again and, accepted, advances.
    Accept = true;
    Key(VK_RETURN);
    EXPECT_EQ(Validated.size(), 2u);
    EXPECT_EQ(Grid->Cells(1, 1), u"two");
    EXPECT_FALSE(Combo()->Visible());
    // The advance that the refusal held back happens now, from column 1 to column 2.
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(ComboEditorTest, EscapeRestoresTheItemOfTheCell) {
    Grid->SetCells(1, 1, u"two");
    Open();
    // Steps from index 1 to index 2, so that Escape has a changed choice to undo.
    Key(VK_DOWN);
    EXPECT_EQ(Combo()->Text(), u"three");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    // The hidden combo is set back as well, to index 1, and does not keep the dropped choice.
    EXPECT_EQ(Combo()->ItemIndex(), 1);
    EXPECT_EQ(Grid->Cells(1, 1), u"two");
}

TEST_F(ComboEditorTest, UpAndDownStepTheItemsOrMoveTheGrid) {
    Grid->SetCells(1, 1, u"one");
    Open();
    // The index goes 0, 1, 2 and back to 1, which is "two", while the grid's row stays at 1.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_TRUE(ComboShowing());
    EXPECT_EQ(Combo()->Text(), u"two");
    EXPECT_EQ(Grid->Row(), 1);
    Key(VK_ESCAPE);

    // With ComboGetUpDown off, the same Down key belongs to the grid: it ends the edit and moves
    // the cursor to row 2.
    Grid->Navigation()->PlainSettings().ComboGetUpDown = false;
    Open();
    Key(VK_DOWN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"one");
    // The text of the cell that was left must not be written into the cell the cursor arrives on.
    EXPECT_EQ(Grid->Cells(1, 2), u"c1r2");
}

// With the editor always shown, the list editor that comes up on a cell is
// the one with the focus (the normal editor must not come up over it); the
// cursor leaving a cell whose text is no item, by key or by the program,
// keeps that text; a typed letter picks an item.
TEST_F(ComboEditorTest, AlwaysShownListEditorHoldsTheFocusAndKeepsAnUnlistedText) {
    // Down has to leave the cell in this test instead of stepping through the items, and no item
    // may be chosen for a text that is not in the list.
    Grid->Navigation()->PlainSettings().ComboGetUpDown = false;
    Grid->Navigation()->PlainSettings().AutoComboSelect = false;
    // Opts is a copy, so the added option takes effect only with SetOptions.
    TGridOptions Opts = Grid->Options();
    Opts.Include(goAlwaysShowEditor);
    Grid->SetOptions(Opts);
    Grid->SetCells(1, 1, u"<choose>");
    Grid->SetCells(1, 2, u"<choose>");
    // Column 2 uses the normal editor. Starting there makes the step to column 1 a change from one
    // kind of editor to the other, which is where the wrong one could stay on top.
    Grid->FocusCell(2, 1);
    Grid->SetFocus();
    Pump();
    Grid->FocusCell(1, 1);
    Pump();
    ASSERT_TRUE(ComboShowing());
    EXPECT_EQ(Combo()->ItemIndex(), -1);
    EXPECT_EQ(FindControl(GetFocus()), Combo());
    // The normal editor may be missing altogether or exist hidden; either is accepted.
    EXPECT_FALSE(Editor() && Editor()->Visible());

    // The first way out of the cell is a key; FocusCell further down is the way taken by the
    // program.
    Key(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"<choose>");
    ASSERT_TRUE(ComboShowing());
    EXPECT_EQ(FindControl(GetFocus()), Combo());

    Grid->FocusCell(1, 3);
    Pump();
    EXPECT_EQ(Grid->Cells(1, 2), u"<choose>");
    ASSERT_TRUE(ComboShowing());
    // The letter finds "two" at index 1 before "three" at index 2.
    Letter('T', u"t");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 3), u"two");
}

TEST_F(ComboEditorTest, WheelStopsAtBothEndsWithoutScrollingTheGrid) {
    // Sixty rows give the grid room to scroll, so an unchanged TopRow means something.
    Grid->SetRowCount(60);
    Grid->SetCells(1, 1, u"one");
    Open();
    std::vector<Integer> Changes;
    // Set after Open(), so Changes holds nothing but what the wheel causes.
    Grid->OnComboChange = [&](TObject*, Integer ACol, Integer ARow, Integer Index, const String&) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        Changes.push_back(Index);
    };
    const Integer Top = Grid->TopRow();
    // Four notches on three items are more than needed: the index goes 1, 2 and then stays at 2.
    // The way back gives 1, 0, 0, 0.
    for (Integer i = 0; i < 4; ++i) {
        Input().Wheel(-120);
        Pump();
    }
    EXPECT_EQ(Combo()->ItemIndex(), 2);
    for (Integer i = 0; i < 4; ++i) {
        Input().Wheel(120);
        Pump();
    }
    EXPECT_EQ(Combo()->ItemIndex(), 0);
    // A notch at the end of the list still raises the event with the unchanged index, so eight
    // notches give eight entries.
    EXPECT_EQ(Changes, (std::vector<Integer>{1, 2, 2, 2, 1, 0, 0, 0}));
    EXPECT_EQ(Grid->TopRow(), Top);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_TRUE(ComboShowing());
}

TEST_F(ComboEditorTest, TabWithGoTabsStoresAndMovesOn) {
    TGridOptions Opts = Grid->Options();
    Opts.Include(goTabs);
    Grid->SetOptions(Opts);
    // Column 2 gets a list editor too, so that the second half can open a combo there and tab
    // backwards out of it.
    Kind2 = edComboList;
    Grid->SetCells(1, 1, u"one");
    Open();
    Key(VK_DOWN);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Cells(1, 1), u"two");
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 1);
    Key(VK_ESCAPE);
    // Shift+Tab goes back; the cell's text names no item, so none is chosen
    // and the cell keeps its own text.
    Grid->FocusCell(2, 2);
    Open();
    // The property handler skips column 2, and "c2r2" equals none of the fixture's items in any
    // case.
    EXPECT_EQ(Combo()->ItemIndex(), -1);
    Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    // Leaving with no item chosen must not overwrite the cell with an empty text.
    EXPECT_EQ(Grid->Cells(2, 2), u"c2r2");
}

TEST_F(ComboEditorTest, TabWithoutGoTabsIsValidatedFirst) {
    Grid->SetCells(1, 1, u"one");
    std::vector<String> Validated;
    // The handler leaves Valid untouched, so the value is accepted on the grid's own preset and
    // ends up in the cell.
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool&) { Validated.push_back(Value); };
    Open();
    Key(VK_DOWN);
    Key(VK_TAB);
    EXPECT_EQ(Validated, std::vector<String>{u"two"});
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"two");
}

TEST_F(ComboEditorTest, EditableComboCompletesFromItems) {
    Kind1 = edComboEdit;
    Items = {u"Apple", u"Abacus"};
    Grid->SetLookup(true);
    Grid->SetCells(1, 1, u"");
    Open();
    ASSERT_TRUE(ComboShowing());
    EXPECT_EQ(Combo()->Style(), csDropDown);
    Letter('A', u"a");
    // The typed letter keeps its case and the item supplies the rest: "a" plus "pple" from
    // "Apple". The completed part is selected from position 1 over 4 characters, so that the next
    // letter replaces it.
    EXPECT_EQ(Combo()->Text(), u"apple");
    EXPECT_EQ(Combo()->SelStart(), 1);
    EXPECT_EQ(Combo()->SelLength(), 4);
    EXPECT_EQ(Combo()->ItemIndex(), 0);
    // Typing b replaces the selected "pple" and gives "ab", which now fits "Abacus": 2 typed
    // characters plus 4 selected ones.
    Letter('B', u"b");
    EXPECT_EQ(Combo()->Text(), u"abacus");
    EXPECT_EQ(Combo()->SelStart(), 2);
    EXPECT_EQ(Combo()->SelLength(), 4);
    // Backspace removes just the selected "acus" and must not complete again, or the user could
    // never enter a text shorter than an item.
    Key(VK_BACK);
    EXPECT_EQ(Combo()->Text(), u"ab");
    Key(VK_RETURN);
    // Enter stores what stands in the edit field, not the item that the letters had led to.
    EXPECT_EQ(Grid->Cells(1, 1), u"ab");
}

// Escape in the editable combo, however fast the letters came before it
// (each key still down as the next goes down, or a whole text at once),
// with its list open or closed and with completion on or off: the edit ends,
// the cell keeps the text it had, and the editor opened again shows it.
TEST_F(ComboEditorTest, EscapeAfterFastTypingLeavesTheCellsTextInTheEditableCombo) {
    Kind1 = edComboEdit;
    // The texts the editor showed on the way.
    std::vector<String> Shown;
    // Collects what the editor reported, to prove later that the letters did arrive and that
    // Escape did not simply overtake them.
    Grid->OnEditChange = [&](TObject*, Integer, Integer, const String& Value) { Shown.push_back(Value); };
    enum class TTyping { Overlapping, OneText, OneByOne };
    const struct {
        const char* Name;
        TTyping Typing;
    } Typings[] = {{"keys overlapping", TTyping::Overlapping},
                   {"one text at once", TTyping::OneText},
                   {"one key after the other", TTyping::OneByOne}};
    // Completion, list state, Escape timing and typing style give 2 x 2 x 2 x 3 = 24 rounds.
    // EscapeWhileHeld makes a difference to the overlapping style only.
    for (const bool Lookup : {false, true})
        for (const bool ListOpen : {false, true})
            for (const bool EscapeWhileHeld : {false, true})
                for (const auto& T : Typings) {
                    SCOPED_TRACE(std::string(T.Name) + (Lookup ? ", completing" : "") +
                                 (ListOpen ? ", list open" : ", list closed") +
                                 (EscapeWhileHeld ? ", Escape with the last letter held" : ""));
                    Grid->SetLookup(Lookup);
                    // Each round starts from "two", which the typed "thr" cannot be mistaken for.
                    Grid->SetCells(1, 1, u"two");
                    Grid->FocusCell(1, 1);
                    Open();
                    ASSERT_TRUE(ComboShowing());
                    if (ListOpen) Key(VK_DOWN, {VK_MENU});
                    ASSERT_EQ(Combo()->DroppedDown(), ListOpen);
                    // Drops the texts reported before this round's typing. The check further down
                    // asks for a text that begins with "thr", so a completed "three" counts as
                    // well.
                    Shown.clear();
                    const std::pair<Integer, const char16_t*> Letters[] = {{'T', u"t"}, {'H', u"h"}, {'R', u"r"}};
                    switch (T.Typing) {
                    case TTyping::Overlapping:
                        Input().PressKey(Letters[0].first, String(Letters[0].second));
                        // H goes down before T is released, and R before H is released. R is still
                        // down after the loop and is let go either before or after Escape.
                        for (size_t i = 1; i < 3; ++i) {
                            Input().PressKey(Letters[i].first, String(Letters[i].second));
                            Input().ReleaseKey(Letters[i - 1].first);
                        }
                        break;
                    case TTyping::OneText:
                        Input().TypeText(u"thr");
                        break;
                    case TTyping::OneByOne:
                        for (const auto& L : Letters) {
                            Input().PressKey(L.first, String(L.second));
                            Input().ReleaseKey(L.first);
                        }
                        break;
                    }
                    if (!EscapeWhileHeld && T.Typing == TTyping::Overlapping) Input().ReleaseKey('R');
                    // There is no Pump() between the first letter and this key, so Escape is sent
                    // without waiting for the letters to be dealt with.
                    Input().TypeKey(VK_ESCAPE);
                    if (EscapeWhileHeld && T.Typing == TTyping::Overlapping) Input().ReleaseKey('R');
                    Pump();
                    // The letters reached the editor before Escape.
                    EXPECT_TRUE(std::any_of(Shown.begin(), Shown.end(),
                                            [](const String& Text) { return Text.rfind(u"thr", 0) == 0; }));
                    EXPECT_FALSE(Grid->EditMode());
                    EXPECT_EQ(Grid->Cells(1, 1), u"two");
                    // Opening once more shows whether a rest of the typed text survived in the
                    // combo.
                    Open();
                    EXPECT_EQ(Combo()->Text(), u"two");
                    Key(VK_ESCAPE);
                    EXPECT_FALSE(Grid->EditMode());
                }
}

TEST_F(ComboEditorTest, LookupHistoryKeepsNewTextsOnly) {
    Kind1 = edComboEdit;
    Items.clear();
    OnProp = nullptr;
    // The fixture's handler clears the list whenever it is asked, which would wipe out the history
    // under test.
    Grid->OnGetEditorProp = nullptr;
    Grid->SetLookupHistory(true);
    Grid->AddComboString(u"kept");
    // The counts build on each other: "kept" alone is 1, "fresh" makes 2, "KEPT" matches an entry
    // when case is ignored, and an empty text is not added.
    const std::vector<std::pair<String, Integer>> Cases = {{u"fresh", 2}, {u"KEPT", 2}, {u"", 2}};
    for (const auto& [Text, Count] : Cases) {
        SCOPED_TRACE(Utf8(Text));
        Open();
        Combo()->SetText(Text);
        // Moving the focus back to the grid ends the edit without any key.
        Grid->SetFocus();
        Pump();
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->GetComboCount(), Count);
    }
}

TEST_F(ComboEditorTest, SelectionChangesAreToldOnce) {
    Grid->SetCells(1, 1, u"one");
    Open();
    std::vector<std::pair<Integer, String>> Changes;
    std::vector<TObject*> Objects;
    // Both handlers are set after Open(), so the selection made while opening is not counted.
    Grid->OnComboChange = [&](TObject*, Integer, Integer, Integer Index, const String& S) {
        Changes.emplace_back(Index, S);
    };
    Grid->OnComboObjectChange = [&](TObject*, Integer, Integer, Integer, const String&, TObject* O) {
        Objects.push_back(O);
    };
    Key(VK_DOWN);
    // From "two" the letter moves on to the next item with t, "three". Key-down and character
    // together must count as one change.
    Letter('T', u"t");
    EXPECT_EQ(Changes, (std::vector<std::pair<Integer, String>>{{1, u"two"}, {2, u"three"}}));
    EXPECT_EQ(Objects.size(), 2u);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"three");
}

TEST_F(ComboEditorTest, CursorWalkLeavesTheEditableComboAtItsEdge) {
    Kind1 = edComboEdit;
    Grid->Navigation()->PlainSettings().CursorWalkEditor = true;
    Grid->Navigation()->PlainSettings().CursorWalkAlwaysEdit = false;
    Grid->SetCells(1, 1, u"ab");
    Open();
    // Puts the caret behind "ab", so that the next Right has nowhere to go within the text and
    // passes to the grid.
    Key(VK_END);
    Key(VK_RIGHT);
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"ab");
    // A check box to the right: the cursor moves onto it and no editor opens.
    Grid->AddCheckBox(2, 2, false, false);
    Grid->FocusCell(1, 2);
    Open();
    Key(VK_END);
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Combo()->Visible());
}

TEST_F(ComboEditorTest, AutoDropSizeFitsTheLongestItem) {
    Items = {u"a", u"a rather long item that is much wider than the cell"};
    Grid->Navigation()->PlainSettings().AutoComboDropSize = true;
    Open();
    // Measured with the grid's own canvas, so the expected width follows whatever font is in use.
    const Integer Wanted = Grid->Canvas()->TextWidth(Items[1]) + 8;
    EXPECT_EQ(Combo()->DroppedWidth(), Wanted);
    // Guards the test itself: if the longest item fitted the combo, the width would prove nothing
    // about widening.
    EXPECT_GT(Wanted, Combo()->Width());
    Key(VK_ESCAPE);
}

// A box the user toggled stores CheckTrue or CheckFalse; one left as it opened
// keeps the cell's own text.
TEST_F(ComboEditorTest, CheckBoxStoresCheckTrueOrCheckFalse) {
    Kind1 = edCheckBox;
    struct Case {
        String Start;
        bool Space;
        String Stored;
    };
    // "x" is neither of the two stored values. It stays when the box is not touched, which shows
    // that merely opening and closing does not turn it into "N".
    for (const Case& C : std::vector<Case>{{u"Y", true, u"N"}, {u"N", true, u"Y"}, {u"x", false, u"x"}, {u"Y", false, u"Y"}}) {
        SCOPED_TRACE(Utf8(C.Start));
        Grid->SetCells(1, 1, C.Start);
        Open();
        // A check box edit runs in edit mode without an edit control, so code must not take a null
        // EditCtrl() to mean that no edit is going on.
        EXPECT_EQ(Grid->EditCtrl(), nullptr);
        if (C.Space) Key(VK_SPACE);
        Key(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), C.Stored);
        EXPECT_EQ(Grid->Row(), 1);
    }
}

TEST_F(ComboEditorTest, CheckBoxEndsWithArrowsWithoutMovingSideways) {
    Kind1 = edCheckBox;
    Grid->SetCells(1, 1, u"N");
    Open();
    Key(VK_SPACE);
    // Right ends the edit and stores the toggled "Y", but column 1 stays current. Down, further
    // on, ends the edit and does move.
    Key(VK_RIGHT);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"Y");
    EXPECT_EQ(Grid->Col(), 1);
    Open();
    Key(VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 1), u"Y");
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(ComboEditorTest, DataCheckBoxCellKeepsItsText) {
    Kind1 = edDataCheckBox;
    Grid->SetCells(1, 1, u"Y");
    // Key() is used instead of Open(), because Open() asserts edit mode and this kind of cell must
    // not enter it.
    Key(VK_F2);
    EXPECT_FALSE(Grid->EditMode());
    // Hiding the editor when no edit is running must not write anything into the cell.
    Grid->HideInplaceEdit();
    EXPECT_EQ(Grid->Cells(1, 1), u"Y");
}

TEST_F(ComboEditorTest, ButtonHandsItsCaptionToOnEllipsClick) {
    Kind1 = edButton;
    Grid->SetCells(1, 1, u"pick");
    // S carries the caption in and the new text out, so "pick" comes back as "picked".
    Grid->OnEllipsClick = [](TObject*, Integer ACol, Integer ARow, String& S) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        S = S + u"ed";
    };
    Open();
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->EditCtrl()->Caption(), u"pick");
    Key(VK_SPACE);
    // The new text is in the cell while the edit is still open; Escape has to take back even this.
    EXPECT_EQ(Grid->Cells(1, 1), u"picked");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"pick");
}

// A plain TComponent as owner makes both constructors throw EInvalidCast. No grid is needed, hence
// TEST without the fixture.
TEST(GridEditorFamily, OwnerMustBeTheGrid) {
    TComponent* Owner = Create<TComponent>(nullptr);
    EXPECT_THROW(Create<TGridCombo>(Owner), EInvalidCast);
    EXPECT_THROW(Create<TGridCheckBox>(Owner), EInvalidCast);
    Free(Owner);
}

} // namespace
