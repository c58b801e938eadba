// Column stretching, the user's sizing of a column or row, the footer row's
// calculation and the drop-arrow colour.

#include "CoreTestSupport.h"
#include "gridbase/KelCheckBox.h"
#include "rtl/Convert.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

// A grid that opens the sizing record and the mouse to the tests, and
// whose drop arrows the test may supply.
class TStretchGrid : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TTestCore::MouseDown;
    using TTestCore::MouseUp;
    // Direction serves as the index into Arrows. Outside the filled range the answer is nullptr,
    // so a test that leaves Arrows empty runs with no drop arrows at all.
    TWinControl* DropArrow(Integer Direction) override {
        return Direction >= 0 && Direction < Integer(Arrows.size()) ? Arrows[size_t(Direction)] : nullptr;
    }
    // Plain pointers in the order up, down, left, right, as the colour test fills them; this class
    // deletes none of them.
    std::vector<TWinControl*> Arrows;
};

// Gives each test its own TStretchGrid G next to the base fixture's grid. Tests that run through a
// table of cases share this one grid across the cases, so they call ResetSevenColumns, or set the
// columns up again, before each case.
class StretchTest : public CoreTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since G is created with the base fixture's Form and parented
        // to it.
        CoreTest::SetUp();
        G = Create<TStretchGrid>(Form);
        G->SetParent(Form);
    }
    // The widths in displayed order. Hidden and grouped columns are left out, so the list gets
    // shorter when a column goes: seven columns with one hidden give six entries.
    std::vector<Integer> Widths() const {
        std::vector<Integer> W;
        for (Integer c = 0; c < G->ColCount(); ++c) W.push_back(G->ColWidths(c));
        return W;
    }
    // Ungrouped, unstretched, every column shown: 7 columns headed H0..H6,
    // 4 data rows, column c 40 + 3c wide.
    void ResetSevenColumns() {
        // Grouping is undone first, so that the column edits below work on plain columns. A
        // negative GroupColumn means the grid is not grouped.
        if (G->GroupColumn() >= 0) G->UnGroup();
        // Stretching goes off before any width is set: while it is on, each SetColWidths stretches
        // again and the stretched column would not keep the plain width given to it here.
        G->ColumnSize()->StoreStretch(false);
        G->UnHideColumnsAll();
        G->SetColCount(7);
        G->SetRowCount(5);
        G->SortSettings()->SetAutoSortForGrouping(false);
        // The widths come out as 40, 43, 46, 49, 52, 55 and 58, all different and none equal to
        // the default of 64, so a wrong width in a failure shows which column it was taken from.
        for (Integer c = 0; c < 7; ++c) {
            // Row 0 holds the header by which the tests know a column again after it has moved.
            // Rows 1 to 4 hold v1, v0, v1, v0, so every column has repeated values to group on.
            for (Integer r = 0; r < 5; ++r)
                G->SetGridCells(c, r, r == 0 ? u"H" + IntToStr(c) : u"v" + IntToStr(r % 2));
            G->SetColWidths(c, 40 + 3 * c);
        }
    }
    TStretchGrid* G = nullptr;
};

// Calls ApplyColumnStretch with a width of its own choosing, so the results do not depend on a
// window's client width. Each case sets all widths, stretches once and compares the whole list.
TEST_F(StretchTest, StretchSharesOrFillsTheWidth) {
    struct TCase {
        const char* Label;
        std::vector<Integer> Before;
        bool All;
        // StretchCol -1 stands for the last column. Width is the total that all columns together
        // should fill, the fixed one included.
        Integer StretchCol, Width;
        std::vector<Integer> After;
    };
    // With 400 to fill and a fixed column of 64, 336 is left and three columns get 112 each; with
    // 401 the odd pixel goes to the first of them. Stretching one column of {64, 100, 100, 100} to
    // 500 gives it 500 - 264 = 236. At 250 or 264 nothing is left for it, and it takes the default
    // width 64 instead of a zero or negative one.
    const TCase Cases[] = {
        {"all, no remainder", {64, 80, 80, 80}, true, -1, 400, {64, 112, 112, 112}},
        {"all, remainder to the first", {64, 80, 80, 80}, true, -1, 401, {64, 113, 112, 112}},
        {"last column", {64, 100, 100, 100}, false, -1, 500, {64, 100, 100, 236}},
        {"too narrow: default width", {64, 100, 100, 100}, false, -1, 250, {64, 100, 100, 64}},
        {"no width left: default width", {64, 100, 100, 100}, false, -1, 264, {64, 100, 100, 64}},
        {"a chosen column", {64, 100, 100, 100}, false, 1, 500, {64, 236, 100, 100}},
        {"one column", {70}, false, -1, 333, {333}},
        {"a column beyond the grid is ignored", {64, 100}, false, 2, 500, {64, 100}},
    };
    for (const TCase& Case : Cases) {
        G->ColumnSize()->StoreStretch(false);
        // The fixed column is dropped before the count changes and set again only where another
        // column stands beside it, because the one-column case has no room for one.
        G->SetFixedCols(0);
        G->SetColCount(Integer(Case.Before.size()));
        if (Case.Before.size() > 1) G->SetFixedCols(1);
        for (Integer c = 0; c < G->ColCount(); ++c) G->SetColWidths(c, Case.Before[size_t(c)]);
        G->ColumnSize()->StoreStretch(true);
        G->ColumnSize()->StoreStretchAll(Case.All);
        G->ApplyColumnStretch(Case.StretchCol, Case.Width);
        EXPECT_EQ(Widths(), Case.After) << Case.Label;
    }

    // Without Stretch, or with the column's sizing refused, nothing changes.
    G->SetColCount(4);
    G->SetFixedCols(1);
    for (Integer c = 0; c < 4; ++c) G->SetColWidths(c, c == 0 ? 64 : 100);
    G->ColumnSize()->StoreStretchAll(false);
    G->ColumnSize()->StoreStretch(false);
    G->ApplyColumnStretch(-1, 500);
    EXPECT_EQ(G->ColWidths(3), 100);
    G->ColumnSize()->StoreStretch(true);
    // Collects the columns the event is asked about. The call passes -1, but the handler must see
    // the real target, column 3, and exactly once. Refusing leaves the width at 100 instead of
    // 236.
    std::vector<Integer> Asked;
    G->OnColumnSize = [&](TObject*, Integer ACol, bool& Allow) {
        Asked.push_back(ACol);
        Allow = false;
    };
    G->ApplyColumnStretch(-1, 500);
    EXPECT_EQ(G->ColWidths(3), 100);
    EXPECT_EQ(Asked, std::vector<Integer>{3});
}

// Twelve columns can't fit into 100 pixels, so there is never a rest to hand out. What the last
// column then gets depends on whether the grid is scrolled.
TEST_F(StretchTest, ScrolledGridKeepsTheStretchColumnWhenTooNarrow) {
    Show();
    G->SetColCount(12);
    // 90 differs from the default width, so the two outcomes can be told apart: replaced by the
    // default while the grid stands at its left end, kept once it is scrolled.
    G->SetColWidths(11, 90);
    G->ColumnSize()->StoreStretch(true);
    G->ApplyColumnStretch(-1, 100);
    EXPECT_EQ(G->ColWidths(11), G->DefaultColWidth());
    G->SetLeftCol(3);
    // Fatal on purpose: if the grid had not really scrolled, the last check would be about the
    // unscrolled case again.
    ASSERT_EQ(G->LeftCol(), 3);
    G->SetColWidths(11, 90);
    G->ApplyColumnStretch(-1, 100);
    EXPECT_EQ(G->ColWidths(11), 90) << "a scrolled grid keeps the width";
}

// Goes through the setters that stretch by themselves on a shown grid. The steps build on each
// other: each expected width counts on the widths the steps before it left behind.
TEST_F(StretchTest, SettingsAndWidthChangesStretchAgain) {
    Show();
    G->SetColCount(4);
    G->SetColWidths(1, 50);
    const Integer Client = G->ClientWidth();
    // Room enough for the fixed column and the 100 pixels of set widths used below. With less, the
    // last column would take the default width and the sums would not hold.
    ASSERT_GT(Client, 200);

    // One call that switches on both Stretch and StretchAll and stretches at once, as the next
    // three checks show.
    G->StretchColumns();
    EXPECT_TRUE(G->ColumnSize()->Stretch());
    EXPECT_TRUE(G->ColumnSize()->StretchAll());
    const Integer Rest = Client - G->ColWidths(0);
    // The remainder is handed out one pixel at a time from the left. A rest of 338 over three
    // columns gives 113, 113, 112; a rest of 337 gives 113, 112, 112.
    EXPECT_EQ(Widths(), (std::vector<Integer>{G->ColWidths(0), Rest / 3 + (Rest % 3 > 0), Rest / 3 + (Rest % 3 > 1), Rest / 3}));

    // From here only the last column is stretched. Columns 1 and 2 are set to 40 each, which is
    // the 80 taken off the client width below.
    G->ColumnSize()->SetStretchAll(false);
    G->SetColWidths(1, 40);
    G->SetColWidths(2, 40);
    EXPECT_EQ(G->ColWidths(3), Client - G->ColWidths(0) - 80) << "a width change stretches the last column again";
    // With Stretch off, widening column 2 to 60 leaves column 3 as it was, so the expected value
    // still subtracts the old 80.
    G->ColumnSize()->SetStretch(false);
    G->SetColWidths(2, 60);
    EXPECT_EQ(G->ColWidths(3), Client - G->ColWidths(0) - 80);
    G->StretchRightColumn();
    EXPECT_EQ(G->ColWidths(3), Client - G->ColWidths(0) - 80) << "only with Stretch on";
    // Switching Stretch on stretches at once, with no further call, and now counts column 2's 60:
    // 40 + 60 = 100.
    G->ColumnSize()->SetStretch(true);
    EXPECT_EQ(G->ColWidths(3), Client - G->ColWidths(0) - 100);
    // Column 2 becomes the last one and gives up its own 60 to fill the rest; only the fixed
    // column and column 1's 40 are subtracted.
    G->SetColCount(3);
    EXPECT_EQ(G->ColWidths(2), Client - G->ColWidths(0) - 40) << "a new column count stretches";
}

// A stretched grid stays stretched over the column it stretches through
// every column edit: the stretch column (told by its header) fills the
// client width after the edit and every other column keeps its own width,
// a new column the default. A stretch column that is hidden or gone leaves
// the last displayed column stretched.
TEST_F(StretchTest, AColumnEditLeavesTheStretchColumnItselfStretched) {
    // Each edit starts from the seven reset columns with column 4 (H4) stretched. The edits only
    // change the grid; the loop below works out from the headers which column should be stretched
    // afterwards, so a new edit needs no expected widths.
    const struct {
        const char* Name;
        std::function<void(TStretchGrid*)> Edit;
    } Edits[] = {
        {"a column in before", [](TStretchGrid* S) { S->InsertCols(2, 1); }},
        {"columns in after", [](TStretchGrid* S) { S->InsertCols(6, 2); }},
        {"a column out before", [](TStretchGrid* S) { S->RemoveCols(1, 1); }},
        {"the stretch column out", [](TStretchGrid* S) { S->RemoveCols(4, 1); }},
        {"the count grown", [](TStretchGrid* S) { S->SetColCount(9); }},
        {"the count cut after", [](TStretchGrid* S) { S->SetColCount(6); }},
        {"the stretch column moved left", [](TStretchGrid* S) { S->MoveColumn(4, 1); }},
        {"a column moved over it", [](TStretchGrid* S) { S->MoveColumn(2, 6); }},
        {"the stretch column swapped", [](TStretchGrid* S) { S->SwapColumns(4, 6); }},
        {"two others swapped", [](TStretchGrid* S) { S->SwapColumns(1, 2); }},
        {"an arrangement at once",
         [](TStretchGrid* S) {
             // A failed ASSERT returns from this lambda only. The checks after the edit still run,
             // on the columns in their old order.
             ASSERT_TRUE(S->ArrangeColumnsAtOnce({0, 4, 6, 1, 5, 2, 3}));
         }},
        {"a column before hidden", [](TStretchGrid* S) { S->HideColumn(2); }},
        {"the stretch column hidden", [](TStretchGrid* S) { S->HideColumn(4); }},
        {"hidden and shown",
         [](TStretchGrid* S) {
             // One column on each side of the stretch column goes, and both come back in one call.
             S->HideColumn(1);
             S->HideColumn(5);
             S->UnHideColumnsAll();
         }},
        {"grouped on a column before", [](TStretchGrid* S) { S->Group(2); }},
        {"grouped and ungrouped",
         [](TStretchGrid* S) {
             S->Group(2);
             S->UnGroup();
         }},
    };
    Show();
    // Wide enough for a rest in every case: the six other columns take 291 pixels, and two new
    // ones of 64 add 128.
    G->SetBounds(0, 0, 700, 200);
    // GridCells takes real column indexes, so the displayed one is translated first. Without that
    // the headers would be off as soon as a column is hidden.
    const auto Header = [&](Integer d) { return G->GridCells(G->RealColIndex(d), 0); };
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        ResetSevenColumns();
        // Each column's own width under its header, noted before stretching begins. It hides the
        // fixture's Widths() inside this loop.
        std::map<String, Integer> Widths;
        for (Integer c = 0; c < 7; ++c)
            Widths[Header(c)] = 40 + 3 * c;
        // The column is named before Stretch goes on, because SetStretch(true) stretches at once
        // and would otherwise pick whichever column was named before.
        G->ColumnSize()->SetStretchColumn(4);
        G->ColumnSize()->SetStretch(true);
        // The other six columns take 6 * 40 + 3 * 17 = 291 pixels. Fatal, because the edit below
        // proves nothing unless H4 was stretched to begin with.
        ASSERT_EQ(G->ColWidths(4), G->ClientWidth() - (40 * 6 + 3 * (0 + 1 + 2 + 3 + 5 + 6)));

        Edit.Edit(G);

        // The last displayed column is the answer unless H4 is still displayed, wherever it has
        // moved to. This covers H4 being hidden or removed.
        Integer Stretched = G->ColCount() - 1;
        for (Integer d = 0; d < G->ColCount(); ++d)
            if (Header(d) == u"H4") Stretched = d;
        Integer Others = 0;
        for (Integer d = 0; d < G->ColCount(); ++d) {
            if (d == Stretched) continue;
            Others += G->ColWidths(d);
            const auto Own = Widths.find(Header(d));
            // A header missing from the map belongs to a column that came in with the edit, and it
            // must have the default width. A known column must have its own width, even if it was
            // stretched for a moment during the edit.
            EXPECT_EQ(G->ColWidths(d), Own == Widths.end() ? G->DefaultColWidth() : Own->second)
                << "displayed column " << d << " (" << Utf8(Header(d)) << ")";
        }
        EXPECT_EQ(G->ColWidths(Stretched), G->ClientWidth() - Others)
            << "the stretched column " << Stretched << " (" << Utf8(Header(Stretched)) << ")";
    }
}

// While the stretch column is hidden or grouped away (or, stretching the
// last column, the last column is), the last displayed column stands in and
// is stretched; once it stands in no more it has its own width back and the
// stretch column fills the rest again. So does any column stretched before
// another one is. Every route that hides and shows columns, every width
// after each step: Rest is the stretched column.
TEST_F(StretchTest, AStandInGivesTheStretchBackWithItsOwnWidth) {
    // A marker in the expected lists, not a width. It is replaced by the real number once the
    // client width after the step is known.
    constexpr Integer Rest = -1;
    using TWidths = std::vector<Integer>;
    struct TStep {
        std::function<void(TStretchGrid*)> Edit;
        TWidths Expected;
    };
    // Steps name columns by the index the called method takes, and SetColCount counts displayed
    // columns. In the route that puts a column in, H6 is hidden when the count is set to 7, so an
    // eighth column comes in at 64 and is stretched. H6 then comes back with its own 58 before it,
    // and at a count of 9 the first new column shows 64 again.
    const struct {
        const char* Name;
        // The column named before the first step; -1 stretches the last column, whichever that is
        // at the time.
        Integer StretchColumn;
        // The steps of a route run one after the other on the same grid. Hiding column 4 makes H6
        // stand in with the client width less 40 + 43 + 46 + 49 + 55 = 233; showing column 4 again
        // must give H6 its 58 back.
        std::vector<TStep> Steps;
    } Routes[] = {
        {"one column hidden and shown",
         4,
         {{[](TStretchGrid* S) { S->HideColumn(4); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumn(4); }, {40, 43, 46, 49, Rest, 55, 58}}}},
        {"a range hidden and shown",
         4,
         {{[](TStretchGrid* S) { S->HideColumns(3, 4); }, {40, 43, 46, 55, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumns(3, 4); }, {40, 43, 46, 49, Rest, 55, 58}}}},
        {"the stand-in changing as the columns after come back",
         4,
         {{[](TStretchGrid* S) { S->HideColumns(4, 6); }, {40, 43, 46, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumn(6); }, {40, 43, 46, 49, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumn(5); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumn(4); }, {40, 43, 46, 49, Rest, 55, 58}}}},
        {"the stand-in hidden in its turn, all shown at once",
         4,
         {{[](TStretchGrid* S) { S->HideColumn(4); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->HideColumn(6); }, {40, 43, 46, 49, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumnsAll(); }, {40, 43, 46, 49, Rest, 55, 58}}}},
        {"grouped and ungrouped",
         4,
         {{[](TStretchGrid* S) { S->Group(4); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->UnGroup(); }, {40, 43, 46, 49, Rest, 55, 58}}}},
        {"hidden, then grouped on another column and ungrouped",
         4,
         {{[](TStretchGrid* S) { S->HideColumn(4); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->Group(2); }, {40, 43, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->UnGroup(); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumn(4); }, {40, 43, 46, 49, Rest, 55, 58}}}},
        {"the stand-in moved away while it stands in",
         4,
         {{[](TStretchGrid* S) { S->HideColumn(4); }, {40, 43, 46, 49, 55, Rest}},
          {[](TStretchGrid* S) { S->MoveColumn(5, 1); }, {40, 58, 43, 46, 49, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumnsAll(); }, {40, 58, 43, 46, 49, Rest, 55}}}},
        {"a column put in after the stand-in",
         -1,
         {{[](TStretchGrid* S) { S->HideColumn(6); }, {40, 43, 46, 49, 52, Rest}},
          {[](TStretchGrid* S) { S->SetColCount(7); }, {40, 43, 46, 49, 52, 55, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumnsAll(); }, {40, 43, 46, 49, 52, 55, 58, Rest}},
          {[](TStretchGrid* S) { S->SetColCount(9); }, {40, 43, 46, 49, 52, 55, 58, 64, Rest}}}},
        {"another column named to stretch, and the last again",
         4,
         {{[](TStretchGrid* S) {
               // Naming column 1 takes the stretch from column 4 while both are displayed, so
               // column 4 must fall back to its own 52.
               S->ColumnSize()->SetStretchColumn(1);
               S->ColumnSize()->SetStretch(true);
           },
           {40, Rest, 46, 49, 52, 55, 58}},
          {[](TStretchGrid* S) {
               // Back to the last column: now column 1 must have its 43 again.
               S->ColumnSize()->SetStretchColumn(-1);
               S->ColumnSize()->SetStretch(true);
           },
           {40, 43, 46, 49, 52, 55, Rest}}}},
        {"the last column hidden and shown",
         -1,
         {{[](TStretchGrid* S) { S->HideColumn(6); }, {40, 43, 46, 49, 52, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumn(6); }, {40, 43, 46, 49, 52, 55, Rest}}}},
        {"the last columns hidden, shown all at once",
         -1,
         {{[](TStretchGrid* S) { S->HideColumns(5, 6); }, {40, 43, 46, 49, Rest}},
          {[](TStretchGrid* S) { S->UnHideColumnsAll(); }, {40, 43, 46, 49, 52, 55, Rest}}}},
        {"the last column grouped and ungrouped",
         -1,
         {{[](TStretchGrid* S) { S->Group(6); }, {40, 43, 46, 49, 52, Rest}},
          {[](TStretchGrid* S) { S->UnGroup(); }, {40, 43, 46, 49, 52, 55, Rest}}}},
    };
    Show();
    G->SetBounds(0, 0, 700, 200);
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        ResetSevenColumns();
        G->ColumnSize()->SetStretchColumn(Route.StretchColumn);
        G->ColumnSize()->SetStretch(true);
        for (size_t s = 0; s < Route.Steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s + 1));
            Route.Steps[s].Edit(G);
            // A copy, since the marker in it is overwritten. The client width is read after the
            // edit, because a scroll bar may have come or gone with it.
            TWidths Expected = Route.Steps[s].Expected;
            Integer Others = 0;
            // The sum is complete before the marker is replaced; in a single pass the widths to
            // the right of the marker would be missing from it.
            for (const Integer W : Expected)
                if (W != Rest) Others += W;
            for (Integer& W : Expected)
                if (W == Rest) W = G->ClientWidth() - Others;
            EXPECT_EQ(Widths(), Expected);
        }
    }
}

// The settings that name a displayed column (the stretch column, the hover
// buttons' and the floating footer's column, the preset find column)
// follow their column through column edits; one whose column is hidden or
// grouped away takes its default and names the column again once it is
// back, unless the program wrote the setting meanwhile: what the program
// wrote last holds, also when it wrote the default itself. Seeded chains
// of settings writes among hides, shows, inserts, removals, moves, swaps,
// count changes and grouping, against the settings kept plainly by their
// columns' headers; after each column edit the stretched column fills the
// rest and every other column has its own width.
TEST_F(StretchTest, ColumnSettingsHoldTheProgramsLastChoiceThroughColumnEdits) {
    // The order matters: the values index Names and Plain, and a step's random choice is turned
    // into one of them by subtraction. SettingCount stays last as the number of settings.
    enum TSetting { Stretch, Hover, Footer, Find, SettingCount };
    const char* const Names[] = {"stretch column", "hover column", "footer column", "find column"};
    // The setting as a column's header; "" for the stretch column's -1 (the
    // last column). The others' default 0 names the fixed column H0.
    struct TPlainSetting {
        // The settings are kept by header, because displayed indexes shift with every edit while a
        // header stays with its column. Remembered is filled only while Named is the default; a
        // write by the program empties it.
        String Named;
        String Remembered; // a hidden or grouped column named again once back
    };
    const auto Value = [&](TSetting S) -> Integer {
        switch (S) {
        case Stretch:
            return G->ColumnSize()->StretchColumn();
        case Hover:
            return G->HoverButtons()->Column();
        case Footer:
            return G->FloatingFooter()->Column();
        default:
            return G->FindCol;
        }
    };
    // Writes as a program would. For the stretch column Stretch is switched on again as well, so
    // that the widths follow the new choice before they are checked.
    const auto Write = [&](TSetting S, Integer V) {
        switch (S) {
        case Stretch:
            G->ColumnSize()->SetStretchColumn(V);
            G->ColumnSize()->SetStretch(true);
            break;
        case Hover:
            G->HoverButtons()->SetColumn(V);
            break;
        case Footer:
            G->FloatingFooter()->SetColumn(V);
            break;
        default:
            G->FindCol = V;
            break;
        }
    };
    const auto Header = [&](Integer d) { return G->GridCells(G->RealColIndex(d), 0); };
    // -1 means not displayed, which may be hidden, grouped or removed; Present below tells a
    // removed column from the other two.
    const auto DisplayedAt = [&](const String& H) {
        for (Integer d = 0; d < G->ColCount(); ++d)
            if (Header(d) == H) return d;
        // The cast keeps both returns of one type, which a lambda without a declared return type
        // requires.
        return Integer(-1);
    };
    Show();
    // The chains stay at a dozen columns or fewer, each other column 64 pixels wide at most, so
    // 900 pixels leave a rest for the stretched one.
    G->SetBounds(0, 0, 900, 500);
    // The environment can change the number of chains and the first seed. COLUMN_SETTINGS_FIRST=17
    // with COLUMN_SETTINGS_SEEDS=1 runs only the chain that failed as seed 17.
    unsigned First = 1, Seeds = 60;
    if (const char* S = std::getenv("COLUMN_SETTINGS_SEEDS")) Seeds = unsigned(std::atoi(S));
    if (const char* S = std::getenv("COLUMN_SETTINGS_FIRST")) First = unsigned(std::atoi(S));
    for (unsigned Seed = First; Seed < First + Seeds; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        // The standard fixes the numbers mt19937 gives but not how this distribution maps them, so
        // a seed may stand for another chain under another standard library.
        const auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        ResetSevenColumns();
        G->ColumnSize()->SetStretchColumn(-1);
        G->ColumnSize()->SetStretch(true);
        // Showing all columns in the reset may have named a column again from the last chain.
        // Writing the default is a program's choice, which drops whatever was remembered and
        // matches the fresh model below.
        for (TSetting S : {Hover, Footer, Find})
            Write(S, 0);
        // The stretch column's entry stays empty, which stands for its -1.
        std::vector<TPlainSetting> Plain(SettingCount);
        for (TSetting S : {Hover, Footer, Find})
            Plain[S].Named = u"H0";
        // Own widths by header. Entries stay when a column is hidden, grouped or removed, so one
        // that comes back is checked against the width it had before.
        std::map<String, Integer> Own;
        for (Integer c = 0; c < 7; ++c)
            Own[u"H" + IntToStr(c)] = 40 + 3 * c;
        // The header of the grouped column, empty while the grid is not grouped.
        String Grouped;
        Integer NewHeaders = 0;
        // Whether a column still exists at all. The grouped one is answered from Grouped without
        // searching the grid.
        const auto Present = [&](const String& H) {
            if (H == Grouped) return true;
            for (Integer c = 0; c < G->AllColCount(); ++c)
                if (G->GridCells(c, 0) == H) return true;
            return false;
        };
        std::string Log;
        for (Integer Step = 0; Step < 40; ++Step) {
            const Integer Shown = G->ColCount();
            // 0 to 8 are column edits, 9 to 13 writes of a setting: 9 to 12 take the four settings
            // in turn and 13 picks one at random. An edit that its conditions rule out changes
            // nothing, but the checks run all the same.
            const Integer Choice = Pick(0, 13);
            if (Choice >= 9) {
                const TSetting S =
                    TSetting(Choice - 9 < SettingCount ? Choice - 9 : Pick(0, SettingCount - 1));
                const bool Default = Pick(0, 2) == 0;
                // One write in three is the default itself, the case that is easily confused with
                // a setting that has merely fallen back. Otherwise a displayed column other than
                // H0 is named. At least three columns stay displayed, so the range is never empty.
                const Integer V = Default ? (S == Stretch ? -1 : 0) : Pick(1, Shown - 1);
                Log += std::string(" ") + Names[S] + "=" + std::to_string(V);
                Write(S, V);
                // The write replaces the remembered column too: whatever was hidden before must
                // not be named again later. Header(0) is H0 here, since no edit touches the first
                // column.
                Plain[S] = {V == -1 ? String() : Header(V), String()};
                // All four settings are checked after a write to one, so a write that disturbs
                // another setting shows at once.
                for (TSetting T = Stretch; T < SettingCount; T = TSetting(T + 1))
                    ASSERT_EQ(Value(T), Plain[T].Named.empty() ? -1 : DisplayedAt(Plain[T].Named))
                        << Names[T] << " after" << Log;
                // No column has moved, so the bookkeeping for edits below is skipped.
                continue;
            }
            // The hidden columns by real index, which is what UnHideColumn takes; a hidden column
            // has no displayed one.
            const auto Hidden = [&] {
                std::vector<Integer> Reals;
                for (Integer c = 0; c < G->AllColCount(); ++c)
                    if (G->IsHiddenColumn(c)) Reals.push_back(c);
                return Reals;
            }();
            switch (Choice) {
            case 0:
                // Never fewer than three displayed columns: H0 and two others, so that later picks
                // from 1 to Shown - 1 have something to choose from.
                if (Shown > 3) {
                    const Integer d = Pick(1, Shown - 1);
                    Log += " hide " + std::to_string(d);
                    G->HideColumn(G->RealColIndex(d));
                }
                break;
            case 1:
                if (!Hidden.empty()) {
                    const Integer c = Hidden[size_t(Pick(0, Integer(Hidden.size()) - 1))];
                    Log += " show " + std::to_string(c);
                    G->UnHideColumn(c);
                }
                break;
            case 2:
                Log += " show all";
                G->UnHideColumnsAll();
                break;
            case 3:
                if (G->AllColCount() < 11) {
                    // Shown itself is allowed and puts the new column after the last displayed
                    // one.
                    const Integer d = Pick(1, Shown);
                    Log += " insert " + std::to_string(d);
                    G->InsertCols(d, 1);
                }
                break;
            case 4:
                if (Shown > 3) {
                    const Integer d = Pick(1, Shown - 1);
                    Log += " remove " + std::to_string(d);
                    G->RemoveCols(d, 1);
                }
                break;
            case 5: {
                // The two may be equal, so moving a column onto itself is part of the chains.
                const Integer a = Pick(1, Shown - 1), b = Pick(1, Shown - 1);
                Log += " move " + std::to_string(a) + ">" + std::to_string(b);
                G->MoveColumn(a, b);
                break;
            }
            case 6: {
                const Integer a = Pick(1, Shown - 1), b = Pick(1, Shown - 1);
                Log += " swap " + std::to_string(a) + "," + std::to_string(b);
                G->SwapColumns(a, b);
                break;
            }
            case 7:
                // A coin decides on shrinking. Where it says no, or only three columns are
                // displayed, the count grows instead, up to the limit of eleven. The model does
                // not predict which columns a smaller count removes; it looks afterwards which
                // headers are left.
                if (Shown > 3 && Pick(0, 1) == 0) {
                    Log += " count-1";
                    G->SetColCount(Shown - 1);
                } else if (G->AllColCount() < 11) {
                    Log += " count+1";
                    G->SetColCount(Shown + 1);
                }
                break;
            default:
                if (!Grouped.empty()) {
                    Log += " ungroup";
                    G->UnGroup();
                    Grouped.clear();
                } else if (Shown > 3) {
                    const Integer d = Pick(1, Shown - 1);
                    Log += " group " + std::to_string(d);
                    // Taken before the grouping, because afterwards displayed index d belongs to
                    // another column.
                    Grouped = Header(d);
                    // Group names the real column.
                    G->Group(G->RealColIndex(d));
                }
                break;
            }
            // Columns that came in are headed N1, N2, ...
            for (Integer c = 0; c < G->AllColCount(); ++c)
                if (G->GridCells(c, 0).empty()) {
                    // An empty header marks a column that has just come in. It is named before the
                    // settings and widths are checked, since both are looked up by header, and the
                    // counter keeps the names of a chain distinct.
                    const String H = u"N" + IntToStr(++NewHeaders);
                    G->SetGridCells(c, 0, H);
                    Own[H] = G->DefaultColWidth();
                }
            for (TSetting S = Stretch; S < SettingCount; S = TSetting(S + 1)) {
                TPlainSetting& P = Plain[S];
                const String Default = S == Stretch ? String() : String(u"H0");
                // The rule in plain form. If the hover column names H3 and H3 is hidden, Named
                // becomes H0 and Remembered H3; if H3 was removed instead, nothing is remembered.
                if (P.Named != Default && DisplayedAt(P.Named) < 0) {
                    P.Remembered = Present(P.Named) ? P.Named : String();
                    P.Named = Default;
                } else if (P.Named == Default && !P.Remembered.empty()) {
                    // Once the remembered column is displayed it is named again. The memory is
                    // cleared after that, or when the column no longer exists; while it is only
                    // hidden or grouped it stays for a later step.
                    if (DisplayedAt(P.Remembered) >= 0) P.Named = P.Remembered;
                    if (DisplayedAt(P.Remembered) >= 0 || !Present(P.Remembered)) P.Remembered.clear();
                }
                ASSERT_EQ(Value(S), P.Named.empty() ? -1 : DisplayedAt(P.Named))
                    << Names[S] << " after" << Log;
            }
            // Taken from the model, not from the grid, so the width checks do not rest on the
            // value under test.
            const Integer Stretched =
                Plain[Stretch].Named.empty() ? G->ColCount() - 1 : DisplayedAt(Plain[Stretch].Named);
            Integer Others = 0;
            for (Integer d = 0; d < G->ColCount(); ++d) {
                if (d == Stretched) continue;
                Others += G->ColWidths(d);
                // Also catches a column that was stretched in an earlier step and did not get its
                // own width back.
                ASSERT_EQ(G->ColWidths(d), Own[Header(d)])
                    << "displayed column " << d << " (" << Utf8(Header(d)) << ") after" << Log;
            }
            ASSERT_EQ(G->ColWidths(Stretched), G->ClientWidth() - Others)
                << "the stretched column after" << Log;
        }
    }
}

// The case that shows it plainly, for each of the four settings: a
// setting names a column that is hidden, the program then names another
// column and then the default itself; showing the column again keeps the
// default.
TEST_F(StretchTest, AHiddenColumnIsNotNamedAgainAfterTheProgramChoseTheDefault) {
    // Each setting as a pair of functions, so that one sequence serves all four. Stretching itself
    // stays off here; only the named column is looked at.
    const struct {
        const char* Name;
        std::function<void(TStretchGrid*, Integer)> Write;
        std::function<Integer(TStretchGrid*)> Read;
        Integer Default;
    } Settings[] = {
        {"stretch column", [](TStretchGrid* S, Integer V) { S->ColumnSize()->SetStretchColumn(V); },
         [](TStretchGrid* S) { return S->ColumnSize()->StretchColumn(); }, -1},
        {"hover column", [](TStretchGrid* S, Integer V) { S->HoverButtons()->SetColumn(V); },
         [](TStretchGrid* S) { return S->HoverButtons()->Column(); }, 0},
        {"footer column", [](TStretchGrid* S, Integer V) { S->FloatingFooter()->SetColumn(V); },
         [](TStretchGrid* S) { return S->FloatingFooter()->Column(); }, 0},
        {"find column", [](TStretchGrid* S, Integer V) { S->FindCol = V; },
         [](TStretchGrid* S) { return Integer(S->FindCol); }, 0},
    };
    for (const auto& Setting : Settings) {
        SCOPED_TRACE(Setting.Name);
        ResetSevenColumns();
        // Column 1 is named and hidden, and the setting falls back to its default. The program
        // then writes 5 and the default again. By value that is the same as after hiding, yet
        // showing column 1 must not bring it back.
        Setting.Write(G, 1);
        G->HideColumn(1);
        EXPECT_EQ(Setting.Read(G), Setting.Default);
        Setting.Write(G, 5);
        Setting.Write(G, Setting.Default);
        G->UnHideColumnsAll();
        EXPECT_EQ(Setting.Read(G), Setting.Default) << "the program's last choice";
        // Without a write between, the column shown again is named again.
        Setting.Write(G, 2);
        // H2 is hidden and another column is moved in front while it is away, so its old index is
        // no guide. The check therefore asks for the header of the named column.
        G->HideColumn(2);
        G->MoveColumn(3, 1);
        G->UnHideColumnsAll();
        EXPECT_EQ(G->GridCells(G->RealColIndex(Setting.Read(G)), 0), u"H2");
        // Grouped away the same way.
        Setting.Write(G, 4);
        G->Group(4);
        // The default is written while the setting already stands at it. Even this write without a
        // visible change must keep column 4 from being named again.
        Setting.Write(G, Setting.Default);
        G->UnGroup();
        EXPECT_EQ(Setting.Read(G), Setting.Default) << "after grouping";
    }
}

// A vertical scroll bar that comes or goes with the rows narrows or widens
// the client area: after every edit the stretched column fills the rest of
// it, whatever edit brought the bar.
TEST_F(StretchTest, TheStretchedColumnFillsTheClientWidthWhenTheScrollBarComesOrGoes) {
    // At 22 pixels a row the 200 pixels of height hold about nine rows. Five rows fit, six more
    // make 242 pixels and bring the bar; the edits that go back or hide rows take it away again.
    const struct {
        const char* Name;
        std::function<void(TStretchGrid*)> Edit;
    } Edits[] = {
        {"grouped and ungrouped",
         [](TStretchGrid* S) {
             S->Group(3);
             S->UnGroup();
         }},
        {"grouped, then a column in",
         [](TStretchGrid* S) {
             S->Group(3);
             S->InsertCols(2, 1);
         }},
        {"rows in", [](TStretchGrid* S) { S->InsertRows(1, 6); }},
        {"rows in and out",
         [](TStretchGrid* S) {
             S->InsertRows(1, 6);
             S->RemoveRows(1, 6);
         }},
        {"the row count grown", [](TStretchGrid* S) { S->SetRowCount(20); }},
        {"grown and cut",
         [](TStretchGrid* S) {
             S->SetRowCount(20);
             S->SetRowCount(3);
         }},
        {"rows hidden and shown",
         [](TStretchGrid* S) {
             // Eight rows take 176 pixels, close to the limit; hiding five and showing them all
             // again runs the same way through hidden rows.
             S->SetRowCount(8);
             S->HideRows(1, 5);
             S->UnHideRowsAll();
         }},
    };
    Show();
    G->SetBounds(0, 0, 900, 200);
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        ResetSevenColumns();
        G->ColumnSize()->SetStretchColumn(1);
        G->ColumnSize()->SetStretch(true);
        Edit.Edit(G);
        // Both the stretch column and the client width are read after the edit, since an edit may
        // change either one.
        Integer Others = 0;
        for (Integer d = 0; d < G->ColCount(); ++d)
            if (d != G->ColumnSize()->StretchColumn()) Others += G->ColWidths(d);
        EXPECT_EQ(G->ColWidths(G->ColumnSize()->StretchColumn()), G->ClientWidth() - Others);
    }
}

// Seeded chains of column and row edits, grouped and not, on a grid whose
// rows about fill it: a column coming in or widening may bring the
// horizontal bar, which may bring the vertical one, and either may go again
// under the stretch's own widths. After every step the stretched column
// fills exactly the client width the bars leave.
TEST_F(StretchTest, TheStretchedColumnFillsTheClientWidthAfterEveryColumnAndRowEdit) {
    Show();
    G->SetBounds(0, 0, 900, 200);
    unsigned First = 1, Seeds = 40;
    // As with the settings chains, STRETCH_FILL_FIRST together with STRETCH_FILL_SEEDS=1 repeats a
    // single failed seed.
    if (const char* S = std::getenv("STRETCH_FILL_SEEDS")) Seeds = unsigned(std::atoi(S));
    if (const char* S = std::getenv("STRETCH_FILL_FIRST")) First = unsigned(std::atoi(S));
    for (unsigned Seed = First; Seed < First + Seeds; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Lo, Integer Hi) {
            // The distribution requires Lo to be no greater than Hi. A range of one value, or
            // none, gives Lo without drawing a number.
            return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        ResetSevenColumns();
        // Half of the chains stretch the last column, which changes with the edits, and half a
        // named one.
        G->ColumnSize()->SetStretchColumn(Pick(0, 1) ? -1 : 1);
        G->ColumnSize()->SetStretch(true);
        std::string Log;
        for (Integer Step = 0; Step < 30; ++Step) {
            const Integer Shown = G->ColCount();
            const bool Grouped = G->GroupColumn() >= 0;
            switch (Pick(0, 9)) {
            case 0:
                if (G->AllColCount() < 11) {
                    const Integer d = Pick(1, Shown);
                    Log += " insert " + std::to_string(d);
                    G->InsertCols(d, 1);
                }
                break;
            case 1:
                if (Shown > 3) {
                    // Starts at 2 so that column 1, the one that may be named, is left alone as
                    // long as no insertion has pushed it to the right. Hiding and grouping below
                    // do the same.
                    const Integer d = Pick(2, Shown - 1);
                    Log += " remove " + std::to_string(d);
                    G->RemoveCols(d, 1);
                }
                break;
            case 2:
                if (Shown > 3) {
                    const Integer d = Pick(2, Shown - 1);
                    Log += " hide " + std::to_string(d);
                    G->HideColumn(G->RealColIndex(d));
                }
                break;
            case 3:
                Log += " show all";
                G->UnHideColumnsAll();
                break;
            case 4:
                if (Grouped) {
                    Log += " ungroup";
                    G->UnGroup();
                } else if (Shown > 3) {
                    const Integer d = Pick(2, Shown - 1);
                    Log += " group " + std::to_string(d);
                    G->Group(G->RealColIndex(d));
                }
                break;
            case 5: {
                // Two to twelve rows are 44 to 264 pixels high, so the count lands on either side
                // of the 200 the grid has.
                const Integer Rows = Pick(2, 12);
                Log += " rows " + std::to_string(Rows);
                G->SetRowCount(Rows);
                break;
            }
            case 6: {
                // An index equal to the row count adds the rows at the end.
                const Integer At = Pick(1, G->RowCount()), Count = Pick(1, 3);
                Log += " insert rows " + std::to_string(At) + "+" + std::to_string(Count);
                G->InsertRows(At, Count);
                break;
            }
            case 7:
                if (G->RowCount() > 2) {
                    const Integer At = Pick(1, G->RowCount() - 1);
                    Log += " remove row " + std::to_string(At);
                    G->RemoveRows(At, 1);
                }
                break;
            case 8: {
                const Integer d = Pick(0, Shown - 1), W = Pick(30, 90);
                // The stretched column has no width of its own to set, as the stretch would
                // replace it, so it is passed over. The break leaves only the switch; the checks
                // after it still run.
                if (d ==
                    (G->ColumnSize()->StretchColumn() < 0 ? Shown - 1 : G->ColumnSize()->StretchColumn()))
                    break;
                Log += " width " + std::to_string(d) + "=" + std::to_string(W);
                G->SetColWidths(d, W);
                break;
            }
            default:
                if (G->AllColCount() < 11) {
                    Log += " count+1";
                    G->SetColCount(Shown + 1);
                } else {
                    Log += " count-1";
                    G->SetColCount(Shown - 1);
                }
                break;
            }
            // Asked anew after each step: a named column that was hidden, grouped or removed
            // leaves -1 here, and then the last displayed column is the one to check.
            const Integer Stretched =
                G->ColumnSize()->StretchColumn() < 0 ? G->ColCount() - 1 : G->ColumnSize()->StretchColumn();
            Integer Others = 0;
            for (Integer d = 0; d < G->ColCount(); ++d)
                if (d != Stretched) Others += G->ColWidths(d);
            // A condition on the chain itself. If the other columns filled the client width, the
            // stretched one would take the default width or keep its own, and the sum below could
            // not hold.
            ASSERT_LT(Others, G->ClientWidth()) << "the chain keeps the other columns narrower" << Log;
            ASSERT_EQ(G->ColWidths(Stretched), G->ClientWidth() - Others)
                << "column " << Stretched << " of " << G->ColCount() << ", " << G->RowCount()
                << " rows, after" << Log;
        }
    }
}

// The HTML export's column widths follow the same rule: a hidden (or
// grouped) column's width comes back with it, unless the program wrote the
// list since; then the list it wrote holds, and the column comes back
// without a width.
TEST_F(StretchTest, TheProgramsHTMLWidthsHoldOverAHiddenColumnsWidth) {
    // The export's list of widths as it stands, not the grid's; it hides the fixture's Widths() in
    // this test.
    const auto Widths = [&] {
        std::vector<Integer> W;
        for (Integer i = 0; i < G->HTMLSettings()->ColWidths()->Count(); ++i)
            W.push_back(G->HTMLSettings()->ColWidths()->Items(i));
        return W;
    };
    // Clearing and adding one by one is how a program writes the list, and any such write counts
    // as its latest choice.
    const auto Write = [&](std::vector<Integer> W) {
        G->HTMLSettings()->ColWidths()->Clear();
        for (const Integer w : W)
            G->HTMLSettings()->ColWidths()->Add(w);
    };
    const struct {
        const char* Name;
        std::function<void()> Away, Back;
    } Ways[] = {
        {"hidden", [&] { G->HideColumn(2); }, [&] { G->UnHideColumnsAll(); }},
        {"grouped", [&] { G->Group(2); }, [&] { G->UnGroup(); }},
    };
    for (const auto& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        ResetSevenColumns();
        Write({10, 11, 12, 13, 14, 15, 16});
        // The entry at index 2 leaves the list with its column, so the 12 is gone and the later
        // widths move up by one.
        Way.Away();
        EXPECT_EQ(Widths(), (std::vector<Integer>{10, 11, 13, 14, 15, 16}));
        Way.Back();
        EXPECT_EQ(Widths(), (std::vector<Integer>{10, 11, 12, 13, 14, 15, 16})) << "no write between";
        Way.Away();
        // Six widths for the six columns left. When the column comes back, -1 is put in at index 2
        // to say it has no width, and the program's 23 to 26 move behind it instead of the old 12
        // returning.
        Write({20, 21, 23, 24, 25, 26});
        Way.Back();
        EXPECT_EQ(Widths(), (std::vector<Integer>{20, 21, -1, 23, 24, 25, 26})) << "the program's list";
        // A write of the very same list is a write too.
        Write({10, 11, 12, 13, 14, 15, 16});
        Way.Away();
        // Widths() is copied out before Write clears the list. The values do not change, so
        // comparing the lists would miss this write; the old width must still not return.
        Write(Widths());
        Way.Back();
        EXPECT_EQ(Widths(), (std::vector<Integer>{10, 11, -1, 13, 14, 15, 16}));
    }
}

// Drives the sizing with mouse events on the cell edges, in the fixed row for columns and the
// fixed column for rows. The widths carry on from one drag to the next.
TEST_F(StretchTest, UserSizingScalesTheOtherColumnsAndRows) {
    Show();
    G->SetColCount(4);
    G->SetOptions(G->Options().Include(goColSizing).Include(goRowSizing));
    // Columns 1 to 3 become 100, 80 and 120.
    for (Integer c = 1; c < 4; ++c) G->SetColWidths(c, c == 1 ? 100 : 40 * c);
    G->MouseActions()->PlainSettings().AllColumnSize = true;
    std::vector<Integer> Ended;
    G->OnEndColumnSize = [&](TObject*, Integer ACol) { Ended.push_back(ACol); };

    // Drag the right edge of column 1 from 100 to 150 pixels.
    const TRect R1 = G->CellRect(1, 0);
    G->MouseDown(mbLeft, {}, R1.Right, 5);
    // The drag from 100 to 150 is a factor of 1.5, so 80 becomes 120 and 120 becomes 180. The end
    // event names only the dragged column, not those scaled with it.
    G->MouseUp(mbLeft, {}, R1.Right + 50, 5);
    EXPECT_EQ(G->ColWidths(1), 150);
    EXPECT_EQ(G->ColWidths(2), 120);
    EXPECT_EQ(G->ColWidths(3), 180);
    EXPECT_EQ(G->ColWidths(0), 64) << "fixed columns keep their width";
    EXPECT_EQ(Ended, std::vector<Integer>{1});

    // The application may change the final width; a width set by code is
    // no user sizing.
    G->OnUpdateColumnSize = [](TObject*, Integer, Integer& AWidth) { AWidth = 90; };
    const TRect R2 = G->CellRect(2, 0);
    G->MouseDown(mbLeft, {}, R2.Right, 5);
    // The drag asks for 120 - 60 = 60 and the handler makes it 90. Column 3 goes from 180 to 90,
    // the half given by the drag's own 60 / 120; the handler's 90 / 120 would have made it 135.
    G->MouseUp(mbLeft, {}, R2.Right - 60, 5);
    EXPECT_EQ(G->ColWidths(2), 90);
    EXPECT_EQ(G->ColWidths(3), 90) << "scaled by one half";
    // A width set by code scales no other column and raises no end event: column 3 stays at 90 and
    // Ended gets no third entry.
    G->SetColWidths(1, 300);
    EXPECT_EQ(G->ColWidths(3), 90);
    EXPECT_EQ(Ended, (std::vector<Integer>{1, 2}));

    // Rows: every normal row takes the sized row's new height.
    G->MouseActions()->PlainSettings().AllRowSize = true;
    std::vector<Integer> RowsEnded;
    G->OnEndRowSize = [&](TObject*, Integer ARow) { RowsEnded.push_back(ARow); };
    // Another row than the dragged one is selected, so the check at the end shows that sizing does
    // not move the selection.
    G->SetRow(4);
    const TRect Row2 = G->CellRect(0, 2);
    G->MouseDown(mbLeft, {}, 5, Row2.Bottom);
    // Row 2 grows from 22 to 44, and the rows that were not dragged must end at 44 as well.
    G->MouseUp(mbLeft, {}, 5, Row2.Bottom + 22);
    for (Integer r = 1; r < G->RowCount(); ++r) EXPECT_EQ(G->RowHeights(r), 44) << r;
    EXPECT_EQ(G->RowHeights(0), 22) << "the fixed row keeps its height";
    EXPECT_EQ(G->Row(), 4);
    EXPECT_EQ(RowsEnded, std::vector<Integer>{2});
}

// The footer is the grid's last row, and each kind of calculation is set on the footer cell of its
// column. CalcFooter takes one column, or -1 for all of them.
TEST_F(StretchTest, FooterRowCalculatesItsColumns) {
    G->SetRowCount(10);
    G->FloatingFooter()->SetVisible(true);
    const Integer F = 9;
    // Eight values with round results: sum 40, average 5 and five distinct values. The squared
    // deviations add up to 32, and 32 / 8 = 4 gives a standard deviation of 2.00; dividing by 7
    // would give 2.14.
    const char16_t* Values[] = {u"2", u"4", u"4", u"4", u"5", u"5", u"7", u"9"};
    for (Integer r = 1; r <= 8; ++r) G->SetCells(1, r, Values[r - 1]);
    struct {
        TColumnCalcType Kind;
        const char16_t* Shown;
    } const Cases[] = {{acSUM, u"40.00"}, {acAVG, u"5.00"}, {acMIN, u"2.00"}, {acMAX, u"9.00"},
                       {acDISTINCT, u"5.00"}, {acSTDDEV, u"2.00"}, {acCOUNT, u"8"}};
    for (const auto& Case : Cases) {
        G->CellProperties(1, F)->SetCalcType(Case.Kind);
        G->CalcFooter(1);
        EXPECT_EQ(G->Cells(1, F), Case.Shown) << Case.Kind;
    }

    // Hidden rows count while CalculateHiddenRows is on, one of them too.
    G->CellProperties(1, F)->SetCalcType(acSUM);
    G->HideRows(8, 8);
    // Hiding a row moves the footer up, so its index is read again. The calculation kind must have
    // moved along with it, or the sums below would look at an ordinary cell.
    const Integer F1 = G->RowCount() - 1;
    ASSERT_EQ(G->CellProperties(1, F1)->CalcType(), acSUM);
    G->CalcFooter(-1);
    EXPECT_EQ(G->Cells(1, F1), u"40.00");
    // Rows 1 and 2 hold 2 and 4, and row 8 with its 9 is hidden already. All three still count
    // towards the 40.
    G->HideRows(1, 2);
    G->CalcFooter(-1);
    EXPECT_EQ(G->Cells(1, G->RowCount() - 1), u"40.00");
    // Without the hidden rows the sum is 40 - 9 - 2 - 4 = 25.
    G->FloatingFooter()->SetCalculateHiddenRows(false);
    G->CalcFooter(-1);
    EXPECT_EQ(G->Cells(1, G->RowCount() - 1), u"25.00") << "only the displayed rows";
}

// Covers footer cells that are not plain sums: custom cells with and without a handler, a kind set
// to none, and text where numbers are needed. Later it switches the calculation and the footer
// style back and forth.
TEST_F(StretchTest, FooterCustomCellsAndSwitches) {
    G->SetRowCount(5);
    G->SetCells(2, 1, u"3");
    G->SetCells(2, 2, u"x");
    G->FloatingFooter()->SetVisible(true);
    G->CellProperties(1, 4)->SetCalcType(acCUSTOM);
    // A cell of kind acNONE belongs to the program: its text must survive every calculation up to
    // the point where the kind is changed.
    G->CellProperties(2, 4)->SetCalcType(acNONE);
    G->SetCells(1, 4, u"old");
    G->SetCells(2, 4, u"kept");

    G->CalcFooter(-1);
    EXPECT_EQ(G->Cells(1, 4), u"") << "no handler empties a custom cell";
    G->FloatingFooter()->OnCalcFooter = [](TObject*, Integer ACol, Integer ARow, String& Value) {
        Value = u"footer " + IntToStr(ACol) + u"," + IntToStr(ARow);
    };
    G->CalcFooter(-1);
    EXPECT_EQ(G->Cells(1, 4), u"footer 1,4");
    // Appending shows what the handler is given. The result is just "grid", so the value arrived
    // empty, and the footer's own handler, still set, neither ran before it nor replaced its text
    // afterwards.
    G->OnFooterCalc = [](TObject*, Integer, Integer, String& Value) { Value += u"grid"; };
    G->CalcFooter(1);
    EXPECT_EQ(G->Cells(1, 4), u"grid") << "the grid's event comes first, with an empty value";
    EXPECT_EQ(G->Cells(2, 4), u"kept");

    // A kind that needs numbers shows nothing over text, without raising.
    G->CellProperties(2, 4)->SetCalcType(acSTDDEV);
    EXPECT_NO_THROW(G->CalcFooter(2));
    EXPECT_EQ(G->Cells(2, 4), u"");
    EXPECT_NO_THROW(G->SetRowCount(6)) << "the footer moves and calculates again";

    // The sixth row moved the footer from row 4 to row 5, so the kind is set on the new footer
    // cell.
    G->CellProperties(2, 5)->SetCalcType(acCOUNT);
    // Neither with the calculation off nor in the column preview style may a count appear. Both
    // are switched back, and the last check then shows that the kind was still set all along.
    G->FloatingFooter()->SetEnableCalculation(false);
    G->CalcFooter(2);
    EXPECT_EQ(G->Cells(2, 5), u"");
    G->FloatingFooter()->SetEnableCalculation(true);
    G->FloatingFooter()->SetFooterStyle(fsColumnPreview);
    G->CalcFooter(2);
    EXPECT_EQ(G->Cells(2, 5), u"");
    G->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    G->CalcFooter(2);
    // Four rows lie between header and footer. The count is of rows: "x" and the empty cells count
    // as well.
    EXPECT_EQ(G->Cells(2, 5), u"4");
}

// Checks the colour first without any arrows, when the grid has to hold it by itself, and then
// with four real arrow windows.
TEST_F(StretchTest, ArrowColourReachesAllFourArrows) {
    EXPECT_EQ(G->ArrowColor(), TColor(0x00FF00));
    // DropArrow still answers nullptr for every direction here, so the grid must both cope with
    // that and remember the colour.
    G->SetArrowColor(0x0000FF);
    EXPECT_EQ(G->ArrowColor(), TColor(0x0000FF));
    std::vector<TArrowWindow*> Arrows;
    // Created in the order DropArrow indexes them, which puts the up arrow at 0, where the last
    // check expects it.
    for (TArrowDirection d : {arrUp, arrDown, arrLeft, arrRight}) Arrows.push_back(Create<TArrowWindow>(G, d));
    G->Arrows.assign(Arrows.begin(), Arrows.end());
    G->SetArrowColor(0x123456);
    for (TArrowWindow* A : Arrows) EXPECT_EQ(A->Color(), TColor(0x123456));
    // Only the up arrow is recoloured, behind the grid's back. ArrowColor must follow it, so with
    // arrows present the colour is read from that window and not from the last value set.
    Arrows[0]->SetColor(0x654321);
    EXPECT_EQ(G->ArrowColor(), TColor(0x654321)) << "the up arrow answers";
}

} // namespace
