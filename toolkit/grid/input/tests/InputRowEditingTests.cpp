// Edits chained along a row of cells of different editor kinds, driven by
// keys through the window: every cell ends holding what was typed in it and
// nothing else, with and without AlwaysEdit.

#include "InputTestSupport.h"

#include "grid/GridCombo.h"
#include "rtl/Convert.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include "rtl/StringUtils.h"
#include <map>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// Row 1: a name, a float, a masked date, a list, a plain text.
class RowEditingTest : public InputTest {
protected:
    // The tests step from one column to the next with Right, Tab or Enter and count on this order.
    static constexpr Integer NameCol = 1, FloatCol = 2, DateCol = 3, ListCol = 4, EndCol = 5;

    void SetUp() override {
        InputTest::SetUp();
        Grid->SetBounds(0, 0, 560, 200);
        Grid->SetColCount(6);
        Grid->SetRowCount(4);
        // The name, date and end columns keep the kind the grid passes in, and the tests read
        // their editor through NormalEdit.
        Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& Kind) {
            if (C == FloatCol) Kind = edFloat;
            if (C == ListCol) Kind = edComboList;
        };
        Grid->OnGetEditMask = [](TObject*, Integer C, Integer, String& Mask) {
            if (C == DateCol) Mask = u"90-LLL-0000";
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer C, Integer, TObject*) {
            if (C != ListCol) return;
            // The handler may run each time the list editor opens; without the clearing the items
            // would pile up.
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Banana");
        };
        // Entry 0 stands for the column that is never written or checked, so a column number can
        // index Start directly.
        Start = {u"", u"name", u"1.5", u"12-JAN-2020", u"Apple", u"end"};
        for (Integer C = 1; C < 6; ++C) Grid->SetCells(C, 1, Start[C]);
    }
    // Editing on, goAlwaysShowEditor (AlwaysEdit once loaded) and goTabs as
    // asked; the grid shown and focused on the given cell.
    void Open(bool AlwaysEdit, bool Tabs, Integer ACol) {
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        if (AlwaysEdit) O.Include(goAlwaysShowEditor);
        if (Tabs) O.Include(goTabs);
        Grid->SetOptions(O);
        // Must follow SetOptions, since loading is what carries goAlwaysShowEditor over into
        // AlwaysEdit.
        Grid->Loaded();
        // A failed ASSERT returns from Open alone; the calling test still goes on.
        ASSERT_EQ(Grid->Navigation()->Settings().AlwaysEdit, AlwaysEdit);
        Show();
        Grid->SetFocus();
        Pump();
        Grid->FocusCell(ACol, 1);
        Pump();
    }
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    // Each character its own key, all typed before the grid answers the first.
    void Type(const String& Text) {
        // Pumping waits until the loop is done, so the keys behind the one that opens the editor
        // are already queued and must still reach it in order.
        for (Char Ch : Text) Input().TypeText(String(1, Ch));
        Pump();
    }
    void Key(Integer VirtualKey) {
        Input().TypeKey(VirtualKey);
        Pump();
    }
    // Every cell of the row, with the expected changes.
    void ExpectRow(const std::map<Integer, String>& Changed = {}) {
        for (Integer C = 1; C < 6; ++C) {
            // A column missing from Changed must still hold its Start text, so an edit that spills
            // into a neighbour fails as well.
            const auto It = Changed.find(C);
            EXPECT_EQ(Grid->Cells(C, 1), It == Changed.end() ? Start[C] : It->second) << "column " << C;
        }
    }
    // A test that gives a cell another text before editing has to change its entry here too, or
    // ExpectRow compares with the old one.
    std::vector<String> Start;
};

TEST_F(RowEditingTest, AMaskedCellOpenedAfterAFloatCellKeepsItsDate) {
    Open(false, false, FloatCol);
    Key(VK_F2);
    // The float is opened and closed unchanged, so that anything its edit left behind would show
    // in the date. Enter does not advance here, hence the Right that follows.
    Key(VK_RETURN);
    Key(VK_RIGHT);
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"12-JAN-2020");
    ExpectRow();
    Key(VK_RETURN);
    // Two steps, from column 3 over the list to column 5.
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_F2);
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"end");
    Key(VK_RETURN);
    ExpectRow();
}

TEST_F(RowEditingTest, AFloatTypedThenTheMaskedCellEnteredKeepsBoth) {
    // The desktop program's peak row: a peak typed, Enter, Right.
    for (bool AlwaysEdit : {false, true}) {
        SCOPED_TRACE(AlwaysEdit ? "AlwaysEdit" : "editor on demand");
        // The fixture is rebuilt for each pass so that options and cells start afresh. The calls
        // stay paired, as the framework runs SetUp before the body and TearDown after it.
        TearDown();
        SetUp();
        Open(AlwaysEdit, false, FloatCol);
        Type(u"2.5");
        Key(VK_RETURN);
        // Checked before the move to the right, so it is Enter that stored the float.
        ExpectRow({{FloatCol, u"2.5"}});
        Key(VK_RIGHT);
        EXPECT_EQ(Grid->Col(), DateCol);
        if (!AlwaysEdit) Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        EXPECT_EQ(Grid->NormalEdit()->Text(), u"12-JAN-2020");
        Key(VK_RETURN);
        ExpectRow({{FloatCol, u"2.5"}});
    }
}

// However a masked cell's edit is reached by keys, it starts alike: by F2,
// by Enter or Tab from the cell before, by Down from the cell above while the
// editor keeps the focus. The whole text is selected, or with ImproveMaskSel
// its first character.
TEST_F(RowEditingTest, AMaskedCellOpensWithItsWholeTextSelectedHoweverItIsReached) {
    // The key is sent from row 1 of FromCol and must end on the date column in ToRow. F2 stays
    // where it is, Enter and Tab come from one column to the left, and Down goes to the date in
    // row 2.
    struct Way {
        const char* Name;
        Integer FromCol;
        Integer Key;
        Integer ToRow;
    } Ways[] = {
        {"F2", DateCol, VK_F2, 1},
        {"Enter", FloatCol, VK_RETURN, 1},
        {"Tab", FloatCol, VK_TAB, 1},
        {"Down", DateCol, VK_DOWN, 2},
    };
    for (bool FirstCharacter : {false, true})
        for (bool AlwaysEdit : {false, true})
            for (const Way& W : Ways) {
                SCOPED_TRACE(std::string(W.Name) + (AlwaysEdit ? ", AlwaysEdit" : "") +
                             (FirstCharacter ? ", ImproveMaskSel" : ""));
                TearDown();
                SetUp();
                // Enter would otherwise stay in the float cell and never reach the date.
                Grid->Navigation()->SetAdvanceOnEnter(true);
                Grid->Navigation()->PlainSettings().ImproveMaskSel = FirstCharacter;
                const String Below = u"05-MAR-2021";
                Grid->SetCells(DateCol, 2, Below);
                Open(AlwaysEdit, true, W.FromCol);
                // For the keys that move, an editor has to be open on the starting cell, so that
                // the key leaves one edit for another. F2 is sent to the grid as it stands.
                if (W.Key != VK_F2 && !Grid->EditMode()) Key(VK_F2);
                Key(W.Key);
                ASSERT_EQ(Grid->Col(), DateCol);
                ASSERT_EQ(Grid->Row(), W.ToRow);
                // With the editor on demand the key may arrive without opening the new cell, and
                // F2 then does it.
                if (!Grid->EditMode()) Key(VK_F2);
                ASSERT_TRUE(Grid->EditMode());
                const auto* Edit = Grid->NormalEdit();
                EXPECT_EQ(Edit->Text(), W.ToRow == 1 ? Start[DateCol] : Below);
                EXPECT_EQ(Edit->SelStart(), 0);
                // Both dates are 11 characters long, so the size of Below serves for row 1 as
                // well.
                EXPECT_EQ(Edit->SelLength(), FirstCharacter ? 1 : Integer(Below.size()));
                Key(VK_ESCAPE);
                ExpectRow();
                EXPECT_EQ(Grid->Cells(DateCol, 2), Below);
            }
}

TEST_F(RowEditingTest, UnderAlwaysEditEnterEndsTheEditAndTypingLandsInTheNewCell) {
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Open(true, false, NameCol);
    Key(VK_F2);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Col(), FloatCol);
    ASSERT_TRUE(Grid->EditMode());
    ASSERT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"1.5");
    // The "9" replaces "1.5" instead of joining it, so the new cell must have opened with its text
    // selected.
    Type(u"9");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Col(), DateCol);
    ExpectRow({{FloatCol, u"9"}});
    ASSERT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"12-JAN-2020");
    // Enter on the untouched date still advances, from column 3 to 4, and stores nothing new.
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Col(), ListCol);
    ExpectRow({{FloatCol, u"9"}});
}

TEST_F(RowEditingTest, UnderAlwaysEditTabOpensEachCellsOwnEditor) {
    Open(true, true, FloatCol);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), DateCol);
    ASSERT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"12-JAN-2020");
    ExpectRow();
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), ListCol);
    ExpectRow();
    EXPECT_TRUE(Grid->EditMode());
    // The edit goes on in another control: the text editor must be hidden when the list takes
    // over, and the list again when Tab reaches the end cell.
    EXPECT_FALSE(Grid->NormalEdit()->Visible());
    ASSERT_NE(Grid->Combobox(), nullptr);
    EXPECT_TRUE(Grid->Combobox()->Visible());
    EXPECT_TRUE(Grid->Combobox()->Focused());
    // Down belongs to the list here: it goes from Apple to Banana and stays in the row, and Tab
    // then stores the pick.
    Key(VK_DOWN);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), EndCol);
    EXPECT_FALSE(Grid->Combobox()->Visible());
    ASSERT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"end");
    Type(u"last");
    Key(VK_RETURN);
    ExpectRow({{ListCol, u"Banana"}, {EndCol, u"last"}});
}

TEST_F(RowEditingTest, AListEditorOnATextOfNoItemSelectsNoneAndKeepsTheText) {
    // Start is changed along with the cell, so ExpectRow asks for Cherry, which is not among the
    // items.
    Start[ListCol] = u"Cherry";
    Grid->SetCells(ListCol, 1, u"Cherry");
    Open(false, false, ListCol);
    Key(VK_F2);
    ASSERT_NE(Grid->Combobox(), nullptr);
    ASSERT_TRUE(Grid->Combobox()->Visible());
    // With no item selected there is nothing to store, and closing the editor must not replace the
    // text by an empty one or by the first item.
    EXPECT_EQ(Grid->Combobox()->ItemIndex(), -1);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    Grid->FocusCell(EndCol, 1);
    Pump();
    ExpectRow();
    // A pick is stored.
    Grid->FocusCell(ListCol, 1);
    Pump();
    Key(VK_F2);
    // From index -1 Down goes to the first item, Apple.
    Key(VK_DOWN);
    Key(VK_RETURN);
    ExpectRow({{ListCol, u"Apple"}});
}

TEST_F(RowEditingTest, SwitchingTheEditorOffClosesTheListEditor) {
    Open(false, false, ListCol);
    Grid->SetEditorMode(true);
    Pump();
    // The pointer is tested first because the list control need not exist before a list cell is
    // edited.
    ASSERT_TRUE(Grid->Combobox() && Grid->Combobox()->Visible());
    Grid->SetEditorMode(false);
    Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Grid->Combobox()->Visible());
    // Editing a float afterwards shows that the closed list leaves nothing behind that reaches
    // another cell.
    Grid->FocusCell(FloatCol, 1);
    Pump();
    Key(VK_F2);
    Key(VK_RETURN);
    ExpectRow();
}

} // namespace

namespace {

// Two cells of two editor kinds, edited one after the other: the first left
// with Enter (advancing right), Tab (goTabs) or Down, the second then opened
// on the cell that key reached and left with the same key.
class KindPairTest : public RowEditingTest {
protected:
    // One kind with the texts that go with it: a cell begins as Start and, once Typed is entered,
    // must hold Expected. Mostly the typed text replaces the old, as "7" does "42"; the masked
    // cell takes it over its first character, so "3" turns 12-JAN-2020 into 32-JAN-2020.
    struct TKind {
        const char* Name;
        TEditorType Kind;
        // Needed beside Kind, because the masked cell is edNormal like the plain one.
        bool Masked;
        String Start;
        String Typed;    // characters typed into the open editor, one key each
        String Expected; // what the cell then holds
        bool DownLeaves; // false where Down is the editor's own key
    };
    static const std::vector<TKind>& Kinds() {
        // Built once and never changed, so the pointers First and Second into it stay valid
        // through all rounds.
        static const std::vector<TKind> List = {
            {"normal", edNormal, false, u"abc", u"q", u"q", true},
            {"numeric", edNumeric, false, u"42", u"7", u"7", true},
            {"float", edFloat, false, u"1.5", u"2", u"2", true},
            {"masked", edNormal, true, u"12-JAN-2020", u"3", u"32-JAN-2020", true},
            {"list combo", edComboList, false, u"Apple", u"C", u"Cherry", false},
            {"edit combo", edComboEdit, false, u"Pear", u"q", u"q", false},
            {"spin", edSpinEdit, false, u"7", u"9", u"9", false},
            // The pickers take a typed digit into their first field.
            {"date", edDateEdit, false, u"3/5/2026", u"4", u"4/5/2026", false},
            {"time", edTimeEdit, false, u"9:30:00 AM", u"8", u"8:30:00 AM", false},
            {"check box", edCheckBox, false, u"N", u" ", u"Y", true},
            {"unit", edUnitEditBtn, false, u"7", u"8", u"8", true},
            {"calculator", edCalculatorDropDown, false, u"42", u"5.00", u"5.00", true},
        };
        return List;
    }
    void SetUp() override {
        RowEditingTest::SetUp();
        Grid->SetRowCount(5);
        Grid->Navigation()->SetAdvanceOnEnter(true);
        // Takes the place of the base class handler. The kind is looked up when the grid asks, so
        // Run switches to another pair by setting First, Second and SecondCell alone.
        Grid->OnGetEditorType = [this](TObject*, Integer C, Integer R, TEditorType& Kind) {
            if (const TKind* K = KindAt(C, R)) Kind = K->Kind;
        };
        Grid->OnGetEditMask = [this](TObject*, Integer C, Integer R, String& Mask) {
            if (const TKind* K = KindAt(C, R); K && K->Masked) Mask = u"90-LLL-0000";
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer C, Integer R, TObject*) {
            const TKind* K = KindAt(C, R);
            // Just the two combos need items. Typing "C" finds Cherry in the list combo, while the
            // edit combo also holds texts outside the list, such as Pear.
            if (!K || (K->Kind != edComboList && K->Kind != edComboEdit)) return;
            Grid->ClearComboString();
            for (const char16_t* Item : {u"Apple", u"Banana", u"Cherry"}) Grid->AddComboString(Item);
        };
    }
    // Gives null for cells outside the pair, and for both cells until Run has set the pointers;
    // such cells keep the grid's default kind and no mask.
    const TKind* KindAt(Integer C, Integer R) const {
        if (C == 1 && R == 1) return First;
        if (C == SecondCell.X && R == SecondCell.Y) return Second;
        return nullptr;
    }
    // The whole block of rows 1 and 2 as it started, with the expected
    // changes.
    void ExpectBlock(const std::map<std::pair<Integer, Integer>, String>& Changed, const std::string& Where) {
        for (Integer R = 1; R <= 2; ++R)
            for (Integer C = 1; C < 6; ++C) {
                const auto It = Changed.find({C, R});
                EXPECT_EQ(Grid->Cells(C, R), It == Changed.end() ? Text(C, R) : It->second)
                    << Where << ": cell " << C << "," << R;
            }
    }
    // Cells outside the pair get a text that names their place, such as "c3r2", so a text written
    // to the wrong cell is easy to trace.
    String Text(Integer C, Integer R) const {
        if (const TKind* K = KindAt(C, R)) return K->Start;
        return u"c" + IntToStr(C) + u"r" + IntToStr(R);
    }
    void Edit(const TKind& K, bool Typing, Integer Leave) {
        // Under AlwaysEdit, or after a key that carried the edit along, the editor may be open
        // already.
        if (!Grid->EditMode()) Key(VK_F2);
        // A masked text is typed over from its start.
        if (Typing && K.Masked) Key(VK_HOME);
        if (Typing) Type(K.Typed);
        // The leaving key both ends this edit and moves to the next cell, so for the first cell it
        // decides where the second edit begins.
        Key(Leave);
    }
    // Goes through the 144 ordered pairs of the 12 kinds. Enter and Tab apply to them all, Down to
    // the 49 pairs of the 7 kinds that let it go, and each is run unchanged and typed: (288 + 49)
    // * 2 = 674 rounds on one grid.
    void Run(bool AlwaysEdit) {
        Open(AlwaysEdit, true, 1);
        for (const TKind& A : Kinds())
            for (const TKind& B : Kinds())
                for (Integer Leave : {VK_RETURN, VK_TAB, VK_DOWN}) {
                    // The same key leaves both cells, so one kind that keeps Down for itself rules
                    // the pair out.
                    if (Leave == VK_DOWN && (!A.DownLeaves || !B.DownLeaves)) continue;
                    for (bool Typing : {false, true}) {
                        const std::string Where = std::string(A.Name) + " then " + B.Name + " left by " +
                                                  std::to_string(Leave) + (Typing ? ", typed" : ", unchanged") +
                                                  (AlwaysEdit ? ", AlwaysEdit" : "");
                        // The pair is set before the cells are filled, because Text asks KindAt
                        // for the starting texts.
                        First = &A;
                        Second = &B;
                        // Down reaches the cell below, Enter and Tab the one to the right.
                        SecondCell = Leave == VK_DOWN ? TPoint(1, 2) : TPoint(2, 1);
                        // An editor left open by the last round must go before the cells are
                        // refilled, or its old text could still be written.
                        if (Grid->EditMode()) Grid->HideInplaceEdit();
                        // Parks the focus outside the checked rows, so that going to 1,1 is a real
                        // move that meets the new kinds and texts.
                        Grid->FocusCell(3, 3);
                        Pump();
                        for (Integer R = 1; R <= 2; ++R)
                            for (Integer C = 1; C < 6; ++C) Grid->SetCells(C, R, Text(C, R));
                        Grid->FocusCell(1, 1);
                        Pump();
                        Edit(A, Typing, Leave);
                        ASSERT_EQ(Grid->Col(), SecondCell.X) << Where;
                        ASSERT_EQ(Grid->Row(), SecondCell.Y) << Where;
                        // After the first edit the second cell must still hold its Start text,
                        // even if its editor is already open.
                        ExpectBlock(Typing ? decltype(Changed){{{1, 1}, A.Expected}} : decltype(Changed){}, Where);
                        Edit(B, Typing, Leave);
                        Changed.clear();
                        if (Typing) Changed = {{{1, 1}, A.Expected}, {{SecondCell.X, SecondCell.Y}, B.Expected}};
                        ExpectBlock(Changed, Where);
                        // A failed EXPECT does not stop the loops, so the run ends here with the
                        // first round that fails instead of reporting the damage it does to later
                        // ones.
                        if (HasFailure()) return;
                    }
                }
    }
    const TKind* First = nullptr;
    const TKind* Second = nullptr;
    TPoint SecondCell{2, 1};
    std::map<std::pair<Integer, Integer>, String> Changed;
};

TEST_F(KindPairTest, EveryPairOfKindsKeepsItsCellsOrStoresWhatWasTypedInEach) { Run(false); }

TEST_F(KindPairTest, UnderAlwaysEditEveryPairOfKindsKeepsItsCellsOrStoresWhatWasTypedInEach) { Run(true); }

} // namespace

namespace {

// Under AlwaysEdit a click into the text of the cell the editor already
// stands on puts the caret where it was clicked.
TEST_F(RowEditingTest, UnderAlwaysEditAClickIntoTheCurrentCellPutsTheCaretThere) {
    Start[NameCol] = u"abcdefghij";
    Grid->SetCells(NameCol, 1, Start[NameCol]);
    Open(true, false, NameCol);
    Key(VK_F2);
    ASSERT_TRUE(Grid->NormalEdit()->Visible());
    const TRect Cell = Grid->CellRect(NameCol, 1);
    const Integer Half = Grid->Canvas()->TextWidth(u"abcde");
    // Aims behind the fifth of ten characters: the cell's left edge, 2 pixels, and the width of
    // "abcde", halfway down the cell.
    const TPoint At = Grid->ClientToScreen(TPoint(Cell.Left + 2 + Half, (Cell.Top + Cell.Bottom) / 2));
    Input().Click(At.X, At.Y);
    Pump();
    ASSERT_TRUE(Grid->NormalEdit()->Visible());
    const Integer Caret = Grid->NormalEdit()->SelStart();
    // One character of tolerance on either side of 5, since the exact spot depends on where the
    // editor draws its text.
    EXPECT_GE(Caret, 4);
    EXPECT_LE(Caret, 6);
    EXPECT_EQ(Grid->NormalEdit()->SelLength(), 0);
    Type(u"X");
    Key(VK_RETURN);
    const String Typed = Grid->Cells(NameCol, 1);
    // One character more than before shows that X was inserted and replaced nothing.
    EXPECT_EQ(Typed.size(), Start[NameCol].size() + 1);
    // With the caret at 5 the cell becomes "abcdeXfghij", where X stands at index 5.
    EXPECT_EQ(Typed.find(u'X'), size_t(Caret));
}

} // namespace
