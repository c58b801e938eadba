// The grid drop-down control: lookup and narrowing while typing, the item
// index through opening, cancelling, choosing and sorting, the keys of the
// closed control, the pop-up's height and the style presets.

#include "DropDownGridTestSupport.h"
#include "rtl/Convert.h"
#include "windowing/Window.h"

#include <string>
#include <vector>

using namespace winapi;
using namespace ZedArudorIdudIvudAriz;

// Drives one drop-down with characters, keys and clicks and checks the item index, the edit's
// text, the rows of the list and the number of selections. ItemIndex counts from 0 in the order
// the items were added, while row 0 of the list is its header, so item 1 stands in row 2 until a
// sort moves it. Steps within a test build on each other: the entry, the narrowed rows and the
// open list carry over from key to key, so an inserted or moved step changes the numbers after it.
TEST_F(KelGridDropDownTest, LookupWhileTypingFindsTheFirstItemBeginningWithTheEntry) {
    // Selects counts every match, even one that finds the same item again: "BA" finds Banana at
    // "B" and at "BA", which makes 2. In "bc" the entry "bc" matches nothing, so the lookup starts
    // over with "c" and finds Cherry. With case, "b" finds nothing and "bA" starts over with "A",
    // so only Apple counts.
    const struct {
        const char* Name;
        TDropDownStyle Style;
        bool CaseSensitive;
        const char16_t* Typed;
        Integer Index;
        const char16_t* Text;
        Integer Selects;
    } Cases[] = {
        {"completes in the edit", dsDropDown, false, u"b", 1, u"Banana", 1},
        {"no match keeps the item", dsDropDown, false, u"bx", 1, nullptr, 1},
        {"list starts over with the last character", dsDropDownList, false, u"bc", 2, u"Cherry", 2},
        {"upper-case entry without case", dsDropDownList, false, u"BA", 1, u"Banana", 2},
        {"mixed case without case", dsDropDownList, false, u"bA", 1, u"Banana", 2},
        {"mixed case with case starts over", dsDropDownList, true, u"bA", 0, u"Apple", 1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetItems({u"Apple", u"Banana", u"Cherry"});
        Edit->SetStyle(Case.Style);
        Edit->SetCaseSensitive(Case.CaseSensitive);
        Edit->SetItemIndex(-1);
        Edit->DoEnter();
        // Reset after the setup, so that only selections made by typing are counted.
        Selects = 0;
        Press(Case.Typed);
        EXPECT_EQ(Edit->ItemIndex(), Case.Index);
        // A null Text leaves the edit's text unchecked for that case.
        if (Case.Text) {
            EXPECT_EQ(Edit->Text(), Case.Text);
        }
        EXPECT_EQ(Selects, Case.Selects);
    }
}

TEST_F(KelGridDropDownTest, TheCompletedPartIsSelectedInTheEdit) {
    SetItems({u"Apple", u"Banana", u"Cherry"});
    Press(u"b");
    EXPECT_EQ(Edit->Text(), u"Banana");
    // The selection covers just what the lookup added, so the next character typed replaces it;
    // the entry holds only what was typed.
    EXPECT_EQ(Selected(), u"anana");
    EXPECT_EQ(Edit->LookupEntry(), u"b");
}

TEST_F(KelGridDropDownTest, LookupNoneNeverChangesTheItemIndex) {
    for (TDropDownStyle Style : {dsDropDown, dsDropDownList}) {
        SetItems({u"Apple", u"Banana", u"Cherry"});
        Edit->SetStyle(Style);
        Edit->SetLookupMethod(lmNone);
        Edit->SetItemIndex(-1);
        // The first character goes to the open list and, after Escape, the second to the closed
        // control, so both paths are covered. Selects is not reset between the styles and has to
        // stay 0 over both.
        Open();
        Press(u"c");
        Key(VK_ESCAPE);
        Press(u"b");
        EXPECT_EQ(Edit->ItemIndex(), -1) << Integer(Style);
        EXPECT_EQ(Selects, 0);
    }
}

TEST_F(KelGridDropDownTest, NarrowingDownFiltersTheOpenListInLevels) {
    SetItems({u"Apple", u"Cherry", u"Chive", u"Mocca", u"Banana"});
    Edit->SetStyle(dsDropDownList);
    Edit->SetLookupMethod(lmNarrowDown);
    Open();
    ASSERT_EQ(DataRows(), 5);
    Press(u"c");
    // Narrowing finds the entry anywhere in the text, not just at its beginning: "c" leaves
    // Cherry, Chive and Mocca.
    EXPECT_EQ(DataRows(), 3);
    Press(u"h");
    // The entry is now "ch", which drops Mocca.
    EXPECT_EQ(DataRows(), 2);
    EXPECT_EQ(List()->Cells(0, 1), u"Cherry");
    EXPECT_EQ(List()->Cells(0, 2), u"Chive");
    // Backspace shortens the entry but leaves the list until the next character.
    Press(u"\b");
    EXPECT_EQ(Edit->LookupEntry(), u"c");
    EXPECT_EQ(DataRows(), 2);
    Press(u"\b");
    EXPECT_EQ(Edit->LookupEntry(), u"");
    // A blank in an empty entry shows every row again.
    Press(u" ");
    EXPECT_EQ(DataRows(), 5);
    Press(u"m");
    EXPECT_EQ(DataRows(), 1);
    Key(VK_ESCAPE);
    // Entering the control again shows every row.
    Edit->DoEnter();
    EXPECT_EQ(DataRows(), 5);
    EXPECT_EQ(Edit->LookupEntry(), u"");
}

TEST_F(KelGridDropDownTest, NarrowingDownInTheFreeEditCompletesAndStartsTheEntryOver) {
    SetItems({u"Apple", u"Cherry", u"Chive", u"Mocca", u"Banana"});
    Edit->SetLookupMethod(lmNarrowDown);
    Open();
    Press(u"c");
    EXPECT_EQ(DataRows(), 3);
    EXPECT_EQ(Edit->Text(), u"Cherry");
    EXPECT_EQ(Selected(), u"herry");
    // Unlike the list style above, a completion here empties the entry, so the next character
    // begins a new one instead of extending "c".
    EXPECT_EQ(Edit->LookupEntry(), u"");
    // The next character narrows on its own.
    Press(u"v");
    EXPECT_EQ(DataRows(), 1);
    EXPECT_EQ(Edit->Text(), u"Chive");
    // Nothing left: no completion, the entry keeps growing.
    Press(u"qz");
    EXPECT_EQ(Edit->LookupEntry(), u"qz");
}

TEST_F(KelGridDropDownTest, EscapeRestoresTheItemIndexOfTheOpening) {
    SetItems({u"Apple", u"Banana", u"Cherry"});
    Edit->SetItemIndex(0);
    Open();
    Key(VK_DOWN);
    Key(VK_DOWN);
    // The arrow keys move the item index while the list is still open, so cancelling has to put
    // back the index remembered at the opening, here 0.
    EXPECT_EQ(Edit->ItemIndex(), 2);
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->Text(), u"Apple");
}

TEST_F(KelGridDropDownTest, AnEditableListStaysOpenOnAChoice) {
    SetItems({u"Apple", u"Banana", u"Cherry"});
    Edit->SetGridEditable(true);
    Open();
    EXPECT_TRUE(List()->Options().Contains(goEditing));
    ClickCell(0, 3);
    // The choice is reported once although the list does not close.
    EXPECT_EQ(Selects, 1);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Edit->ItemIndex(), 2);
}

TEST_F(KelGridDropDownTest, AHeaderSortKeepsTheChosenItemAndTheNextOpeningKeepsTheOrder) {
    SetItems({u"Banana", u"Cherry", u"Apple"});
    Edit->SetSorting(gsSingleColumn);
    Edit->SetItemIndex(1); // Cherry
    Open();
    ASSERT_TRUE(List()->SortSettings()->Show());
    Integer Sorted = -1;
    Edit->OnGridClickSort = [&Sorted](TObject*, Integer ACol) { Sorted = ACol; };
    // What the grid does for a click on the first header.
    bool DoSort = false;
    // The grid's handlers are called by hand in the order of a real click: ask whether sorting is
    // allowed, sort, then report the sort. Without the last call OnGridClickSort would not fire.
    List()->OnCanSort(List(), 0, DoSort);
    ASSERT_TRUE(DoSort);
    List()->SortSettings()->SetColumn(0);
    List()->QSort();
    List()->OnClickSort(List(), 0);
    EXPECT_EQ(Sorted, 0);
    EXPECT_EQ(List()->Cells(0, 1), u"Apple");
    EXPECT_EQ(List()->Cells(0, 3), u"Cherry");
    // Sorted, the rows read Apple, Banana, Cherry. The chosen row follows Cherry to row 3, but its
    // item index stays 1, since the index counts the items as they were added and not the rows.
    EXPECT_EQ(List()->Row(), 3);
    EXPECT_EQ(Edit->ItemIndex(), 1);
    Key(VK_ESCAPE);
    Open();
    EXPECT_EQ(List()->Cells(0, 1), u"Apple");
    EXPECT_EQ(List()->Row(), 3);
    // Up goes by the sorted rows, from Cherry to Banana in row 2, which is item 0.
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), u"Banana");
    EXPECT_EQ(Edit->ItemIndex(), 0);
}

TEST_F(KelGridDropDownTest, KeysOfTheClosedControlStepThroughTheItems) {
    Edit->Items()->Clear();
    for (Integer I = 0; I < 14; ++I) Edit->Items()->Add()->Text()->Add(u"Item " + IntToStr(I));
    Edit->EndUpdate();
    Edit->SetStyle(dsDropDownList);
    const struct {
        Integer Key;
        // A page is ten items and stops at the ends: from 1 Page Down goes to 11, then to 13, the
        // last of the 14, rather than 21; from 12 Page Up goes to 2, then to 0.
        Integer Index;
    } Steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_NEXT, 11}, {VK_NEXT, 13}, {VK_UP, 12},
                 {VK_PRIOR, 2}, {VK_PRIOR, 0}, {VK_END, 13}, {VK_HOME, 0}};
    for (const auto& Step : Steps) {
        Key(Step.Key);
        EXPECT_EQ(Edit->ItemIndex(), Step.Index) << Step.Key;
        EXPECT_EQ(Edit->Text(), u"Item " + IntToStr(Step.Index));
    }
    EXPECT_FALSE(IsOpen());
}

TEST_F(KelGridDropDownTest, ThePopupHeightTakesWholeRows) {
    Edit->SetDropDownSizeable(false);
    Edit->DropDownHeader()->SetVisible(false);
    Edit->DropDownFooter()->SetVisible(false);
    const struct {
        // The result is the header, as many whole rows as fit, and 6 pixels more. For 200 with a
        // header of 25 and rows of 22, seven rows give 25 + 154 + 6 = 185, while an eighth would
        // need 207.
        Integer Requested, Header, Row, Expected;
    } Cases[] = {{200, 25, 22, 185}, {100, 25, 22, 97}, {200, 30, 20, 196}};
    for (const auto& Case : Cases) {
        Edit->SetHeaderHeight(Case.Header);
        Edit->SetDropDownRowHeight(Case.Row);
        Integer H = Case.Requested;
        // H goes in as the requested height and comes back adjusted.
        Edit->AdjustDropDownHeight(H);
        EXPECT_EQ(H, Case.Expected) << Case.Requested;
    }
}

// Whole rows and the side are decided together: a pop-up that has to open
// above its edit ends where the edit begins, and one with room on neither
// side takes the room of the larger and still touches its edit.
TEST_F(KelGridDropDownTest, ThePopupOfWholeRowsTouchesItsEditOnEitherSide) {
    // Sixty rows of 22 are taller than the highest screen below, so the height is never limited by
    // a shortage of items.
    std::vector<const char16_t*> Names(60, u"Item");
    Edit->Items()->Clear();
    for (const char16_t* Name : Names)
        Edit->Items()->Add()->Text()->Add(Name);
    Edit->EndUpdate();
    Edit->SetDropDownSizeable(false);
    Edit->SetHeaderHeight(25);
    Edit->SetDropDownRowHeight(22);
    Edit->SetDropDownHeight(250);
    // At 300 the requested 250 fits on neither side for some form positions; the taller screens
    // also bring positions with room below or only above.
    for (const Integer ScreenHeight : {300, 480, 600, 768}) {
        winapi::MONITORINFO Screen;
        Screen.rcMonitor = TRect(0, 0, 1024, ScreenHeight);
        // The work area is the whole monitor, so the pop-up may reach from 0 to ScreenHeight.
        Screen.rcWork = Screen.rcMonitor;
        Screen.dwFlags = winapi::MONITORINFOF_PRIMARY;
        Input().SetMonitors({Screen});
        for (Integer FormTop = 0; FormTop + 80 <= ScreenHeight; FormTop += 37) {
            SCOPED_TRACE("screen height " + std::to_string(ScreenHeight) + ", form at " +
                         std::to_string(FormTop));
            Form->SetTop(FormTop);
            Pump();
            Open();
            ASSERT_TRUE(IsOpen());
            TRect C, P;
            winapi::GetWindowRect(Edit->Handle(), C);
            winapi::GetWindowRect(Edit->DropDownForm()->Handle(), P);
            EXPECT_TRUE(P.Top >= 0 && P.Bottom <= ScreenHeight)
                << "not whole on the screen: " << P.Top << ".." << P.Bottom;
            // Below, the pop-up overlaps the edit's last pixel line by one; above, its bottom is
            // exactly the edit's top.
            EXPECT_TRUE(P.Top == C.Bottom - 1 || P.Bottom == C.Top)
                << "edit " << C.Top << ".." << C.Bottom << ", pop-up " << P.Top << ".." << P.Bottom;
            // Closed before the form moves, so that each position decides the side and height
            // anew.
            Key(VK_ESCAPE);
            ASSERT_FALSE(IsOpen());
        }
    }
}

TEST_F(KelGridDropDownTest, EveryStylePresetApplies) {
    EXPECT_EQ(GridDropDownStylePresetCount(), 26);
    // Goes through the presets by their numeric values, so a preset placed outside these two ends
    // would not be applied here.
    for (Integer S = tsOffice2003Blue; S <= tsOffice2019Black; ++S)
        Edit->SetComponentStyle(TKelStyle(S));
    const struct {
        TKelStyle Style;
        TColor Header, HeaderTo, HeaderFont, Selection, SelectionText, Line, FixedLine;
    } Cases[] = {
        {tsWindowsXP, clBtnFace, clBtnFace, 0x000000, clHighlight, clHighlightText, 0xC0C0C0, 0x000000},
        {tsOffice2019White, 0xFFFFFF, clNone, 0x444444, 0xF9ECDE, 0x393A3B, 0xD4D4D4, 0xABABAB},
    };
    // The same control takes one preset after the other, so each also has to replace the colours
    // its predecessor left.
    for (const auto& Case : Cases) {
        Edit->SetComponentStyle(Case.Style);
        EXPECT_EQ(Edit->GetComponentStyle(), Case.Style);
        EXPECT_EQ(Edit->HeaderColor(), Case.Header);
        EXPECT_EQ(Edit->HeaderColorTo(), Case.HeaderTo);
        EXPECT_EQ(Edit->HeaderFont()->Color(), Case.HeaderFont);
        EXPECT_EQ(Edit->SelectionColor(), Case.Selection);
        EXPECT_EQ(Edit->SelectionTextColor(), Case.SelectionText);
        EXPECT_EQ(Edit->LineColor(), Case.Line);
        EXPECT_EQ(Edit->FixedLineColor(), Case.FixedLine);
    }
}

TEST_F(KelGridDropDownTest, TextSetFromCodeIsNotAModification) {
    SetItems({u"Apple", u"Banana", u"Cherry"});
    Edit->SetText(u"Banana");
    // Setting the text from code also moves OldValue along, so the control counts as unmodified
    // until a key is typed.
    EXPECT_EQ(Edit->OldValue(), u"Banana");
    EXPECT_FALSE(Edit->IsModified());
    Press(u"x");
    EXPECT_TRUE(Edit->IsModified());
}
