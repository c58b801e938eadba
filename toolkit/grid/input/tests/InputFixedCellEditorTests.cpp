// The borderless editors of fixed cells and of the filter-edit row, and the
// column filter list: filled, checked, sized and placed.

#include "InputEditingSupport.h"

#include "grid/GridTransEditors.h"
#include "rtl/Encoding.h"
#include "vcl/StdCtrls.h"
#include "windowing/SystemMetrics.h"

#include <functional>

using namespace winapi;

namespace {

// Tests built on this class alone put the grid's fixed-cell editors in place themselves, without
// going through the grid's own start of an edit. What they check is therefore how a running editor
// reports, validates, stores and closes.
class FixedCellEditorTest : public EditingTest {
protected:
    // The edit over header cell (ACol, 0), with its text typed.
    TGridTransEdit* OpenEdit(Integer ACol, const String& Typed, bool FilterRow = false) {
        // Column, row and filter flag are set on each call, before the editor shows, because
        // validating, storing and reporting go by them. A flag left over from a filter-row edit
        // would turn a plain header edit's Enter into filtering.
        TGridTransEdit* E = Grid->EditTrans();
        E->SetCol(ACol);
        E->SetRow(0);
        E->SetFilterEdit(FilterRow);
        const TRect R = Grid->CellRect(ACol, 0);
        E->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
        // The text is emptied before typing, so the editor ends up holding exactly Typed, whatever
        // an earlier round left in it.
        E->SetText(String());
        E->SetVisible(true);
        E->SetFocus();
        Pump();
        Type(Typed);
        return E;
    }
};

// A null Validate leaves value and flag as the grid passed them, so the first case also shows that
// an entry counts as valid unless the handler says otherwise. The refused cases differ only in
// title and text: with both empty no balloon comes up, and either one alone is enough for it.
TEST_F(FixedCellEditorTest, EnterValidatesStoresAndReportsOrKeepsTheEditorOpen) {
    struct Case {
        const char* Name;
        String Title, Text;
        std::function<void(String&, bool&)> Validate;
        bool Accepted, Balloon;
        String Stored;
    } Cases[] = {
        {"accepted", u"", u"", nullptr, true, false, u"abc"},
        {"changed by the handler", u"", u"", [](String& V, bool&) { V = u"ABC"; }, true, false, u"ABC"},
        {"refused, no title or text", u"", u"", [](String&, bool& Ok) { Ok = false; }, false, false, u""},
        {"refused with a title", u"Wrong", u"", [](String&, bool& Ok) { Ok = false; }, false, true, u""},
        {"refused with a text", u"", u"Letters only", [](String&, bool& Ok) { Ok = false; }, false, true, u""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The header cell starts empty in each round, so an empty cell after a refusal proves that
        // "abc" was not written. Without this the text accepted in an earlier round would still
        // stand there.
        Grid->SetCells(2, 0, String());
        Grid->SetInvalidEntryTitle(C.Title);
        Grid->SetInvalidEntryText(C.Text);
        std::vector<String> Events;
        // The handler gets the value by reference, and what it leaves there is what gets stored:
        // "abc" typed and replaced by "ABC" puts "ABC" into the cell.
        Grid->OnCellValidate = [&](TObject*, Integer ACol, Integer ARow, String& Value, bool& Valid) {
            EXPECT_EQ(ACol, 2);
            EXPECT_EQ(ARow, 0);
            if (C.Validate) C.Validate(Value, Valid);
        };
        // This handler and the next push into the same vector, so the comparison below checks
        // their order as well: editing done first, then the cell done with its column and row.
        Grid->OnEditingDone = [&](TObject*) { Events.push_back(u"done"); };
        Grid->OnEditCellDone = [&](TObject*, Integer ACol, Integer ARow) {
            Events.push_back(u"cell " + IntToStr(ACol) + u"," + IntToStr(ARow));
        };
        TGridTransEdit* E = OpenEdit(2, u"abc");
        Key(VK_RETURN);
        EXPECT_EQ(Grid->Cells(2, 0), C.Stored);
        EXPECT_EQ(E->Visible(), !C.Accepted);
        EXPECT_EQ(E->BalloonTip() != nullptr, C.Balloon);
        if (C.Accepted) {
            EXPECT_EQ(Events, (std::vector<String>{u"done", u"cell 2,0"}));
            EXPECT_TRUE(Grid->Focused());
        } else {
            EXPECT_TRUE(Events.empty());
            EXPECT_TRUE(E->Focused());
            // A refused editor is still open at this point. With the handler removed StopEdit
            // succeeds and closes it, so the next round does not begin with an edit still running.
            Grid->OnCellValidate = nullptr;
            EXPECT_TRUE(E->StopEdit());
        }
    }
}

TEST_F(FixedCellEditorTest, EnterInTheFilterRowFiltersWithTheColumnsFilterKindAndNoCellDone) {
    const String Values[] = {u"apple", u"pineapple", u"banana", u"apricot"};
    for (Integer r = 1; r < 5; ++r) Grid->SetCells(1, r, Values[r - 1]);
    Grid->FilterEdit()->SetEnabled(true);
    // The column filters by the start of its texts: "ap" keeps apple and
    // apricot (contains would keep pineapple too).
    Grid->Filter()->ColumnFilter(1)->SetFilterType(ftStartsWith);
    bool CellDone = false;
    Grid->OnEditCellDone = [&](TObject*, Integer, Integer) { CellDone = true; };
    // The last argument marks the edit as one of the filter row. Enter then filters column 1 by
    // "ap" and OnEditCellDone stays silent, although the edit sits over row 0 like a header edit.
    TGridTransEdit* E = OpenEdit(1, u"ap", true);
    Key(VK_RETURN);
    EXPECT_FALSE(E->Visible());
    EXPECT_FALSE(CellDone);
    EXPECT_TRUE(Grid->FilterActive());
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->FilterType(), ftStartsWith);
    // Row 0 plus the two matches, apple and apricot, make three rows. A filter by "contains" would
    // keep pineapple too and give four.
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->Cells(1, 1), u"apple");
    EXPECT_EQ(Grid->Cells(1, 2), u"apricot");
}

TEST_F(FixedCellEditorTest, TypingAndChoosingReportTheFixedCell) {
    std::vector<String> Seen;
    Grid->OnEditChange = [&](TObject*, Integer ACol, Integer ARow, const String& Value) {
        Seen.push_back(IntToStr(ACol) + u"," + IntToStr(ARow) + u" " + Value);
    };
    // One report is expected for each typed character, carrying the whole text so far: "x", then
    // "xy". Emptying the editor inside OpenEdit must add no report of its own.
    OpenEdit(3, u"xy");
    EXPECT_EQ(Seen, (std::vector<String>{u"3,0 x", u"3,0 xy"}));

    TGridTransCombo* C = Grid->ComboTrans();
    C->SetCol(1);
    C->SetRow(0);
    C->SetStyle(csDropDownList);
    C->Items()->Add(u"one");
    C->Items()->Add(u"two");
    C->SetBounds(10, 0, 100, 20);
    C->SetVisible(true);
    C->SetFocus();
    Pump();
    std::vector<String> Chosen;
    Grid->OnComboChange = [&](TObject*, Integer ACol, Integer ARow, Integer Index, const String& Selection) {
        Chosen.push_back(IntToStr(ACol) + u"," + IntToStr(ARow) + u" " + IntToStr(Index) + u" " + Selection);
    };
    // No item is chosen at the start, so the first Down picks index 0 and the second index 1. Each
    // step reports the cell, the index and the item's text.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Chosen, (std::vector<String>{u"1,0 0 one", u"1,0 1 two"}));
}

// The style decides which setting brings up the balloon. For a drop-down list a title alone shows
// none and a text does; for an editable combo a title is enough. With neither set, none appears.
TEST_F(FixedCellEditorTest, ComboRefusalShowsTheBalloonByStyleAndKeepsTheCell) {
    struct Case {
        TComboBoxStyle Style;
        String Title, Text;
        bool Balloon;
    } Cases[] = {
        {csDropDown, u"Wrong", u"", true},
        {csDropDownList, u"Wrong", u"", false},
        {csDropDownList, u"", u"Pick one", true},
        {csDropDown, u"", u"", false},
    };
    for (const Case& K : Cases) {
        Grid->OnCellValidate = [](TObject*, Integer, Integer, String&, bool& Valid) { Valid = false; };
        SCOPED_TRACE(testing::Message() << "style " << int(K.Style) << " title " << Utf8(K.Title) << " text " << Utf8(K.Text));
        TGridTransCombo* C = Grid->ComboTrans();
        C->SetCol(1);
        C->SetRow(0);
        C->SetStyle(K.Style);
        C->Items()->Clear();
        C->Items()->Add(u"one");
        // The combo holds "one" while the cell is set to "before" further down, so a refused value
        // that was stored all the same would show in the cell.
        C->SetItemIndex(0);
        C->SetBounds(10, 0, 100, 20);
        C->SetVisible(true);
        Pump();
        Grid->SetInvalidEntryTitle(K.Title);
        Grid->SetInvalidEntryText(K.Text);
        Grid->SetCells(1, 0, u"before");
        EXPECT_FALSE(C->StopEdit());
        EXPECT_TRUE(C->Visible());
        EXPECT_EQ(Grid->Cells(1, 0), u"before");
        EXPECT_EQ(C->BalloonTip() != nullptr, K.Balloon);
        // Accepted, the grid has the focus back.
        Grid->OnCellValidate = nullptr;
        EXPECT_TRUE(C->StopEdit());
        EXPECT_FALSE(C->Visible());
        EXPECT_EQ(Grid->Cells(1, 0), u"one");
    }
}

TEST_F(FixedCellEditorTest, DropDownWidthFitsTheWidestItem) {
    TGridTransCombo* C = Grid->ComboTrans();
    C->SetBounds(0, 0, 60, 20);
    const String Wide = u"A rather long item text";
    // The expected width is measured with the grid's font put on the canvas first, since the
    // canvas may still carry another font from earlier drawing.
    const Integer TextWidth = [&] {
        Grid->Canvas()->Font()->Assign(Grid->Font());
        return Grid->Canvas()->TextWidth(Wide);
    }();
    // The text has to be wider than the 60-pixel combo, or the dropped width could come from the
    // control itself and prove nothing about the items.
    ASSERT_GT(TextWidth, 60);
    // Three items fit into the eight lines of the list and need 8 pixels beyond the text. Ten
    // items do not fit, the list scrolls, and 25 pixels are expected.
    struct Case {
        Integer Count, DropDownCount, Extra;
    } Cases[] = {{3, 8, 8}, {10, 8, 25}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Count);
        C->Items()->Clear();
        // The wide text sits at index 1, so measuring just the first or the last item would give
        // too small a width.
        for (Integer i = 0; i < K.Count; ++i) C->Items()->Add(i == 1 ? Wide : u"x");
        C->SetDropDownCount(K.DropDownCount);
        C->SizeDropDownWidth();
        EXPECT_EQ(C->Perform(CB_GETDROPPEDWIDTH, 0, 0), TextWidth + K.Extra);
    }
}

// ---- Fixed-cell editing started on the grid ------------------------------------------------

class FixedCellStartTest : public FixedCellEditorTest {
protected:
    // Sends the double-click message straight to the grid's window, aimed at the middle of the
    // cell, with no single click before it. The cell must be in view, as the point comes from its
    // rectangle.
    void DoubleClick(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        SendMessage(Grid->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                    MAKELPARAM((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
        Pump();
    }
    // Returns a reference, so an assignment through it changes the grid's own settings and not a
    // copy.
    TMouseActionsSettings& MA() { return Grid->MouseActions()->PlainSettings(); }
};

TEST_F(FixedCellStartTest, ADoubleClickedHeaderOpensTheEditOnItsTextEnterStoresEscapeCancels) {
    MA().FixedRowsEdit = fceDblClick;
    struct Case {
        const char* Name;
        Integer Key;
        String Stored;
    } Cases[] = {{"Enter stores", VK_RETURN, u"Sizes"}, {"Escape cancels", VK_ESCAPE, u"Size"}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetCells(2, 0, u"Size");
        DoubleClick(2, 0);
        TGridTransEdit* E = Grid->EditTrans();
        ASSERT_TRUE(E->Visible());
        EXPECT_TRUE(E->Focused());
        EXPECT_EQ(E->Text(), u"Size");
        EXPECT_EQ(TPoint(E->Col(), E->Row()), TPoint(2, 0));
        EXPECT_FALSE(E->FilterEdit());
        // The cell less one pixel all round, two more at the top.
        const TRect R = Grid->CellRect(2, 0);
        EXPECT_EQ(E->BoundsRect(), TRect(R.Left + 1, R.Top + 3, R.Right - 1, R.Bottom - 1));
        // End puts the caret behind the text and drops any selection, so the typed "s" makes
        // "Sizes" and does not replace "Size".
        Key(VK_END);
        Type(u"s");
        Key(C.Key);
        EXPECT_FALSE(E->Visible());
        EXPECT_TRUE(Grid->Focused());
        EXPECT_EQ(Grid->Cells(2, 0), C.Stored);
    }
    // A second start ends the running edit, which stores its text.
    DoubleClick(2, 0);
    // The last case ended with Escape, so the cell still reads "Size" and the added mark makes
    // "Size!". No Enter follows: the double click on column 3 alone has to store it.
    Key(VK_END);
    Type(u"!");
    DoubleClick(3, 0);
    EXPECT_EQ(Grid->Cells(2, 0), u"Size!");
    EXPECT_EQ(Grid->EditTrans()->Col(), 3);
}

TEST_F(FixedCellStartTest, NextEditInTheFilterRowOpensTheNextOrPreviousFilterEdit) {
    Grid->FilterEdit()->SetEnabled(true);
    struct Case {
        Integer From;
        bool Forward;
        Integer Opened;
    } Cases[] = {{1, true, 2}, {2, false, 1}, {0, false, Grid->ColCount() - 1}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.From);
        Grid->NextEdit(C.From, 0, C.Forward);
        Pump();
        ASSERT_TRUE(Grid->EditTrans()->Visible());
        EXPECT_TRUE(Grid->EditTrans()->FilterEdit());
        EXPECT_EQ(TPoint(Grid->EditTrans()->Col(), Grid->EditTrans()->Row()), TPoint(C.Opened, 0));
        // The edit is closed after each step, so the visible editor in the next round is one that
        // NextEdit opened.
        Grid->StopFixedCellEdit();
    }
    // Outside the filter row the Enter advance moves the current cell.
    Grid->SetCol(1);
    Grid->SetRow(1);
    Grid->NextEdit(1, 1, true);
    EXPECT_NE(TPoint(Grid->Col(), Grid->Row()), TPoint(1, 1));
}

TEST_F(FixedCellStartTest, AFixedColumnCellOpensTheComboFilledByOnFixedEditAndStoresThePickOnLeaving) {
    MA().FixedColsEdit = fceDblClick;
    MA().FixedColsEditor = fceComboList;
    TStringList Values;
    Values.Add(u"low");
    Values.Add(u"high");
    // The list is handed over by pointer and belongs to the test. Its entries come first and the
    // one added by OnFixedEdit follows, giving low, high, none; the cell's text "high" then
    // selects index 1.
    Grid->MouseActions()->SetFixedComboValues(&Values);
    Grid->SetCells(0, 2, u"high");
    Grid->OnFixedEdit = [](TObject*, Integer ACol, Integer ARow, TGridFixedCellEditor& Kind, TStrings* Items) {
        EXPECT_EQ(TPoint(ACol, ARow), TPoint(0, 2));
        EXPECT_EQ(Kind, fceComboList);
        Items->Add(u"none");
    };
    std::vector<String> Changes;
    Grid->OnComboChange = [&](TObject*, Integer, Integer, Integer, const String& Selection) {
        Changes.push_back(Selection);
    };
    DoubleClick(0, 2);
    TGridTransCombo* C = Grid->ComboTrans();
    ASSERT_TRUE(C->Visible());
    EXPECT_TRUE(C->Focused());
    EXPECT_EQ(C->Style(), csDropDownList);
    EXPECT_EQ(C->Items()->CommaText(), u"low,high,none");
    EXPECT_EQ(C->ItemIndex(), 1);
    EXPECT_TRUE(Changes.empty()); // filling is no change
    Key(VK_DOWN);
    EXPECT_EQ(Changes, std::vector<String>{u"none"});
    // No Enter is pressed: moving the focus to the grid is what ends the combo and writes "none"
    // into the cell.
    Grid->SetFocus();
    Pump();
    EXPECT_FALSE(C->Visible());
    EXPECT_EQ(Grid->Cells(0, 2), u"none");
}

TEST_F(FixedCellStartTest, NothingOpensWhenRefusedOrNotAskedFor) {
    struct Case {
        const char* Name;
        Integer Col, Row;
        std::function<void()> Setup;
    } Cases[] = {
        {"OnCanEditCell refuses", 2, 0,
         [this] {
             // This event passes the row before the column, unlike the other cell events here.
             // Both are integers, so swapped parameters would compile without a word; the check
             // with column 2 and row 0 would catch them.
             Grid->OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& Allow) {
                 EXPECT_EQ(TPoint(ACol, ARow), TPoint(2, 0));
                 Allow = false;
             };
         }},
        {"column 0 with HotmailRowSelect", 0, 2, [this] { MA().HotmailRowSelect = true; }},
        {"header editing by a double click is off", 2, 0, [this] { MA().FixedRowsEdit = fceNone; }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each round first allows both kinds of fixed-cell editing and clears the refusals, then
        // Setup changes one thing. Nothing opening is thus due to that one change.
        MA().FixedRowsEdit = fceDblClick;
        MA().FixedColsEdit = fceDblClick;
        MA().HotmailRowSelect = false;
        Grid->OnCanEditCell = nullptr;
        C.Setup();
        DoubleClick(C.Col, C.Row);
        EXPECT_FALSE(Grid->EditTrans()->Visible());
        EXPECT_FALSE(Grid->ComboTrans()->Visible());
    }
}

TEST_F(FixedCellStartTest, TheFilterRowCellIsAlwaysAnEditRightOfTheGlyphAndFiltersOnEnter) {
    const String Values[] = {u"apple", u"pineapple", u"banana", u"apricot"};
    for (Integer r = 1; r < 5; ++r) Grid->SetCells(1, r, Values[r - 1]);
    Grid->FilterEdit()->SetEnabled(true);
    Grid->FilterEdit()->SetColor(clYellow);
    Grid->Filter()->ColumnFilter(1)->SetFilterType(ftStartsWith);
    // Fixed rows are told to use a combo list, yet the filter-row cell must open the plain edit.
    // The last argument of StartFixedCellEdit marks it as a filter edit.
    MA().FixedRowsEditor = fceComboList;
    Grid->StartFixedCellEdit(1, 0, true);
    TGridTransEdit* E = Grid->EditTrans();
    ASSERT_TRUE(E->Visible());
    EXPECT_FALSE(Grid->ComboTrans()->Visible());
    EXPECT_TRUE(E->FilterEdit());
    EXPECT_EQ(E->Color(), clYellow);
    // One pixel of inset, as for an ordinary header edit, then 19 more to clear the glyph.
    EXPECT_EQ(E->Left(), Grid->CellRect(1, 0).Left + 1 + 19);
    Type(u"ap");
    Key(VK_RETURN);
    EXPECT_FALSE(E->Visible());
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->Cells(1, 2), u"apricot");
}

// ---- The column filter list ----------------------------------------------------------------

class FilterListTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Grid->SetBounds(0, 0, 400, 300);
        Grid->SetColCount(4);
        Grid->SetRowCount(5);
        Grid->SetFilterDropDownAuto(true);
        const String Values[] = {u"New York", u"Paris", u"Rome", u"Oslo"};
        for (Integer r = 1; r < 5; ++r) {
            Grid->SetCells(1, r, Values[r - 1]);
            // Columns 1 and 3 hold the same texts, so a filter set on column 3 would show up as a
            // wrong tick if it were taken for column 1's.
            Grid->SetCells(3, r, Values[r - 1]);
        }
        Show();
    }
    // Picks the list by the check setting in force at the time of the call, so a test must choose
    // that setting before it asks. Both lists are returned as their common base.
    TCustomListBox* ShownList() {
        return Grid->FilterDropDownCheck() ? static_cast<TCustomListBox*>(Grid->FilterDropCheckList())
                                           : static_cast<TCustomListBox*>(Grid->FilterDropList());
    }
};

TEST_F(FilterListTest, CheckListTicksTheColumnsChosenValuesQuotedOrPlain) {
    Grid->SetFilterDropDownCheck(true);
    TFilterData* F = Grid->Filter()->Add();
    F->SetColumn(1);
    // A bar separates the values, and quotes around one are not part of it: this ticks New York
    // and Rome. Paris, chosen for column 3, must stay unticked here.
    F->SetFriendlyName(u"\"New York\"|Rome");
    TFilterData* Other = Grid->Filter()->Add();
    Other->SetColumn(3);
    Other->SetFriendlyName(u"Paris");
    Grid->ShowFilterDropDown(1);
    TDropCheckList* L = Grid->FilterDropCheckList();
    ASSERT_TRUE(L->Visible());
    EXPECT_EQ(Grid->FilterCol(), 1);
    for (Integer i = 0; i < L->Count(); ++i) {
        const String Item = L->Items()->Strings(i);
        SCOPED_TRACE(Utf8(Item));
        EXPECT_EQ(L->Checked(i), Item == u"New York" || Item == u"Rome");
    }
    // The count also keeps the loop above from passing on an empty list. Four means just the
    // values: the check list has no clear entry, unlike the plain one.
    EXPECT_EQ(L->Count(), 4);
}

TEST_F(FilterListTest, AutoSizedListIsBoundedByTheGridAndMakesRoomForItsScrollBar) {
    Grid->SetRowCount(101);
    for (Integer r = 1; r < 101; ++r) Grid->SetCells(1, r, u"v" + IntToStr(r));
    Grid->FilterDropDown()->SetAutoSize(true);
    Grid->ShowFilterDropDown(1);
    TCustomListBox* L = ShownList();
    ASSERT_TRUE(L->Visible());
    // The clear entry, then the values.
    EXPECT_EQ(L->Count(), 101);
    EXPECT_EQ(L->Items()->Strings(0), u"(All)");
    // A hundred and one entries would need far more height than there is, so the list is cut to
    // the grid's height less the header row and has to scroll.
    EXPECT_EQ(L->Height(), Grid->Height() - Grid->RowHeights(0));
    EXPECT_EQ(L->ItemIndex(), 0);
    const Integer Widest = L->Canvas()->TextWidth(u"v100");
    EXPECT_GE(L->Width(), Widest + 8 + GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(FilterListTest, PlacedUnderTheHeaderCellWithinTheGrid) {
    Grid->SetColWidths(0, 40);
    Grid->SetColWidths(1, 100);
    Grid->SetColWidths(2, 100);
    Grid->SetColWidths(3, 150);
    // Left is worked out from the header cell's rectangle once the round's settings are in place.
    // The columns add up to 390 in a grid 400 wide, so a 150-wide list beside column 3's glyph
    // would run past the edge and is moved to end at the cell's right side. A 500-wide one would
    // then start left of the grid and is held at 0, keeping its width.
    struct Case {
        const char* Name;
        Integer Col, Width;
        TBiDiMode BiDi;
        bool ColumnWidth;
        std::function<Integer(const TRect&)> Left;
        Integer ExpectedWidth;
    } Cases[] = {
        {"beside the glyph", 1, 150, bdLeftToRight, false, [](const TRect& R) { return R.Right - 16; }, 150},
        {"right to left", 1, 150, bdRightToLeft, false, [](const TRect& R) { return R.Left; }, 150},
        {"the column's width", 1, 150, bdLeftToRight, true, [](const TRect& R) { return R.Left; }, 100},
        {"moved left at the edge", 3, 150, bdLeftToRight, false, [](const TRect& R) { return R.Right - 150; }, 150},
        {"never past the left edge", 3, 500, bdLeftToRight, false, [](const TRect&) { return 0; }, 500},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetBiDiMode(C.BiDi);
        Grid->FilterDropDown()->SetWidth(C.Width);
        Grid->FilterDropDown()->SetColumnWidth(C.ColumnWidth);
        Grid->ShowFilterDropDown(C.Col);
        const TRect R = Grid->CellRect(C.Col, 0);
        TCustomListBox* L = ShownList();
        ASSERT_TRUE(L->Visible());
        EXPECT_EQ(L->Parent(), Grid);
        EXPECT_EQ(L->Top(), R.Top + 16);
        EXPECT_EQ(L->Left(), C.Left(R));
        EXPECT_EQ(L->Width(), C.ExpectedWidth);
        // Hidden again, so the visibility check in the next round proves that the list was opened
        // anew.
        L->SetVisible(false);
    }
}

TEST_F(FilterListTest, RefusingOnFilterShowLeavesTheFilledListHidden) {
    // Starts at a value that is no column, so a handler that was not called cannot pass for one
    // asked about column 1.
    Integer Asked = -1;
    Grid->OnFilterShow = [&](TObject*, Integer ACol, bool& Allow) {
        Asked = ACol;
        Allow = false;
    };
    Grid->ShowFilterDropDown(1);
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(Grid->FilterDropList()->Visible());
    // The clear entry and the four cities are in the list although it was refused: OnFilterShow
    // decides about showing, not about filling.
    EXPECT_EQ(Grid->FilterDropList()->Count(), 5);
}

} // namespace
