// The EDIT, PASSWORD, MASK and COMBO form controls of markup cells, edited
// in the grid's control edit and control combo.

#include "InputEditingSupport.h"

#include "grid/CellControlEditors.h"
#include "gridbase/MarkupControls.h"

using namespace winapi;

namespace {

// Both controls share one cell, so the tests can check that an edit touches only its own control
// and that Tab goes from "first" to "second". Only the second has a MAXLEN.
const String TwoEdits = u"Name <CONTROL TYPE=\"EDIT\" ID=\"first\" VALUE=\"Ann\" WIDTH=\"60\"> and "
                        u"<CONTROL TYPE=\"EDIT\" ID=\"second\" VALUE=\"Bo\" WIDTH=\"60\" MAXLEN=\"4\">";

class CellControlTest : public EditingTest {
protected:
    // Each finished control edit adds one line to Done, such as "1,1 first EDIT Ann". The handler
    // receives the row before the column, but the line puts the column first.
    void SetUp() override {
        EditingTest::SetUp();
        Grid->SetCells(1, 1, TwoEdits);
        Grid->OnControlEditDone = [this](TObject*, Integer ARow, Integer ACol, const String& ID, const String& Type,
                                         const String& Value) {
            Done.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Narrow(ID) + " " + Narrow(Type) +
                           " " + Narrow(Value));
        };
    }
    // Cuts each UTF-16 unit down to one char, which keeps the text intact only for ASCII, as used
    // here.
    static std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }
    // Opens the editor directly over a fixed rectangle, without a click on the painted control.
    // Value is passed apart from the markup, so a test can start from a text the cell does not
    // hold.
    void Start(const String& Type, const String& ID, const String& Value) {
        Grid->StartControlEdit(Grid->Cells(1, 1), Type, 1, 1, 1, TRect(60, 25, 140, 45), Value, ID);
        Pump();
    }
    std::vector<std::string> Done;
};

} // namespace

TEST_F(CellControlTest, TheEditTakesTheControlsKindPropAndMaxLen) {
    Grid->SetCells(1, 1,
                   u"<CONTROL TYPE=\"PASSWORD\" ID=\"p\" VALUE=\"secret\"> <CONTROL TYPE=\"MASK\" ID=\"m\" "
                   u"VALUE=\"\" PROP=\"000;1;_\" MAXLEN=\"12\"> <CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"\" MAXLEN=\"3\">");
    struct Case {
        const char16_t *Type, *ID, *Value;
        Char Password;
        const char16_t* Mask;
        Integer MaxLen;
    };
    // The order matters: the MASK case must not keep the '*' of PASSWORD, nor the EDIT case the
    // mask or the limit of 12. A control without MAXLEN expects 0.
    for (const Case& C : {Case{u"PASSWORD", u"p", u"secret", u'*', u"", 0}, Case{u"MASK", u"m", u"", 0, u"000;1;_", 12},
                          Case{u"EDIT", u"e", u"", 0, u"", 3}}) {
        SCOPED_TRACE(Narrow(C.Type));
        Start(C.Type, C.ID, C.Value);
        TControlEdit* E = Grid->ControlEdit();
        EXPECT_TRUE(Grid->ControlEditing());
        EXPECT_TRUE(E->Visible());
        EXPECT_TRUE(E->Focused());
        EXPECT_EQ(E->PasswordChar(), C.Password);
        EXPECT_EQ(E->EditMask(), String(C.Mask));
        EXPECT_EQ(E->MaxLength(), C.MaxLen);
        // Start's rectangle is 80 by 20 at 60,25. The edit is expected 1 further right and 8
        // further down, 4 narrower and 6 less high: 76 by 14 at 61,33.
        EXPECT_EQ(E->BoundsRect(), TRect(61, 33, 61 + 76, 33 + 14));
        Grid->SetFocus();
        Pump();
        EXPECT_FALSE(Grid->ControlEditing());
        EXPECT_FALSE(E->Visible());
    }
}

TEST_F(CellControlTest, MaxLenLimitsTyping) {
    // Starts empty, so the four characters allowed by the markup's MAXLEN all come from typing and
    // the last three of the seven are dropped.
    Start(u"EDIT", u"second", u"");
    Type(u"abcdefg");
    EXPECT_EQ(Grid->ControlEdit()->Text(), u"abcd");
}

TEST_F(CellControlTest, LeavingAChangedEditRewritesOnlyThatControlsValue) {
    Start(u"EDIT", u"first", u"Ann");
    // With all of "Ann" selected, the typed text replaces it instead of joining it.
    Grid->ControlEdit()->SelectAll();
    Type(u"Eve");
    Key(VK_RETURN);
    // Comparing the whole cell text also shows that the second control and the words around it
    // stay as they were.
    String Expected = TwoEdits;
    ASSERT_TRUE(SetMarkupControlValue(Expected, u"first", u"Eve"));
    EXPECT_EQ(Grid->Cells(1, 1), Expected);
    EXPECT_EQ(Done, (std::vector<std::string>{"1,1 first EDIT Eve"}));
    EXPECT_TRUE(Grid->Focused());
    EXPECT_FALSE(Grid->ControlEdit()->Visible());
}

TEST_F(CellControlTest, TabMovesToTheCellsSecondEditWithoutAdvanceAuto) {
    Grid->Navigation()->SetAdvanceAuto(false);
    Start(u"EDIT", u"first", u"Ann");
    Key(VK_TAB);
    // The edit is reported as done even though its value did not change.
    EXPECT_EQ(Done, (std::vector<std::string>{"1,1 first EDIT Ann"}));
    EXPECT_TRUE(Grid->ControlEditing());
    // Start was not called for this control, so its text and limit come from the cell's markup.
    EXPECT_EQ(Grid->ControlEdit()->Text(), u"Bo");
    EXPECT_EQ(Grid->ControlEdit()->MaxLength(), 4);
    EXPECT_TRUE(Grid->ControlEdit()->Focused());
    // From the last control the grid takes the focus.
    Key(VK_TAB);
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(CellControlTest, TabWithAdvanceAutoMovesToTheNextCell) {
    Grid->Navigation()->SetAdvanceAuto(true);
    Start(u"EDIT", u"first", u"Ann");
    Key(VK_TAB);
    EXPECT_FALSE(Grid->ControlEditing());
    // The column moves on although the cell still has a second edit.
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(CellControlTest, AComboListIsItemHeightTimesDropCountPlusTwoHigh) {
    Grid->SetCells(1, 1, u"Use <CONTROL TYPE=\"COMBO\" ID=\"use\" VALUE=\"maize\" WIDTH=\"80\">");
    // Neither an index in the list nor the usual -1 for no selection, so a handler that never ran
    // shows up.
    Integer Selected = -2;
    String SelectedText;
    Grid->OnControlComboList = [](TObject*, Integer, Integer, const String&, const String&, const String&,
                                  TStrings* Values, bool& Edit, Integer& DropCount) {
        for (const char16_t* Crop : {u"wheat", u"maize", u"beet"}) Values->Add(Crop);
        Edit = false;
        DropCount = 5;
    };
    Grid->OnControlComboSelect = [&](TObject*, Integer, Integer, Integer Index, const String&, const String& Value) {
        Selected = Index;
        SelectedText = Value;
    };
    Start(u"COMBO", u"use", u"maize");
    TControlCombo* C = Grid->ControlCombo();
    EXPECT_TRUE(C->Visible());
    EXPECT_EQ(C->Style(), csDropDownList);
    EXPECT_EQ(C->ItemIndex(), 1);
    EXPECT_EQ(C->DropDownCount(), 5);
    // The drop count of 5 plus 2 gives 7 item heights, although the list has only three items.
    EXPECT_EQ(C->Height(), C->ItemHeight() * 7);

    // Stands in for the user's choice: the item is set in code, then the grid's select and done
    // steps are called by hand, in that order.
    C->SetItemIndex(2);
    Grid->ControlComboSelect(C);
    EXPECT_EQ(Selected, 2);
    EXPECT_EQ(SelectedText, u"beet");
    // Taken after the select step, so the comparison below covers just what ControlEditDone writes
    // to the cell.
    const String Before = Grid->Cells(1, 1);
    Grid->ControlEditDone(C);
    String Expected = Before;
    ASSERT_TRUE(SetMarkupControlValue(Expected, u"use", u"beet"));
    EXPECT_EQ(Grid->Cells(1, 1), Expected);
    EXPECT_EQ(Done, (std::vector<std::string>{"1,1 use COMBO beet"}));
    EXPECT_FALSE(C->Visible());
}
