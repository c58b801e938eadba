// The filter drop-down: a column's value list, a pick and the ticks as
// filter conditions, the two pop-up lists' keys, mouse and capture loss,
// the filter row setting and the filter-edit row's switch.

#include "CoreTestSupport.h"
#include "grid/GridUnit.h"
#include "rtl/Convert.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <string>
#include <utility>
#include <vector>

using namespace winapi;

namespace {

// Drives a grid's column filter without the mouse: the fixture fills column 1 with values, opens
// it, then picks or ticks entries through members that TTestCore's subclass re-exports.
// DoGetColumnFilter builds the entries, the fixture copies their shown parts into the pop-up list,
// and DoFilterSelect or DoFilterCheck turns the choice into the column's condition in
// Grid->Filter(). The open column is shared state: it has to be set before a pick, and a pick sets
// it back to -1. Tests read back the condition, its friendly name and the rows left in view.
// Separate tests send keys, clicks and capture loss to the pop-up lists, and others cover the
// filter-edit row.
class TDropCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TTestCore::DoFilterCheck;
    using TTestCore::DoFilterSelect;
    using TTestCore::DoGetColumnFilter;
    using TTestCore::HideRowList;
};

class FilterDropDownTest : public GridFormTest<TDropCore> {
protected:
    // The base set-up runs first because the lines after it already use Grid. Three columns are
    // enough: fixed column 0, column 1 for the values under test and column 2 for the row numbers
    // that identify records.
    void SetUp() override {
        GridFormTest<TDropCore>::SetUp();
        Grid->SetColCount(3);
        Grid->SetRowCount(2);
    }
    // Column 1 gets the values (rows from 1), column 2 the row numbers.
    void Fill(std::vector<String> Values) {
        // Row 0 is the header, so value i goes to row i + 1 and the grid needs one row more than
        // there are values: three values make four rows. The count is set before the cells are
        // written, so that each of those rows exists.
        Grid->SetRowCount(Integer(Values.size()) + 1);
        for (size_t i = 0; i < Values.size(); ++i) {
            Grid->SetCells(1, Integer(i) + 1, Values[i]);
            Grid->SetCells(2, Integer(i) + 1, IntToStr(Integer(i) + 1));
        }
    }
    // Copies the grid's raw entries, including a TAB and condition where an entry has them, so
    // tests can compare both parts. Open cuts them down to the shown text.
    std::vector<String> FilterList() {
        std::vector<String> Out;
        for (Integer i = 0; i < Grid->FilterList()->Count(); ++i) Out.push_back(Grid->FilterList()->Strings(i));
        return Out;
    }
    // Opens column ACol as the input side does: the open column, then the
    // list filled with the shown parts.
    void Open(Integer ACol) {
        // The pick and tick handlers work on the grid's open column, not on a column argument, so
        // it has to be set here. With -1 they do nothing.
        Grid->SetFilterCol(ACol);
        Grid->DoGetColumnFilter(ACol);
        // The two lists are different classes, so one branch is cast to the common base to give
        // the conditional a single type.
        TCustomListBox* List = Grid->FilterDropDownCheck() ? static_cast<TCustomListBox*>(Grid->FilterDropCheckList())
                                                           : Grid->FilterDropList();
        List->Items()->Clear();
        // Keeps what stands before the TAB. An entry without a TAB gives npos and is taken whole;
        // an empty cell's entry starts with the TAB and gives an empty item. The order is kept, so
        // item i in the list is entry i of the grid's list.
        for (const String& Entry : FilterList()) List->Items()->Add(Entry.substr(0, Entry.find(u'\t')));
        // The check list shows the column's chosen values ticked.
        if (!Grid->FilterDropDownCheck() || !Grid->Filter()->HasFilter(ACol)) return;
        // The friendly name joins the ticked texts with "|". Strict splitting is needed because
        // blanks would otherwise separate too: "a|New York" has to give "a" and "New York", not
        // three names. Restoring these ticks lets a test open the list again and add a tick to the
        // earlier ones.
        TStringList Names;
        Names.SetDelimiter(u'|');
        Names.SetStrictDelimiter(true);
        Names.SetDelimitedText(Grid->Filter()->ColumnFilter(ACol)->FriendlyName());
        for (Integer i = 0; i < List->Count(); ++i)
            if (Names.IndexOf(List->Items()->Strings(i)) >= 0) Grid->FilterDropCheckList()->SetChecked(i, true);
    }
    // Ticks the entries of the open check list by their shown text, each
    // reported as the list reports a click.
    void Tick(std::initializer_list<const char16_t*> Texts) {
        // Flips each entry instead of setting it, so naming a text twice ticks and then unticks
        // it. The new state is in place before DoFilterCheck runs, since the condition is built
        // from the ticks the list holds at that moment.
        TDropCheckList* List = Grid->FilterDropCheckList();
        for (const char16_t* Text : Texts) {
            const Integer i = List->Items()->IndexOf(Text);
            // A fatal assertion leaves only the function it stands in, so a text that is not found
            // ends Tick while the calling test runs on to its own checks.
            ASSERT_GE(i, 0) << Utf8(Text);
            List->SetItemIndex(i);
            List->SetChecked(i, !List->Checked(i));
            Grid->DoFilterCheck(i);
        }
    }
    // Column 2 of the rows left in view.
    std::vector<String> Shown() {
        // Column 2 holds the number Fill gave each record, so the result names records and not
        // grid positions. With only record 2 left, it stands in grid row 1 and the result is
        // {"2"}.
        std::vector<String> Out;
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) Out.push_back(Grid->Cells(2, r));
        return Out;
    }
    // HasFilter is asked first because ColumnFilter adds an item for a column that has none.
    // Reading the condition directly would change the filter under test.
    String ColumnCondition(Integer ACol) {
        return Grid->Filter()->HasFilter(ACol) ? Grid->Filter()->ColumnFilter(ACol)->Condition() : u"<none>";
    }
};

// Stands between an entry's shown text and the condition it filters with: "Over 1", TAB, ">1"
// shows the first part and applies the second.
const String Tab = u"\t";

TEST_F(FilterDropDownTest, ValueListOfAColumn) {
    // An empty Want also stands for a return value of false: DoGetColumnFilter reports whether the
    // list has any entry.
    struct TCase {
        const char* Name;
        std::vector<String> Values;
        std::function<void(TDropCore*)> Setup;
        std::vector<String> Want;
    };
    // In the first case 9 comes before 10 because numbers compare by value; as text 10 would come
    // first. "B" is dropped as a duplicate of "b", the spelling met first. A text with a blank
    // carries a quoted condition, with quotes inside it doubled, so Say "hi" now becomes "Say
    // ""hi"" now".
    const TCase Cases[] = {
        {"numbers by value first, then natural order, case duplicates once",
         {u"b", u"10", u"a", u"9", u"B"}, nullptr, {u"(All)", u"9", u"10", u"a", u"b"}},
        {"no clear entry", {u"b", u"a"}, [](TDropCore* G) { G->SetFilterDropDownClear(u""); }, {u"a", u"b"}},
        {"a blank: shown text and quoted condition; an empty cell",
         {u"New York", u"", u"Say \"hi\" now", u"Oslo"},
         nullptr,
         {u"(All)", Tab + u"\"\"", u"New York" + Tab + u"\"New York\"", u"Oslo",
          u"Say \"hi\" now" + Tab + u"\"Say \"\"hi\"\" now\""}},
        {"literal method keeps the plain text", {u"New York"},
         [](TDropCore* G) { G->FilterDropDown()->SetMethod(fmLiteral); }, {u"(All)", u"New York"}},
        {"unsorted: as met", {u"b", u"10", u"a"}, [](TDropCore* G) { G->FilterDropDown()->SetSorted(false); },
         {u"(All)", u"b", u"10", u"a"}},
        {"markup taken off", {u"<b>x</b>", u"x"}, nullptr, {u"(All)", u"x"}},
        {"without automatic values nothing", {u"a"}, [](TDropCore* G) { G->SetFilterDropDownAuto(false); }, {}},
        {"check list: the check-all entry first", {u"b", u"a"},
         [](TDropCore* G) {
             // The check-all text is set by the case and takes the first place, where the plain
             // list has "(All)".
             G->SetFilterDropDownCheck(true);
             G->SetFilterDropDownCheckUnCheckAll(u"(Check all)");
         },
         {u"(Check all)", u"a", u"b"}},
    };
    for (const TCase& Case : Cases) {
        // The framework has already set the fixture up once, so each case tears that down and
        // builds a new one. One fixture is then alive at any time, and the last is left for the
        // framework to tear down. Without this a case's settings, such as the missing clear entry,
        // would reach the next case.
        TearDown();
        SetUp();
        Fill(Case.Values);
        Grid->SetFilterDropDownAuto(true);
        // Runs after the automatic values are switched on, so that a case can switch them off
        // again.
        if (Case.Setup) Case.Setup(Grid);
        EXPECT_EQ(Grid->DoGetColumnFilter(1), !Case.Want.empty()) << Case.Name;
        EXPECT_EQ(FilterList(), Case.Want) << Case.Name;
    }
}

TEST_F(FilterDropDownTest, ValueListStopsEarlyTakesHiddenRowsAndAsksTheHandler) {
    Fill({u"c", u"a", u"b"});
    Grid->SetFilterDropDownAuto(true);
    Grid->SetFilterDropDownClear(u"");
    // With true as second argument the search ends at the first value found: "c" from row 1,
    // although "a" would sort before it. The clear entry is off, so the single entry is a value.
    EXPECT_TRUE(Grid->DoGetColumnFilter(1, true));
    EXPECT_EQ(FilterList(), std::vector<String>{u"c"});

    // Rows a filter level took out still offer their values, unless the
    // filter narrows incrementally; rows hidden by HideRows never.
    TIntList Rows(0, 0);
    Rows.Add(2);
    Grid->HideRowList(&Rows);
    // HideRow counts real rows. With row 2 already taken out, "b" is shown in row 2 but still has
    // to be named as 3.
    Grid->HideRow(3); // "b": real row 3
    ASSERT_EQ(Grid->Cells(1, 1), u"c");
    Grid->DoGetColumnFilter(1);
    EXPECT_EQ(FilterList(), (std::vector<String>{u"a", u"c"}));
    // "a" stands in the row that the filter level took out, so narrowing incrementally leaves "c"
    // alone.
    Grid->SetFilterIncremental(true);
    Grid->DoGetColumnFilter(1);
    EXPECT_EQ(FilterList(), std::vector<String>{u"c"});
    Grid->SetFilterIncremental(false);

    // The handler's entries join the automatic ones and do not replace them: "a" and "c" stay, and
    // "col 1" is added.
    Grid->OnGetColumnFilter = [](TObject*, Integer Column, TStrings* List) {
        List->Add(u"col " + IntToStr(Column));
    };
    EXPECT_TRUE(Grid->DoGetColumnFilter(1));
    EXPECT_EQ(FilterList(), (std::vector<String>{u"a", u"c", u"col 1"}));
    // A fixed column lists values only with fdAll; the handler still may.
    Grid->OnGetColumnFilter = nullptr;
    EXPECT_FALSE(Grid->DoGetColumnFilter(0));
    Grid->SetFilterDropDownColumns(fdAll);
    Grid->SetCells(0, 1, u"h");
    EXPECT_TRUE(Grid->DoGetColumnFilter(0));
}

TEST_F(FilterDropDownTest, CheckBoxColumnListsTheCheckTexts) {
    Fill({u"", u"", u"", u"", u""});
    Grid->AddCheckBoxColumn(1, false, true);
    // The picks below filter on "Y": the ticked rows stay in view and
    // still make a check-box column.
    for (Integer r : {1, 2, 4}) Grid->SetCheckBoxState(1, r, true);
    Grid->SetFilterDropDownAuto(true);
    Grid->FilterDropDown()->SetTextChecked(u"Checked");
    Grid->FilterDropDown()->SetTextUnChecked(u"Unchecked");
    Grid->DoGetColumnFilter(1);
    EXPECT_EQ(FilterList(), (std::vector<String>{u"(All)", u"Checked", u"Unchecked"}));

    Open(1);
    // Entry 0 is "(All)", so 1 is "Checked". The drop-down's text is only a label and becomes the
    // friendly name; the condition is the grid's own check text, "Y", so renaming the label does
    // not change what is matched.
    Grid->DoFilterSelect(1);
    EXPECT_EQ(ColumnCondition(1), u"Y");
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->FriendlyName(), u"Checked");
    // The grid's own check texts stand for the check states.
    Grid->SetCheckFalse(u"no");
    Open(1);
    // "Unchecked" is still entry 2, although the pick before left only ticked rows in view.
    Grid->DoFilterSelect(2);
    EXPECT_EQ(ColumnCondition(1), u"no");
}

TEST_F(FilterDropDownTest, APickBecomesTheColumnsCondition) {
    struct TCase {
        const char* Name;
        const char16_t* Pick;  // the shown text picked in column 1
        bool MultiCol;
        String Want1, Want2;  // conditions of columns 1 and 2 afterwards
        String Friendly;
    };
    const TCase Cases[] = {
        {"a plain value", u"Oslo", true, u"Oslo", u"3", u"Oslo"},
        {"a value with a blank is quoted", u"New York", true, u"\"New York\"", u"3", u"New York"},
        {"an empty cell", u"", true, u"\"\"", u"3", u""},
        {"(All) removes the column's filter", u"(All)", true, u"<none>", u"3", u""},
        {"single column: other columns' filters go", u"Oslo", false, u"Oslo", u"<none>", u"Oslo"},
    };
    for (const TCase& Case : Cases) {
        TearDown();
        SetUp();
        Fill({u"Oslo", u"New York", u""});
        Grid->SetFilterDropDownAuto(true);
        Grid->SetAutoFilterUpdate(false);
        Grid->SetFilterDropDownMultiCol(Case.MultiCol);
        // Both columns start with a condition. "old" shows that a pick replaces the column's
        // condition instead of adding to it, and "3" on column 2 shows whether other columns'
        // filters survive, which depends on the multi-column setting.
        Grid->Filter()->ColumnFilter(1)->SetCondition(u"old");
        Grid->Filter()->ColumnFilter(2)->SetCondition(u"3");
        Open(1);
        const Integer Index = Grid->FilterDropList()->Items()->IndexOf(Case.Pick);
        ASSERT_GE(Index, 0) << Case.Name;
        Grid->DoFilterSelect(Index);
        EXPECT_EQ(ColumnCondition(1), Case.Want1) << Case.Name;
        EXPECT_EQ(ColumnCondition(2), Case.Want2) << Case.Name;
        // After "(All)" the column has no item left, and asking ColumnFilter for its friendly name
        // would make a new one.
        if (Grid->Filter()->HasFilter(1)) {
            EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->FriendlyName(), Case.Friendly) << Case.Name;
        }
        EXPECT_EQ(Grid->FilterCol(), -1) << Case.Name;
    }
}

TEST_F(FilterDropDownTest, PicksOutsideTheListOrWithoutAnOpenColumnDoNothing) {
    Fill({u"a", u"b"});
    Grid->SetFilterDropDownAuto(true);
    Grid->SetAutoFilterUpdate(false);
    // Each pass has one thing wrong. Columns -1 (none open) and 7 (past the last) get the valid
    // index 1, while column 1 gets the indexes -1 and 3; "(All)", "a" and "b" take 0 to 2, so 3 is
    // just past the end. The open column is set again each time because even a refused pick resets
    // it to -1.
    for (Integer Col : {-1, 1, 7}) {
        for (Integer Index : {-1, 3}) {
            Grid->SetFilterCol(Col);
            Grid->DoFilterSelect(Col == 1 ? Index : 1);
            EXPECT_EQ(Grid->Filter()->Count(), 0) << Col << " " << Index;
            EXPECT_EQ(Grid->FilterCol(), -1);
        }
    }
    Grid->SetFilterCol(-1);
    Grid->DoFilterCheck(0);
    EXPECT_EQ(Grid->Filter()->Count(), 0);
}

TEST_F(FilterDropDownTest, HandlerChangesThePickedCondition) {
    Fill({u"a", u"b"});
    Grid->SetFilterDropDownAuto(true);
    Grid->SetAutoFilterUpdate(false);
    // The condition comes by reference, and what the handler leaves in it is used. Entry 2 of
    // column 1 is "b", so the text built here is b&12.
    Grid->OnFilterSelect = [](TObject*, Integer Column, Integer ItemIndex, const String& Friendly, String& Cond) {
        Cond = Friendly + u"&" + IntToStr(Column) + IntToStr(ItemIndex);
    };
    Open(1);
    Grid->DoFilterSelect(2);
    // Expression conditions with "&" are quoted after the handler.
    EXPECT_EQ(ColumnCondition(1), u"\"b&12\"");
}

TEST_F(FilterDropDownTest, TicksBecomeOneConditionOfAlternatives) {
    struct TCase {
        const char* Name;
        std::initializer_list<const char16_t*> Ticks;
        String Want;  // column 1's condition, or <none>
        String Friendly;
    };
    // The alternatives follow the order of the list, not the order of the ticks: "New York" ticked
    // before the empty cell still gives ""|"New York". Each one is quoted on its own, while the
    // friendly name joins the plain shown texts, so an empty cell leaves nothing before its "|".
    // Ticking every value would keep every row, so the column's filter is removed instead.
    const TCase Cases[] = {
        {"two ticks", {u"a", u"b"}, u"a|b", u"a|b"},
        {"a blank and an empty cell", {u"New York", u""}, u"\"\"|\"New York\"", u"|New York"},
        {"every value ticked: no filter", {u"a", u"b", u"New York", u""}, u"<none>", u""},
        {"ticked and unticked again", {u"a", u"a"}, u"<none>", u""},
        {"check-all ticks everything: no filter", {u"(Check all)"}, u"<none>", u""},
        {"check-all, then one unticked", {u"(Check all)", u"b"}, u"\"\"|a|\"New York\"", u"|a|New York"},
    };
    for (const TCase& Case : Cases) {
        TearDown();
        SetUp();
        Fill({u"a", u"b", u"New York", u""});
        Grid->SetFilterDropDownAuto(true);
        Grid->SetFilterDropDownCheck(true);
        Grid->SetFilterDropDownCheckUnCheckAll(u"(Check all)");
        Grid->Filter()->ColumnFilter(1)->SetCondition(u"old");
        Open(1);
        Tick(Case.Ticks);
        // All ticks share one item in the filter; a second tick lengthens its condition and does
        // not add another item.
        ASSERT_LE(Grid->Filter()->Count(), 1) << Case.Name;
        EXPECT_EQ(ColumnCondition(1), Case.Want) << Case.Name;
        if (Grid->Filter()->HasFilter(1)) {
            TFilterData* Item = Grid->Filter()->ColumnFilter(1);
            EXPECT_EQ(Item->FriendlyName(), Case.Friendly) << Case.Name;
            EXPECT_EQ(Item->Method(), fmExpression) << Case.Name;
            EXPECT_EQ(Item->Operation(), foNONE) << Case.Name;
            EXPECT_FALSE(Item->CaseSensitive()) << Case.Name;
        }
        EXPECT_EQ(Grid->FilterActive(), Grid->Filter()->Count() > 0) << Case.Name;
    }
}

TEST_F(FilterDropDownTest, TicksKeepOtherColumnsAndFollowTheHandlers) {
    Fill({u"a", u"b", u"c"});
    Grid->SetFilterDropDownAuto(true);
    Grid->SetFilterDropDownCheck(true);
    // Set before the tick, so that the ticked column's condition comes second in the filter and is
    // joined with foAND. A condition that stands alone has foNONE.
    Grid->Filter()->ColumnFilter(2)->SetCondition(u"1");
    std::vector<String> Seen;
    // Both mouse handlers run for one tick, this one first, and State is already the new state.
    // Without a check-all entry "a" is 0 and "b" is 1, hence "down 1 1 on".
    Grid->OnFilterCheckMouseDown = [&](TObject*, Integer Col, Integer Index, bool State, TCheckListBox*) {
        Seen.push_back(u"down " + IntToStr(Col) + u" " + IntToStr(Index) + (State ? u" on" : u" off"));
    };
    Grid->OnFilterCheckClick = [&](TObject*, Integer, Integer Index, bool, TCheckListBox*) {
        Seen.push_back(u"click " + IntToStr(Index));
    };
    // Called for each ticked entry with that entry's own condition, before the alternatives are
    // joined.
    Grid->OnFilterCheck = [](TObject*, Integer, Integer, const String&, String& Cond, TCheckListBox*) {
        Cond = u"<" + Cond;
    };
    Open(1);
    Tick({u"b"});
    EXPECT_EQ(Seen, (std::vector<String>{u"down 1 1 on", u"click 1"}));
    ASSERT_EQ(Grid->Filter()->Count(), 2);
    EXPECT_EQ(ColumnCondition(2), u"1");
    EXPECT_EQ(ColumnCondition(1), u"<b");
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->Operation(), foAND);
    // Markup in a condition matches literally.
    Grid->OnFilterCheck = [](TObject*, Integer, Integer, const String&, String& Cond, TCheckListBox*) {
        Cond = u"</b>" + Cond;
    };
    // "b" is still ticked, so the whole condition is built again from both ticks through the new
    // handler. That is why the earlier "<b" is gone and both alternatives carry the new prefix.
    Tick({u"a"});
    EXPECT_EQ(ColumnCondition(1), u"</b>a|</b>b");
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->Method(), fmLiteral);
}

TEST_F(FilterDropDownTest, ThePopUpListsReportKeysMouseAndLostCapture) {
    auto& Input = static_cast<THeadlessBackend&>(Backend());
    Grid->SetBounds(0, 0, 400, 300);
    Show();
    std::vector<String> Seen;
    TDropList* List = Grid->FilterDropList();
    TDropCheckList* Checks = Grid->FilterDropCheckList();
    for (TCustomListBox* L : {static_cast<TCustomListBox*>(List), static_cast<TCustomListBox*>(Checks)})
        L->Items()->SetCommaText(u"a,b,c");
    List->OnSelect = [&](TObject*, Integer Index) { Seen.push_back(u"select " + IntToStr(Index)); };
    List->OnClose = [&](TObject*) { Seen.push_back(u"close"); };
    Checks->OnSelect = [&](TObject*, Integer Index) { Seen.push_back(u"tick " + IntToStr(Index)); };
    Checks->OnClose = [&](TObject*) { Seen.push_back(u"close"); };
    // Hides the fixture's Open inside this test: it shows a pop-up list directly, without a grid
    // column behind it. The list needs the focus to get the typed keys, and every run starts from
    // item 1.
    auto Open = [&](TCustomListBox* L) {
        L->SetBounds(50, 40, 100, 80);
        L->Show();
        L->SetFocus();
        L->SetItemIndex(1);
        Pump();
    };

    Open(List);
    // Down moves from item 1 to 2 and Return picks it. A pick hides the list without calling
    // OnClose, while Escape calls OnClose without a selection, so each of the three runs adds
    // exactly one entry to Seen.
    Input.TypeKey(VK_DOWN);
    Input.TypeKey(VK_RETURN);
    Pump();
    EXPECT_FALSE(List->Visible());
    Open(List);
    Input.TypeKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(List->Visible());
    Open(List);
    // Half the height of item 0, 20 pixels in from the left edge, turned into screen coordinates
    // because the click is given in those.
    const TPoint At = List->ClientToScreen({20, (List->ItemRect(0).Top + List->ItemRect(0).Bottom) / 2});
    Input.Click(At.X, At.Y);
    Pump();
    EXPECT_FALSE(List->Visible());
    EXPECT_EQ(Seen, (std::vector<String>{u"select 2", u"close", u"select 0"}));

    Seen.clear();
    Open(Checks);
    Input.TypeKey(VK_SPACE);
    Pump();
    EXPECT_TRUE(Checks->Checked(1));
    EXPECT_TRUE(Checks->Visible()) << "a tick keeps the list open";
    Input.TypeKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(Checks->Visible());
    EXPECT_EQ(Seen, (std::vector<String>{u"tick 1", u"close"}));
}

TEST_F(FilterDropDownTest, LosingTheCaptureAwayFromTheListClosesTheColumnsFilter) {
    Grid->SetBounds(0, 0, 400, 300);
    Show();
    std::vector<Integer> Closed;
    Grid->OnFilterClose = [&](TObject*, Integer ACol) { Closed.push_back(ACol); };
    struct TCase {
        const char* Name;
        TPoint Cursor;  // grid client point
        bool Closes;
    };
    // The lists are placed at 50,40 and are 100 by 80, so they cover x 50 to 149 and y 40 to 119.
    // The point at y 25 is 15 pixels above the list and still counts as its button; y 15 is 25
    // pixels above and does not. At x 200 the point is to the right of the list.
    const TCase Cases[] = {
        {"on the list", {60, 60}, false},
        {"on the filter button above it", {60, 25}, false},
        {"higher up", {60, 15}, true},
        {"beside it", {200, 60}, true},
    };
    // The cursor decides while a press goes on (the press that took the
    // capture away, held off every window here); with no press going on
    // (the program deactivated, its window minimised or moved) no release
    // will follow, and the list closes wherever the cursor rests.
    auto& Input = static_cast<THeadlessBackend&>(Backend());
    for (TCustomListBox* L : {static_cast<TCustomListBox*>(Grid->FilterDropList()),
                              static_cast<TCustomListBox*>(Grid->FilterDropCheckList())}) {
        for (const auto& [Held, Button] :
             {std::pair{mbLeft, "left"}, {mbRight, "right"}, {mbMiddle, "middle"}}) {
            for (const bool Pressing : {true, false}) {
                for (const TCase& Case : Cases) {
                    SCOPED_TRACE(std::string(Case.Name) +
                                 (Pressing ? ", the " + std::string(Button) + " button held" : ", no press"));
                    const bool Closes = Case.Closes || !Pressing;
                    Closed.clear();
                    Grid->SetFilterCol(2);
                    L->SetBounds(50, 40, 100, 80);
                    L->Show();
                    // The button goes down away from the list, and the cursor is moved to the
                    // case's point only afterwards, so the press itself never lands on the list.
                    Input.MoveMouse(0, 0);
                    if (Pressing) Input.PressButton(Held);
                    Pump();
                    const TPoint Screen = Grid->ClientToScreen(Case.Cursor);
                    SetCursorPos(Screen.X, Screen.Y);
                    Pump();
                    // Windows sends this message to make a window give up modes such as mouse
                    // capture. Perform delivers it directly, so its effect can be checked without
                    // pumping messages in between.
                    L->Perform(WM_CANCELMODE, 0, 0);
                    EXPECT_EQ(L->Visible(), !Closes);
                    EXPECT_EQ(Closed, Closes ? std::vector<Integer>{2} : std::vector<Integer>{});
                    EXPECT_EQ(Grid->FilterCol(), Closes ? -1 : 2);
                    Input.MoveMouse(0, 0);
                    // A button still held, or a list still open, would carry over into the next
                    // case. Closing here may report another column to OnFilterClose, which does no
                    // harm because Closed is cleared at the start of each case.
                    if (Pressing) Input.ReleaseButton(Held);
                    Pump();
                    Grid->CloseFilterDropDown();
                }
            }
        }
    }
}

TEST_F(FilterDropDownTest, FilterRowMustBeAFixedRow) {
    Grid->SetRowCount(5);
    Grid->SetFixedRows(2);
    Grid->SetFilterDropDownRow(1);
    // With two fixed rows only 0 and 1 are allowed: 2 is the first normal row and 4 the last. A
    // refused value leaves the setting alone instead of being moved to the nearest allowed row,
    // which for -1 would have been 0.
    for (Integer Refused : {2, 4, -1}) {
        Grid->SetFilterDropDownRow(Refused);
        EXPECT_EQ(Grid->FilterDropDownRow(), 1) << Refused;
    }
}

TEST_F(FilterDropDownTest, SwitchingTheFilterEditRowClearsItAndRestoresTheHeaders) {
    Fill({u"a", u"b"});
    Grid->ColumnHeaders()->SetCommaText(u"No,Name,Row");
    Grid->FilterEdit()->SetEnabled(true);
    EXPECT_EQ(Grid->Cells(1, 0), u"") << "switched on, the row is emptied";
    // Leaves a typed text and a condition behind, so that switching off has both to clear up: the
    // header text has to come back over the typed one, and the condition has to go.
    Grid->SetCells(1, 0, u"typed");
    Grid->Filter()->ColumnFilter(1)->SetCondition(u"a*");
    Grid->FilterEdit()->SetEnabled(false);
    EXPECT_EQ(Grid->Filter()->Count(), 0);
    EXPECT_FALSE(Grid->FilterActive());
    for (Integer c = 0; c < 3; ++c) EXPECT_EQ(Grid->Cells(c, 0), Grid->ColumnHeaders()->Strings(c)) << c;
    EXPECT_EQ(Grid->Cells(1, 1), u"a") << "normal rows stay";
    // Assigning settings copies them without side effects.
    TFilterEdit Copy;
    Copy.SetEnabled(true);
    // Unlike SetEnabled(true) above, which emptied row 0, this route leaves the header texts in
    // place.
    Grid->SetFilterEdit(&Copy);
    EXPECT_TRUE(Grid->FilterEdit()->Enabled());
    EXPECT_EQ(Grid->Cells(1, 0), u"Name");
}

TEST_F(FilterDropDownTest, PicksAndTicksFilterTheRows) {
    struct TCase {
        const char* Name;
        bool Check;
        std::initializer_list<const char16_t*> Picks;  // shown texts, in order
        std::vector<String> Want;                      // rows left
        const char16_t* Current;                       // the record the current row shows
    };
    // A pick moves the current row to the first normal row. A tick leaves it
    // on its record: the first tick hid record 1 and took it to the next
    // shown one, record 2, where it stays while rows come and go.
    const TCase Cases[] = {
        {"one value with a blank, exactly", false, {u"New York"}, {u"1", u"4"}, u"1"},
        {"an empty cell", false, {u""}, {u"5"}, u"5"},
        {"(All) shows every row again", false, {u"Oslo", u"(All)"}, {u"1", u"2", u"3", u"4", u"5"}, u"1"},
        {"a new pick replaces the column's", false, {u"Oslo", u"New York City"}, {u"3"}, u"3"},
        {"two ticks", true, {u"Oslo", u"New York"}, {u"1", u"2", u"4"}, u"2"},
        {"every tick: all rows",
         true,
         {u"Oslo", u"New York", u"New York City", u""},
         {u"1", u"2", u"3", u"4", u"5"},
         u"2"},
    };
    for (const TCase& Case : Cases) {
        TearDown();
        SetUp();
        // "New York City" is there to show that the pick "New York" matches whole cells: records 1
        // and 4 stay, 3 does not.
        Fill({u"New York", u"Oslo", u"New York City", u"New York", u""});
        Grid->SetFilterDropDownAuto(true);
        Grid->SetFilterDropDownCheck(Case.Check);
        for (const char16_t* Pick : Case.Picks) {
            // Opened again for every pick, because a pick resets the open column to -1. For the
            // check list this also restores the ticks made so far from the friendly name; without
            // them the second tick would replace the first.
            Open(1);
            if (Case.Check) {
                Tick({Pick});
            } else {
                Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(Pick));
            }
        }
        EXPECT_EQ(Shown(), Case.Want) << Case.Name;
        EXPECT_EQ(Grid->Cells(2, Grid->Row()), String(Case.Current)) << Case.Name;
        // Ticks keep the current record, not the grid row: after "Oslo" and "New York" records 1,
        // 2 and 4 are shown, and record 2 stands in row 2. So only picks are checked for row 1.
        if (!Case.Check) {
            EXPECT_EQ(Grid->Row(), 1) << Case.Name;
        }
    }
}

// Entries that name their condition after a TAB filter with it, picked or
// ticked, also when the check list offers only what is left (its items are
// then found by what they show).
TEST_F(FilterDropDownTest, AnEntrysOwnConditionFiltersPickedOrTicked) {
    struct TCase {
        const char* Name;
        bool Check, Incremental;
        std::initializer_list<const char16_t*> Picks;
        std::vector<String> Want;
        String Friendly;
    };
    const TCase Cases[] = {
        {"a pick", false, false, {u"Over 1"}, {u"2", u"3"}, u"Over 1"},
        {"a tick", true, false, {u"Over 1"}, {u"2", u"3"}, u"Over 1"},
        {"two ticks", true, false, {u"Over 1", u"Exactly 1"}, {u"1", u"2", u"3"}, u"Exactly 1|Over 1"},
        {"a tick, offering what is left", true, true, {u"Exactly 1"}, {u"1"}, u"Exactly 1"},
        {"two ticks, offering what is left", true, true, {u"Exactly 1", u"Over 2"}, {u"1", u"3"},
         u"Exactly 1|Over 2"},
    };
    for (const TCase& Case : Cases) {
        TearDown();
        SetUp();
        Fill({u"1", u"2", u"3"});
        Grid->SetFilterDropDownCheck(Case.Check);
        Grid->SetFilterIncremental(Case.Incremental);
        Grid->OnGetColumnFilter = [](TObject*, Integer, TStrings* List) {
            // The shown text differs from the condition on purpose: filtering on "Over 1" itself
            // would match no row, while ">1" keeps records 2 and 3.
            List->Add(u"Exactly 1" + Tab + u"1");
            List->Add(u"Over 1" + Tab + u">1");
            List->Add(u"Over 2" + Tab + u">2");
        };
        Open(1);
        for (const char16_t* Pick : Case.Picks) {
            if (Case.Check) {
                Tick({Pick});
            } else {
                Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(Pick));
            }
        }
        EXPECT_EQ(Shown(), Case.Want) << Case.Name;
        ASSERT_TRUE(Grid->Filter()->HasFilter(1)) << Case.Name;
        EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->FriendlyName(), Case.Friendly) << Case.Name;
    }
}

TEST_F(FilterDropDownTest, CheckBoxColumnFiltersOnTheCheckText) {
    // None of these cell texts is a check text, so the rows found below can only come from the
    // state of the check boxes.
    Fill({u"a", u"b", u"c", u"d", u"e"});
    Grid->AddCheckBoxColumn(1, false, true);
    for (Integer r : {2, 4}) Grid->SetCheckBoxState(1, r, true);
    Grid->SetFilterDropDownAuto(true);
    Grid->FilterDropDown()->SetTextChecked(u"Checked");
    Grid->FilterDropDown()->SetTextUnChecked(u"Unchecked");
    Open(1);
    Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(u"Checked"));
    EXPECT_EQ(ColumnCondition(1), u"Y");
    EXPECT_EQ(Shown(), (std::vector<String>{u"2", u"4"}));
    Open(1);
    Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(u"Unchecked"));
    EXPECT_EQ(ColumnCondition(1), u"N");
    EXPECT_EQ(Shown(), (std::vector<String>{u"1", u"3", u"5"}));
}

TEST_F(FilterDropDownTest, FilterEditCellBecomesTheColumnsCondition) {
    struct TCase {
        const char* Name;
        const char16_t* Typed;
        TFilterType Kind;
        String WantCondition;
        TFilterType WantKind;
        std::vector<String> Want;
    };
    // Each kind wraps the typed text: contains puts "*" on both sides, starts with only behind,
    // and not equal puts "!" in front. Not equal to Oslo also keeps record 5, the empty cell.
    // Clearing leaves an empty text between the two stars, "**", which every row passes.
    const TCase Cases[] = {
        {"contains for a new condition", u"sl", ftNone, u"*sl*", ftContains, {u"2"}},
        {"starts with", u"New", ftStartsWith, u"New*", ftStartsWith, {u"1", u"3", u"4"}},
        {"a blank is quoted", u"New York", ftEqual, u"\"New York\"", ftEqual, {u"1", u"4"}},
        {"not equal", u"Oslo", ftNotEqual, u"!Oslo", ftNotEqual, {u"1", u"3", u"4", u"5"}},
        {"clear empties the cell: no filter", u"Oslo", ftClear, u"**", ftContains, {u"1", u"2", u"3", u"4", u"5"}},
    };
    Integer Done = 0;
    for (const TCase& Case : Cases) {
        TearDown();
        SetUp();
        Fill({u"New York", u"Oslo", u"New York City", u"New York", u""});
        Grid->FilterEdit()->SetEnabled(true);
        Grid->FilterEdit()->SetCaseSensitive(false);
        Grid->SetCells(1, 0, Case.Typed);
        Done = 0;
        Grid->OnFilterDone = [&](TObject*) { ++Done; };
        Grid->ApplyFilterEdit(1, Case.Kind);
        TFilterData* Item = Grid->Filter()->ColumnFilter(1);
        EXPECT_EQ(Item->Condition(), Case.WantCondition) << Case.Name;
        EXPECT_EQ(Item->FilterType(), Case.WantKind) << Case.Name;
        EXPECT_FALSE(Item->CaseSensitive()) << Case.Name;
        EXPECT_EQ(Shown(), Case.Want) << Case.Name;
        // A cleared cell leaves no condition: no filter is reported active.
        EXPECT_EQ(Grid->FilterActive(), Case.Kind != ftClear) << Case.Name;
        EXPECT_EQ(Done, 1) << Case.Name;
    }
    // A later edit keeps the column's kind when none is chosen.
    Grid->SetCells(1, 0, u"York");
    Grid->ApplyFilterEdit(1, ftEndsWith);
    Grid->SetCells(1, 0, u"City");
    // With ftNone the kind comes from the column's existing condition, here ends with, so "City"
    // becomes "*City". In the first case above there was no condition yet, and ftNone meant
    // contains.
    Grid->ApplyFilterEdit(1, ftNone);
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->Condition(), u"*City");
    EXPECT_EQ(Shown(), std::vector<String>{u"3"});
}

TEST_F(FilterDropDownTest, FilterEditHandlerDefersTheFilterToAPostedMessage) {
    Fill({u"New York", u"Oslo"});
    Grid->FilterEdit()->SetEnabled(true);
    Show();
    MSG Stale;
    // Takes off any update message that is already waiting, so that those found later come from
    // the edit below.
    while (PeekMessage(Stale, Grid->Handle(), WM_FILTEREDITUPDATE(), WM_FILTEREDITUPDATE(), PM_REMOVE)) {
    }
    std::vector<String> Seen;
    Grid->OnFilterEditUpdate = [&](TObject* Sender, Integer ACol, const String& Condition, TFilterType Kind) {
        Seen.push_back(IntToStr(ACol) + u" " + Condition + u" " + IntToStr(Integer(Kind)));
        // Clearing this flag inside the handler makes the grid hold the filter back: the condition
        // is stored and a message is posted, but the rows stay as they are.
        static_cast<TDropCore*>(Sender)->DoAutoEditFilter = false;
    };
    Grid->SetCells(1, 0, u"Oslo");
    Grid->ApplyFilterEdit(1, ftEqual);
    EXPECT_EQ(Seen, std::vector<String>{u"1 Oslo 4"});
    EXPECT_FALSE(Grid->FilterActive());
    EXPECT_EQ(Shown(), (std::vector<String>{u"1", u"2"}));
    EXPECT_EQ(Grid->Filter()->ColumnFilter(1)->Condition(), u"Oslo") << "the condition waits in the filter";
    MSG Posted;
    // Takes the message off the queue without dispatching it, so the grid does not act on it and
    // its stored column, condition and kind can still be read. The second call finds nothing,
    // which shows that exactly one message was posted.
    ASSERT_TRUE(PeekMessage(Posted, Grid->Handle(), WM_FILTEREDITUPDATE(), WM_FILTEREDITUPDATE(), PM_REMOVE));
    EXPECT_FALSE(PeekMessage(Posted, Grid->Handle(), WM_FILTEREDITUPDATE(), WM_FILTEREDITUPDATE(), PM_REMOVE));
    EXPECT_EQ(Grid->FilterEditCol(), 1);
    EXPECT_EQ(Grid->FilterEditCondition(), u"Oslo");
    EXPECT_EQ(Grid->FilterEditType(), ftEqual);
}

TEST_F(FilterDropDownTest, APickUsesTheDropDownsCaseAndAllLeavesNoFilterActive) {
    Fill({u"red", u"Red", u"blue", u"RED", u"red"});
    Grid->SetFilterDropDownAuto(true);
    // Decides both how values are listed and how a pick matches: "red", "Red" and "RED" share one
    // entry, and picking it has to keep all four rows, since no other entry stands for the
    // remaining spellings.
    Grid->FilterDropDown()->SetCaseSensitive(false);
    Open(1);
    Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(u"red"));
    EXPECT_EQ(Shown(), (std::vector<String>{u"1", u"2", u"4", u"5"})) << "the one entry stands for every spelling";
    EXPECT_FALSE(Grid->Filter()->ColumnFilter(1)->CaseSensitive());
    EXPECT_TRUE(Grid->FilterActive());

    Open(1);
    Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(u"(All)"));
    EXPECT_EQ(Shown(), (std::vector<String>{u"1", u"2", u"3", u"4", u"5"}));
    EXPECT_FALSE(Grid->FilterActive()) << "no condition is left";
    EXPECT_EQ(Grid->FilterLevel(), 0);

    // A case-sensitive drop-down: the pick matches its own spelling only.
    Grid->FilterDropDown()->SetCaseSensitive(true);
    Open(1);
    Grid->DoFilterSelect(Grid->FilterDropList()->Items()->IndexOf(u"red"));
    EXPECT_EQ(Shown(), (std::vector<String>{u"1", u"5"}));
    EXPECT_TRUE(Grid->Filter()->ColumnFilter(1)->CaseSensitive());
}

} // namespace
