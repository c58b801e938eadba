// What a user picks from a column's filter list is what filters: for every
// way the list is filled (the column's own filter lines, with and without
// "=", the cells' values, or what the program lists) and every way to pick
// (keys, a click on the entry, the check list), with the filter applied at
// once or later.

#include "ColumnGridTestSupport.h"

#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <string>
#include <vector>

using namespace winapi;

namespace {

// Drives a grid's filter drop-down with simulated keys and clicks and checks which rows stay in
// view. A round sets the grid up (mostly through Prepare), lets Pick open the list through
// OpenList, find the entry by its shown text and send the input, and then compares what Shown
// reads back with the expected rows. The tests run many rounds on the one grid of the fixture, so
// a round ends by taking back its filter, its list and its options; an option newly set in a round
// needs its reset there too, or it reaches the next round. The last two tests put a plain string
// grid on the same form and handle it through the common base pointer.
enum class TListSource { OwnLinesWithEquals, OwnLines, CellsBesideOwnLines, Cells, Program };
enum class TPickRoute { DownAndEnter, Click, Tick };

// The two name functions only feed SCOPED_TRACE, so that a failure inside the nested loops tells
// which round it came from. Neither switch has a default, which lets a compiler warn when a new
// enumerator has no name; the return after the switch serves values outside the enumeration.
const char* SourceName(TListSource S) {
    switch (S) {
    case TListSource::OwnLinesWithEquals: return "the column's lines with \"=\"";
    case TListSource::OwnLines: return "the column's plain lines";
    case TListSource::CellsBesideOwnLines: return "the cells, beside lines of the column's own";
    case TListSource::Cells: return "the cells of a plain column";
    case TListSource::Program: return "the program's list";
    }
    return "";
}

const char* RouteName(TPickRoute R) {
    switch (R) {
    case TPickRoute::DownAndEnter: return "Down and Enter";
    case TPickRoute::Click: return "a click on the entry";
    case TPickRoute::Tick: return "a tick in the check list";
    }
    return "";
}

class ColumnGridFilterPickTest : public ColumnGridTest {
protected:
    // The cast is unchecked: it holds only while the fixture runs on the headless backend, which
    // is what offers Click and TypeKey.
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }

    // Column 1 holds 21 to 25 in rows 1 to 5.
    void Prepare(TListSource Source, bool CheckList, bool AutoUpdate) {
        // The size leaves room for all six rows and the open list, since a click lands by screen
        // position. Tests that need a second grid shrink this one again after calling Prepare.
        Form->SetBounds(0, 0, 500, 400);
        Grid->SetBounds(0, 0, 480, 380);
        Grid->SetColCount(3);
        Grid->SetRowCount(6);
        // Row 0 is left alone as the heading row; r = 1 gives 21 and r = 5 gives 25, the same
        // values as in Every.
        for (Integer r = 1; r < 6; ++r) Grid->SetCells(1, r, IntToStr(20 + r));
        TStrings* Own = Grid->Columns()->Items(1)->Filter();
        switch (Source) {
        // The first "=" parts the shown text from the condition: "Over 23=>23" is listed as "Over
        // 23" and filters with ">23", which keeps 24 and 25 but not 23 itself.
        case TListSource::OwnLinesWithEquals: Own->SetText(u"Over 23=>23\nBelow 22=<22"); break;
        case TListSource::OwnLines: Own->SetText(u"23\n25"); break;
        // No cell holds these words, so a cell value can be found in the list only if the list was
        // filled from the cells in spite of the column's own lines.
        case TListSource::CellsBesideOwnLines: Own->SetText(u"apple\npear"); break;
        case TListSource::Cells:
        case TListSource::Program: break;
        }
        // Only this source sets the handler, and Prepare never removes one. A test that uses it
        // clears it itself, or the next source would still get the program's list.
        if (Source == TListSource::Program)
            Grid->OnGetColumnFilter = [](TObject*, Integer, TStrings* List) {
                List->Add(u"21");
                List->Add(u"24");
            };
        // Both cell sources need the automatic list; for the others it is switched off explicitly,
        // so that the lines or the handler fill it.
        const bool FromCells = Source == TListSource::CellsBesideOwnLines || Source == TListSource::Cells;
        Grid->SetFilterDropDownAuto(FromCells);
        Grid->SetFilterDropDownCheck(CheckList);
        Grid->SetAutoFilterUpdate(AutoUpdate);
        // The form is shown before the grid takes the focus, and the events are pumped so that
        // both have taken effect before any key is sent.
        Show();
        Grid->SetFocus();
        Pump();
    }

    // Opens the list of column 1 and answers whichever of the grid's two list boxes is in use: the
    // check list when FilterDropDownCheck is set, else the plain one. The box stays the grid's
    // own. Visibility is checked with EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    TCustomListBox* OpenList(TZirOvararIzaz* On = nullptr) {
        if (!On) On = Grid;
        On->ShowFilterDropDown(1);
        Pump();
        TCustomListBox* List = On->FilterDropDownCheck() ? static_cast<TCustomListBox*>(On->FilterDropCheckList())
                                                         : On->FilterDropList();
        EXPECT_TRUE(List->Visible());
        return List;
    }

    // Picks the entry shown as Text the way Route does, on the column grid
    // or on another grid of the form.
    void Pick(const String& Text, TPickRoute Route, TZirOvararIzaz* On = nullptr) {
        TCustomListBox* List = OpenList(On);
        const Integer Index = List->Items()->IndexOf(Text);
        // A missing entry ends Pick only, not the test that called it, so the checks after the
        // call still run and may fail as well.
        ASSERT_GE(Index, 0) << Utf8(Text) << " is not listed";
        if (Route == TPickRoute::Click) {
            const TRect R = List->ItemRect(Index);
            // Aims 10 pixels in from the left edge at half the entry's height, turned into screen
            // coordinates because the backend clicks on the screen and not in the list.
            const TPoint At = List->ClientToScreen({R.Left + 10, (R.Top + R.Bottom) / 2});
            Input().Click(At.X, At.Y);
        } else {
            // Home gives a known start at entry 0, whatever entry the list opened on; Index
            // presses of Down then reach the wanted one, so entry 2 takes two.
            Input().TypeKey(VK_HOME);
            for (Integer i = 0; i < Index; ++i) Input().TypeKey(VK_DOWN);
            // Space toggles the tick, so picking an entry that is already ticked unticks it; the
            // tests use this to take a filter back.
            Input().TypeKey(Route == TPickRoute::Tick ? VK_SPACE : VK_RETURN);
            // Enter closes the plain list with the pick, while a tick leaves the check list open.
            // Escape closes it and the ticks made stay in force.
            if (Route == TPickRoute::Tick) Input().TypeKey(VK_ESCAPE);
        }
        Pump();
    }

    // The values of column 1 in the rows left in view.
    std::vector<String> Shown(TZirOvararIzaz* On = nullptr) {
        // Filtered rows drop out of RowCount, so walking from the first row below the fixed ones
        // gives exactly the rows in view, in order. Column 1 means the column now at place 1,
        // which matters once columns have been moved.
        if (!On) On = Grid;
        std::vector<String> Out;
        for (Integer r = On->FixedRows(); r < On->RowCount(); ++r) Out.push_back(On->Cells(1, r));
        return Out;
    }
};

// What Shown answers while nothing filters; it has to stay in step with the values Prepare writes.
const std::vector<String> Every = {u"21", u"22", u"23", u"24", u"25"};

} // namespace

// Runs six cases by three routes, each with the filter applied at once and later, which makes 36
// rounds on one grid.
TEST_F(ColumnGridFilterPickTest, ThePickedEntryFiltersWhateverFilledTheList) {
    struct TCase {
        TListSource Source;
        const char16_t* Entry; // as the list shows it
        std::vector<String> Left;
    };
    // The entry is looked up by its shown text, and the rows follow from the condition behind it:
    // "Below 22" stands for "<22" and leaves 21 alone, while "25" without "=" is its own
    // condition.
    const TCase Cases[] = {
        {TListSource::OwnLinesWithEquals, u"Over 23", {u"24", u"25"}},
        {TListSource::OwnLinesWithEquals, u"Below 22", {u"21"}},
        {TListSource::OwnLines, u"25", {u"25"}},
        {TListSource::CellsBesideOwnLines, u"22", {u"22"}},
        {TListSource::Cells, u"24", {u"24"}},
        {TListSource::Program, u"24", {u"24"}},
    };
    for (const TCase& Case : Cases)
        for (const TPickRoute Route : {TPickRoute::DownAndEnter, TPickRoute::Click, TPickRoute::Tick})
            for (const bool AutoUpdate : {true, false}) {
                // Ticks exist only in the check list and the two other routes need the plain list,
                // so the route decides which list is used.
                const bool CheckList = Route == TPickRoute::Tick;
                SCOPED_TRACE(std::string(SourceName(Case.Source)) + ", " + RouteName(Route) + ", " +
                             Utf8(String(Case.Entry)) + (AutoUpdate ? "" : ", applied later"));
                Prepare(Case.Source, CheckList, AutoUpdate);
                Pick(Case.Entry, Route);
                // Only the plain list waits for the program when AutoFilterUpdate is off. The
                // check list filters on its ticks either way, so its rounds go straight to the
                // final check.
                if (!AutoUpdate && !CheckList) {
                    EXPECT_EQ(Shown(), Every) << "nothing is applied before the program asks";
                    Grid->SetFilterActive(true);
                    Pump();
                }
                EXPECT_EQ(Shown(), Case.Left);
                EXPECT_EQ(Grid->FilterCol(), -1);
                // The filter is switched off and its conditions dropped before the next round. The
                // column's own lines must go as well, since Prepare sets none for the plain cell
                // source and would leave old ones in place.
                Grid->SetFilterActive(false);
                Grid->Filter()->Clear();
                Grid->OnGetColumnFilter = nullptr;
                Grid->Columns()->Items(1)->Filter()->Clear();
                Grid->SetFilterDropDownAuto(false);
                Grid->SetFilterDropDownCheck(false);
            }
}

// "(All)" at the top of a list of the cells' values brings every row back,
// by keys, by a click or by its tick (every value ticked is no filter),
// though the column has filter lines of its own.
TEST_F(ColumnGridFilterPickTest, PickingAllAfterAValueBringsEveryRowBack) {
    for (const TListSource Source : {TListSource::CellsBesideOwnLines, TListSource::Cells})
        for (const TPickRoute Route : {TPickRoute::DownAndEnter, TPickRoute::Click, TPickRoute::Tick}) {
            SCOPED_TRACE(std::string(SourceName(Source)) + ", " + RouteName(Route));
            const bool CheckList = Route == TPickRoute::Tick;
            // The check list takes its "(All)" entry from this property, whereas the plain list of
            // cell values has one without it. It is set before Prepare, which does not touch it.
            Grid->SetFilterDropDownCheckUnCheckAll(CheckList ? u"(All)" : u"");
            Prepare(Source, CheckList, true);
            Pick(u"23", Route);
            EXPECT_EQ(Shown(), std::vector<String>{u"23"});
            // With ticks, the list opens again with 23 ticked, and ticking "(All)" then ticks
            // every value. With keys or a click, the entry simply replaces the condition on 23.
            Pick(u"(All)", Route);
            EXPECT_EQ(Shown(), Every);
            // All rows in view could also come from a condition that happens to match everything,
            // so the condition itself must be gone too.
            EXPECT_FALSE(Grid->Filter()->HasFilter(1));
            Grid->SetFilterActive(false);
            Grid->Filter()->Clear();
            Grid->Columns()->Items(1)->Filter()->Clear();
            Grid->SetFilterDropDownAuto(false);
            Grid->SetFilterDropDownCheck(false);
        }
    Grid->SetFilterDropDownCheckUnCheckAll(u"");
}

// Ticks add up: each ticked entry filters with the condition it stands for,
// the ticks come back when the list opens again (also from a filter file),
// and unticking the last one brings every row back. A list that does not follow the rows behaves
// the same when the grid offers only what is left.
TEST_F(ColumnGridFilterPickTest, ATickOnAColumnsOwnLineFiltersOnItsCondition) {
    // AfterFirst holds the rows once First is ticked and AfterBoth those once Second is ticked as
    // well. Two ticks join as "or": ">23" and "<22" together leave 21, 24 and 25.
    struct TCase {
        TListSource Source;
        const char16_t* First;
        std::vector<String> AfterFirst;
        const char16_t* Second;
        std::vector<String> AfterBoth;
    };
    const TCase Cases[] = {
        {TListSource::OwnLinesWithEquals, u"Over 23", {u"24", u"25"}, u"Below 22", {u"21", u"24", u"25"}},
        {TListSource::OwnLines, u"25", {u"25"}, u"23", {u"23", u"25"}},
        {TListSource::CellsBesideOwnLines, u"22", {u"22"}, u"24", {u"22", u"24"}},
        {TListSource::Cells, u"21", {u"21"}, u"25", {u"21", u"25"}},
        {TListSource::Program, u"24", {u"24"}, u"21", {u"21", u"24"}},
    };
    for (const TCase& Case : Cases)
        for (const bool Incremental : {false, true}) {
            const bool FromCells = Case.Source == TListSource::CellsBesideOwnLines || Case.Source == TListSource::Cells;
            // A list filled from the cells follows the rows when only what is left is offered:
            // with 22 ticked, 24 would no longer be listed and the second tick could not be made.
            if (Incremental && FromCells) continue;
            SCOPED_TRACE(std::string(SourceName(Case.Source)) + (Incremental ? ", offering only what is left" : ""));
            Prepare(Case.Source, true, true);
            Grid->SetFilterIncremental(Incremental);
            Pick(Case.First, TPickRoute::Tick);
            EXPECT_EQ(Shown(), Case.AfterFirst);
            // Opens the list anew and checks that the named entries are ticked; it does not check
            // that the others are unticked.
            auto ExpectTicked = [&](std::vector<const char16_t*> Entries) {
                TCustomListBox* List = OpenList();
                for (const char16_t* Entry : Entries) {
                    const Integer At = List->Items()->IndexOf(Entry);
                    ASSERT_GE(At, 0) << Utf8(String(Entry));
                    EXPECT_TRUE(Grid->FilterDropCheckList()->Checked(At)) << Utf8(String(Entry));
                }
                // Closes the list without changing a tick, so that the next Pick opens it afresh.
                Input().TypeKey(VK_ESCAPE);
                Pump();
            };
            ExpectTicked({Case.First});
            Pick(Case.Second, TPickRoute::Tick);
            EXPECT_EQ(Shown(), Case.AfterBoth);
            const String File = FromUtf8(::testing::TempDir() + "ticked-filter.ini");
            Grid->SaveFilter(File);
            // The conditions are dropped between saving and loading, so the rows seen afterwards
            // can only come from the file. The loaded filter is then switched on explicitly.
            Grid->SetFilterActive(false);
            Grid->Filter()->Clear();
            Grid->LoadFilter(File);
            Grid->SetFilterActive(true);
            Pump();
            EXPECT_EQ(Shown(), Case.AfterBoth) << "as the filter file gave it back";
            ExpectTicked({Case.First, Case.Second});
            // Both entries are ticked at this point, so picking them again unticks them one after
            // the other; the second untick leaves no condition at all.
            Pick(Case.First, TPickRoute::Tick);
            Pick(Case.Second, TPickRoute::Tick);
            EXPECT_EQ(Shown(), Every);
            EXPECT_FALSE(Grid->Filter()->HasFilter(1));
            Grid->SetFilterActive(false);
            Grid->Filter()->Clear();
            Grid->SetFilterIncremental(false);
            Grid->OnGetColumnFilter = nullptr;
            Grid->Columns()->Items(1)->Filter()->Clear();
            Grid->SetFilterDropDownAuto(false);
            Grid->SetFilterDropDownCheck(false);
        }
}

// A column's own lines match case as its FilterCaseSensitive says, picked
// or ticked; the cells' values match case as the drop-down says.
TEST_F(ColumnGridFilterPickTest, TheColumnsOwnLinesMatchCaseAsTheColumnSays) {
    // ColumnCase and DropDownCase are opposite in every case, so the result shows which of the two
    // settings was obeyed. For the column's own line with ColumnCase set only "a" stays; for a
    // cell value with the same settings "A" stays too.
    struct TCase {
        TListSource Source;
        const char16_t* Entry;
        bool ColumnCase, DropDownCase;
        std::vector<String> Left;
    };
    const TCase Cases[] = {
        {TListSource::OwnLines, u"Small a", true, false, {u"a"}},
        {TListSource::OwnLines, u"Small a", false, true, {u"a", u"A"}},
        {TListSource::Cells, u"a", true, false, {u"a", u"A"}},
        {TListSource::Cells, u"a", false, true, {u"a"}},
    };
    for (const TCase& Case : Cases)
        for (const TPickRoute Route : {TPickRoute::DownAndEnter, TPickRoute::Tick}) {
            SCOPED_TRACE(std::string(SourceName(Case.Source)) + ", " + RouteName(Route) +
                         (Case.ColumnCase ? ", the column matches case" : ", the drop-down matches case"));
            Prepare(Case.Source, Route == TPickRoute::Tick, true);
            // These replace 21 and 22 after Prepare has written them; rows 3 to 5 keep 23 to 25.
            Grid->SetCells(1, 1, u"a");
            Grid->SetCells(1, 2, u"A");
            // Takes the place of the lines Prepare gave the column: the list shows "Small a" and
            // the condition is "a".
            if (Case.Source == TListSource::OwnLines) Grid->Columns()->Items(1)->Filter()->SetText(u"Small a=a");
            Grid->Columns()->Items(1)->SetFilterCaseSensitive(Case.ColumnCase);
            Grid->FilterDropDown()->SetCaseSensitive(Case.DropDownCase);
            Pick(Case.Entry, Route);
            // Only the two letters are compared, since this test is about case and not about the
            // numbers in the other rows.
            std::vector<String> Left;
            for (const String& Value : Shown())
                if (Value == u"a" || Value == u"A") Left.push_back(Value);
            EXPECT_EQ(Left, Case.Left);
            Grid->SetFilterActive(false);
            Grid->Filter()->Clear();
            Grid->Columns()->Items(1)->Filter()->Clear();
            // Prepare sets neither of the case options, so both are taken back here.
            Grid->Columns()->Items(1)->SetFilterCaseSensitive(false);
            Grid->FilterDropDown()->SetCaseSensitive(false);
            Grid->SetFilterDropDownAuto(false);
            Grid->SetFilterDropDownCheck(false);
        }
}

// Moved to another place, a column's own filter lines go with it: they are
// the ones listed there, and a pick or a tick on one of them filters that
// column with that line's condition.
TEST_F(ColumnGridFilterPickTest, AColumnsOwnLinesFilterItWhereverItWasMoved) {
    for (const TPickRoute Route : {TPickRoute::DownAndEnter, TPickRoute::Tick}) {
        SCOPED_TRACE(RouteName(Route));
        Form->SetBounds(0, 0, 500, 400);
        Grid->SetBounds(0, 0, 480, 380);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        // The tens digit names the column and the units digit the row: column 2 holds 21 to 25 and
        // column 3 holds 31 to 35. A value therefore still tells where it came from after the
        // move.
        for (Integer r = 1; r < 6; ++r)
            for (Integer c = 1; c < 4; ++c) Grid->SetCells(c, r, IntToStr(10 * c + r));
        // Each column gets a line of its own with a different text, so that a list showing the
        // wrong column's line is noticed.
        Grid->Columns()->Items(1)->Filter()->SetText(u"Below 13=<13");
        Grid->Columns()->Items(2)->Filter()->SetText(u"Over 23=>23");
        Grid->Columns()->Items(3)->Filter()->SetText(u"Below 32=<32");
        Grid->SetFilterDropDownCheck(Route == TPickRoute::Tick);
        Grid->SetAutoFilterUpdate(true);
        Show();
        Grid->SetFocus();
        Pump();
        // The second column goes to place 1 and the first one moves on to place 2. The cell
        // checked next must read 21, or the rest would test an unmoved grid.
        Grid->MoveColumn(2, 1);
        Pump();
        ASSERT_EQ(Grid->Cells(1, 1), u"21");
        TCustomListBox* List = OpenList();
        // Exactly one entry, "Over 23", shows that the lines moved with their column; lines tied
        // to the place would list "Below 13" here.
        ASSERT_EQ(List->Items()->Count(), 1);
        EXPECT_EQ(List->Items()->Strings(0), u"Over 23");
        Input().TypeKey(VK_ESCAPE);
        Pump();
        Pick(u"Over 23", Route);
        // The condition must also act on the moved column: applied to the one holding 11 to 15,
        // ">23" would leave no row.
        EXPECT_EQ(Shown(), (std::vector<String>{u"24", u"25"}));
        Grid->SetFilterActive(false);
        Grid->Filter()->Clear();
        // Puts the columns back in their starting order, so that the second route begins as the
        // first did.
        Grid->MoveColumn(1, 2);
        for (Integer c = 1; c < 4; ++c) Grid->Columns()->Items(c)->Filter()->Clear();
        Grid->SetFilterDropDownCheck(false);
    }
}

// One pick behaves the same whatever filled the list and however it is made,
// and as the same pick on a plain string grid listing the same entries (a
// column's "shown=condition" line listed there as "shown<TAB>condition"):
// a value, a quoted value, the clear entry, the check-all entry and an
// entry naming its condition; the other columns' conditions stay only with
// FilterDropDownMultiCol; the grid announces each filter once before it
// applies it. Column 2 is filtered on x beforehand (rows 22 to 25).
TEST_F(ColumnGridFilterPickTest, APickActsAsOnAStringGridWhateverFilledTheList) {
    enum class TKind { Value, Quoted, Clear, CheckAll, Named };
    // LeftKeeping holds the rows expected when the condition on column 2 stays, LeftAlone those
    // when the pick drops it. They differ only where the pick leaves column 1 unfiltered: 22 to 25
    // against all five.
    struct TCase {
        TListSource Source;
        TKind Kind;
        const char16_t* Entry; // as the list shows it
        std::vector<TPickRoute> Routes;
        const char16_t* Condition; // column 1's after the pick; empty for none
        std::vector<String> LeftKeeping, LeftAlone;
    };
    const std::vector<TPickRoute> Picks = {TPickRoute::DownAndEnter, TPickRoute::Click};
    const std::vector<TPickRoute> AllRoutes = {TPickRoute::DownAndEnter, TPickRoute::Click, TPickRoute::Tick};
    const std::vector<String> FilteredOnX = {u"22", u"23", u"24", u"25"};
    // A quoted entry has one case for the plain list and one for the check list because the stored
    // condition differs: picked, "24" loses its quotes, ticked, it keeps them. Both leave the same
    // row.
    const TCase Cases[] = {
        {TListSource::OwnLines, TKind::Value, u"23", AllRoutes, u"23", {u"23"}, {u"23"}},
        {TListSource::OwnLines, TKind::Quoted, u"\"24\"", Picks, u"24", {u"24"}, {u"24"}},
        {TListSource::OwnLines, TKind::Quoted, u"\"24\"", {TPickRoute::Tick}, u"\"24\"", {u"24"}, {u"24"}},
        {TListSource::OwnLines, TKind::Clear, u"(All)", Picks, u"", FilteredOnX, Every},
        {TListSource::OwnLines, TKind::Named, u"Over 23", AllRoutes, u">23", {u"24", u"25"}, {u"24", u"25"}},
        {TListSource::Cells, TKind::Value, u"23", AllRoutes, u"23", {u"23"}, {u"23"}},
        {TListSource::Cells, TKind::Clear, u"(All)", Picks, u"", FilteredOnX, Every},
        {TListSource::Cells, TKind::CheckAll, u"(Every)", {TPickRoute::Tick}, u"", FilteredOnX, Every},
        {TListSource::Program, TKind::Value, u"23", AllRoutes, u"23", {u"23"}, {u"23"}},
        {TListSource::Program, TKind::Quoted, u"\"24\"", Picks, u"24", {u"24"}, {u"24"}},
        {TListSource::Program, TKind::Quoted, u"\"24\"", {TPickRoute::Tick}, u"\"24\"", {u"24"}, {u"24"}},
        {TListSource::Program, TKind::Clear, u"(All)", Picks, u"", FilteredOnX, Every},
        {TListSource::Program, TKind::Named, u"Over 23", AllRoutes, u">23", {u"24", u"25"}, {u"24", u"25"}},
    };
    // Both lists offer the same four entries; only the sign between shown text and condition
    // differs, "=" in a column's lines and a tab in a program's list.
    const String OwnLines = u"23\n\"24\"\n(All)\nOver 23=>23";
    auto ProgramList = [](TObject*, Integer, TStrings* List) {
        for (const char16_t* Entry : {u"23", u"\"24\"", u"(All)", u"Over 23\t>23"}) List->Add(Entry);
    };

    TZirOvararIzaz* Plain = Create<TZirOvararIzaz>(Form);
    Plain->SetParent(Form);
    Integer Announced = 0, PlainAnnounced = 0;
    Grid->OnBeforeFilter = [&](TObject*) { ++Announced; };
    Plain->OnBeforeFilter = [&](TObject*) { ++PlainAnnounced; };

    for (const TCase& Case : Cases)
        for (const TPickRoute Route : Case.Routes)
            for (const bool Keeping : {true, false}) {
                SCOPED_TRACE(std::string(SourceName(Case.Source)) + ", " + RouteName(Route) + ", " +
                             Utf8(String(Case.Entry)) + (Keeping ? ", other columns kept" : ", alone"));
                const bool CheckList = Route == TPickRoute::Tick;
                Prepare(Case.Source, CheckList, true);
                // Comes after Prepare, which gives the column grid nearly the whole form; the two
                // grids must not overlap, since entries are also clicked.
                Grid->SetBounds(0, 0, 480, 180);
                Plain->SetBounds(0, 190, 480, 180);
                Plain->SetColCount(3);
                Plain->SetRowCount(6);
                for (TZirOvararIzaz* G : {static_cast<TZirOvararIzaz*>(Grid), Plain}) {
                    for (Integer r = 1; r < 6; ++r) {
                        G->SetCells(1, r, IntToStr(20 + r));
                        // Only row 1 holds y, so the condition x on column 2 hides 21 and leaves
                        // 22 to 25.
                        G->SetCells(2, r, r == 1 ? u"y" : u"x");
                    }
                    // Named differently from the "(All)" in the lists, so that the check-all entry
                    // and the clear entry cannot be taken for each other.
                    G->SetFilterDropDownCheckUnCheckAll(u"(Every)");
                    G->SetFilterDropDownMultiCol(Keeping);
                    G->SetFilterDropDownCheck(CheckList);
                    G->SetAutoFilterUpdate(true);
                    G->Filter()->ColumnFilter(2)->SetCondition(u"x");
                    G->SetFilterActive(true);
                }
                if (Case.Source == TListSource::OwnLines) Grid->Columns()->Items(1)->Filter()->SetText(OwnLines);
                if (Case.Source == TListSource::Program) Grid->OnGetColumnFilter = ProgramList;
                // A string grid has no column lines, so for that source it gets the same entries
                // through its handler.
                if (Case.Source != TListSource::Cells) Plain->OnGetColumnFilter = ProgramList;
                Plain->SetFilterDropDownAuto(Case.Source == TListSource::Cells);
                Pump();
                // Both grids must start from the same filtered rows, or the comparison after the
                // picks would mean nothing.
                ASSERT_EQ(Shown(), FilteredOnX);
                ASSERT_EQ(Shown(Plain), FilteredOnX);
                // Set to zero only now, so that filters announced while the grids were set up are
                // not counted.
                Announced = PlainAnnounced = 0;

                Pick(Case.Entry, Route);
                Pick(Case.Entry, Route, Plain);

                const std::vector<String>& Left = Keeping ? Case.LeftKeeping : Case.LeftAlone;
                EXPECT_EQ(Shown(), Left);
                EXPECT_EQ(Shown(Plain), Left);
                const String Condition = Case.Condition;
                for (TZirOvararIzaz* G : {static_cast<TZirOvararIzaz*>(Grid), Plain}) {
                    SCOPED_TRACE(G == Plain ? "the string grid" : "the column grid");
                    EXPECT_EQ(G->Filter()->HasFilter(1), !Condition.empty());
                    if (!Condition.empty()) {
                        EXPECT_EQ(G->Filter()->ColumnFilter(1)->Condition(), Condition);
                    }
                    // The condition on column 2 survives the pick exactly when
                    // FilterDropDownMultiCol is on.
                    EXPECT_EQ(G->Filter()->HasFilter(2), Keeping);
                    EXPECT_EQ(G->FilterCol(), -1);
                }
                // Ticks that leave no condition at all announce nothing.
                const bool NothingLeft = !Keeping && Condition.empty();
                // Ticking "(Every)" with the other columns dropped announces nothing, while with x
                // kept on column 2 it announces one filter. Picking "(All)" from the plain list
                // announces one even when no condition is left.
                EXPECT_EQ(Announced, CheckList && NothingLeft ? 0 : 1);
                EXPECT_EQ(Announced, PlainAnnounced);

                for (TZirOvararIzaz* G : {static_cast<TZirOvararIzaz*>(Grid), Plain}) {
                    // The next round writes cells by row number, so all rows must be back in view
                    // on both grids before it starts.
                    G->SetFilterActive(false);
                    G->Filter()->Clear();
                    G->OnGetColumnFilter = nullptr;
                    G->SetFilterDropDownAuto(false);
                    G->SetFilterDropDownCheck(false);
                    G->SetFilterDropDownMultiCol(true);
                    G->SetFilterDropDownCheckUnCheckAll(u"");
                }
                Grid->Columns()->Items(1)->Filter()->Clear();
            }
}

// The check-all entry "(All)" heads the check list whatever filled it (the
// cells' values, the column's own lines, the program's list), on the
// column grid and on a plain string grid: ticked, it ticks every entry and
// leaves the column unfiltered; unticked, it unticks them; unticking one
// entry after it unticks "(All)" and filters on the entries left ticked;
// one entry ticked filters exactly its rows. Each action is made with keys
// in one opening of the list.
TEST_F(ColumnGridFilterPickTest, TheCheckAllEntryActsAsItSaysWhateverFilledTheList) {
    // The order must match ActionNames, which is indexed by the enumerator's number.
    enum class TAction { TickAll, UntickAll, UntickOneAfterAll, TickOne };
    struct TCase {
        bool OnColumnGrid;
        TListSource Source;
        TAction Action;
        std::vector<bool> Ticks; // of the entries as listed, "(All)" first
        std::vector<String> Left;
    };
    // The cells' values list "(All)", 21 .. 25; the other lists "(All)",
    // 22 and "Over 23" (>23). The single entry acted on is the second.
    const std::vector<String> OverAndAfter = {u"24", u"25"};
    std::vector<TCase> Cases;
    for (const bool OnColumnGrid : {true, false})
        for (const TListSource Source : {TListSource::Cells, TListSource::OwnLines, TListSource::Program}) {
            // Only the column grid has lines of its own, which leaves five pairs of grid and
            // source and, with four actions each, 20 cases.
            if (!OnColumnGrid && Source == TListSource::OwnLines) continue;
            const bool Values = Source == TListSource::Cells;
            // The cell list has "(All)" and five values, the other two lists have "(All)" and two
            // entries.
            const size_t N = Values ? 6 : 3;
            std::vector<bool> AllButOne(N, true);
            // Index 0 is "(All)" and index 1 the entry unticked after it; both lose their tick.
            AllButOne[0] = AllButOne[1] = false;
            std::vector<bool> OnlyOne(N, false);
            OnlyOne[1] = true;
            // All ticked means no filter, not the sum of the entries: 22 and ">23" together would
            // lose 21 and 23, yet every row is expected.
            Cases.push_back({OnColumnGrid, Source, TAction::TickAll, std::vector<bool>(N, true), Every});
            Cases.push_back({OnColumnGrid, Source, TAction::UntickAll, std::vector<bool>(N, false), Every});
            // Without 21 the cell list leaves 22 to 25; without 22 the other lists keep only
            // ">23", which leaves 24 and 25.
            Cases.push_back({OnColumnGrid, Source, TAction::UntickOneAfterAll, AllButOne,
                             Values ? std::vector<String>{u"22", u"23", u"24", u"25"} : OverAndAfter});
            Cases.push_back({OnColumnGrid, Source, TAction::TickOne, OnlyOne,
                             {Values ? String(u"21") : String(u"22")}});
        }
    const char* ActionNames[] = {"tick (All)", "tick and untick (All)", "untick one after (All)", "tick one"};

    TZirOvararIzaz* Plain = Create<TZirOvararIzaz>(Form);
    Plain->SetParent(Form);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.OnColumnGrid ? "the column grid, " : "the string grid, ") +
                     SourceName(Case.Source) + ", " + ActionNames[int(Case.Action)]);
        // Runs for the string grid's cases as well, because it also shows the form; that grid then
        // gets its own size, cells and options below.
        Prepare(Case.Source, true, true);
        TZirOvararIzaz* G = Grid;
        if (!Case.OnColumnGrid) {
            G = Plain;
            Grid->SetBounds(0, 0, 480, 180);
            Plain->SetBounds(0, 190, 480, 180);
            Plain->SetColCount(3);
            Plain->SetRowCount(6);
            for (Integer r = 1; r < 6; ++r) Plain->SetCells(1, r, IntToStr(20 + r));
            Plain->SetFilterDropDownCheck(true);
            Plain->SetAutoFilterUpdate(true);
        }
        G->SetFilterDropDownCheckUnCheckAll(u"(All)");
        G->SetFilterDropDownAuto(Case.Source == TListSource::Cells);
        if (Case.Source == TListSource::OwnLines) Grid->Columns()->Items(1)->Filter()->SetText(u"(All)\n22\nOver 23=>23");
        // Removes the handler Prepare may have set on the column grid; the three-entry list then
        // goes to the grid under test only.
        Grid->OnGetColumnFilter = nullptr;
        if (Case.Source == TListSource::Program)
            G->OnGetColumnFilter = [](TObject*, Integer, TStrings* List) {
                for (const char16_t* Entry : {u"(All)", u"22", u"Over 23\t>23"}) List->Add(Entry);
            };
        Pump();

        TCustomListBox* List = OpenList(G);
        ASSERT_EQ(List->Count(), Integer(Case.Ticks.size()));
        // Puts the keys on "(All)"; every action starts from there with nothing ticked.
        Input().TypeKey(VK_HOME);
        switch (Case.Action) {
        case TAction::TickAll: Input().TypeKey(VK_SPACE); break;
        case TAction::UntickAll:
            Input().TypeKey(VK_SPACE);
            Input().TypeKey(VK_SPACE);
            break;
        case TAction::UntickOneAfterAll:
            // The first Space ticks everything, Down moves to the first real entry and the second
            // Space unticks it, which must untick "(All)" too.
            Input().TypeKey(VK_SPACE);
            Input().TypeKey(VK_DOWN);
            Input().TypeKey(VK_SPACE);
            break;
        case TAction::TickOne:
            Input().TypeKey(VK_DOWN);
            Input().TypeKey(VK_SPACE);
            break;
        }
        Pump();
        std::vector<bool> Ticks;
        // The ticks are read while the list is still open, because the action and its result
        // belong to one opening; the rows are checked after Escape.
        for (Integer i = 0; i < List->Count(); ++i) Ticks.push_back(G->FilterDropCheckList()->Checked(i));
        EXPECT_EQ(Ticks, Case.Ticks);
        Input().TypeKey(VK_ESCAPE);
        Pump();
        EXPECT_EQ(Shown(G), Case.Left);
        // A row list other than Every stands for "a filter is expected". With all or none ticked,
        // the condition must be gone and the filter must be inactive as well.
        EXPECT_EQ(G->Filter()->HasFilter(1), Case.Left != Every);
        EXPECT_EQ(G->FilterActive(), Case.Left != Every);

        // Both grids are reset whichever was tested, since Prepare changes the column grid in each
        // round.
        for (TZirOvararIzaz* Each : {static_cast<TZirOvararIzaz*>(Grid), Plain}) {
            Each->SetFilterActive(false);
            Each->Filter()->Clear();
            Each->OnGetColumnFilter = nullptr;
            Each->SetFilterDropDownAuto(false);
            Each->SetFilterDropDownCheck(false);
            Each->SetFilterDropDownCheckUnCheckAll(u"");
        }
        Grid->Columns()->Items(1)->Filter()->Clear();
    }
}
