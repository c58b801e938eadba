// The data settings of sorting, filtering, nodes, grouping and typing: what
// Assign copies and what it leaves, the change reports to the grid, the
// filter list's operations and the refused node-column change.

#include "RecordingSettingsOwner.h"
#include "grid/CellNode.h"
#include "grid/FilterSettings.h"
#include "grid/GridError.h"
#include "grid/GridItem.h"
#include "grid/Grouping.h"
#include "grid/SizeWhileTyping.h"
#include "grid/SortSettings.h"

#include <gtest/gtest.h>

namespace {

// Recording owner whose answers about nodes and destruction are plain flags that a test can flip
// at any moment. Row and cell repaints join the same log as the other calls, with the column
// before the row: RepaintCell(1, 0) is logged as "RepaintCell 1,0".
class TNodeOwner : public TRecordingSettingsOwner {
public:
    bool Nodes = false;
    bool Destroying = false;
    bool GridHasNodes() const override { return Nodes; }
    bool IsDestroying() const override { return Destroying; }
    void RepaintRow(Integer ARow) override { Calls.push_back("RepaintRow " + std::to_string(ARow)); }
    void RepaintCell(Integer ACol, Integer ARow) override {
        Calls.push_back("RepaintCell " + std::to_string(ACol) + "," + std::to_string(ARow));
    }
};

TEST(DataSettings, AssignCopiesOnlyWhatEachClassCopies) {
    TSortSettings SortFrom, SortTo;
    SortFrom.SetColumn(3);
    SortFrom.SetShow(true);
    SortFrom.SetHeaderColor(0x123456);
    // This and IgnoreCase are set only to show that Assign leaves them behind: the target keeps
    // true and false, the values it was built with.
    SortFrom.SetSortOnVirtualCells(false);
    SortFrom.SetIgnoreCase(true);
    SortTo.Assign(&SortFrom);
    EXPECT_EQ(SortTo.Column(), 3);
    EXPECT_TRUE(SortTo.Show());
    EXPECT_EQ(SortTo.HeaderColor(), 0x123456);
    EXPECT_TRUE(SortTo.SortOnVirtualCells());
    EXPECT_FALSE(SortTo.IgnoreCase());

    // Only the header colour travels. The line colour 0x20 and the width 5 stay with the source,
    // while the target keeps 0xFF0000 and 2.
    TGrouping GroupFrom, GroupTo;
    GroupFrom.SetHeaderColor(0x10);
    GroupFrom.SetSummary(true);
    GroupFrom.SetSummaryLineColor(0x20);
    GroupFrom.SetHeaderLineWidth(5);
    GroupTo.Assign(&GroupFrom);
    EXPECT_EQ(GroupTo.HeaderColor(), 0x10);
    EXPECT_FALSE(GroupTo.Summary());
    EXPECT_EQ(GroupTo.SummaryLineColor(), 0xFF0000);
    EXPECT_EQ(GroupTo.HeaderLineWidth(), 2);

    TFilter Filter;
    TFilterData* From = Filter.Add(2, u">5", foOR);
    // Method, Enabled, FilterType and FriendlyName aren't copied, so a copy of a disabled
    // condition is enabled. Column, condition text and operation are what Assign takes over.
    From->SetMethod(fmLiteral);
    From->SetEnabled(false);
    From->SetFilterType(ftEqual);
    From->SetFriendlyName(u"five");
    // From is still used after this second Add, so growing the list must not move the items it
    // already holds.
    TFilterData* To = Filter.Add();
    To->Assign(From);
    EXPECT_EQ(To->Column(), 2);
    EXPECT_EQ(To->Condition(), u">5");
    EXPECT_EQ(To->Operation(), foOR);
    EXPECT_EQ(To->Method(), fmExpression);
    EXPECT_TRUE(To->Enabled());
    EXPECT_EQ(To->FilterType(), ftStartsWith);
    EXPECT_EQ(To->FriendlyName(), u"");

    TFilterDropDown DropFrom, DropTo;
    DropFrom.SetAutoSize(true);
    DropFrom.SetSorted(false);
    DropFrom.SetWidth(80);
    DropFrom.SetTextChecked(u"Yes");
    // Width and the text for checked entries are taken over; AutoSize and Sorted keep the target's
    // own values.
    DropTo.Assign(&DropFrom);
    EXPECT_FALSE(DropTo.AutoSize());
    EXPECT_TRUE(DropTo.Sorted());
    EXPECT_EQ(DropTo.Width(), 80);
    EXPECT_EQ(DropTo.TextChecked(), u"Yes");

    // Any other source leaves the object as it is.
    TSizeWhileTyping Typing;
    Typing.SetWidth(true);
    Typing.Assign(&DropFrom);
    EXPECT_TRUE(Typing.Width());
}

TEST(DataSettings, SettersReportOnlyRealChangesToTheGrid) {
    TNodeOwner Grid;
    TSortSettings Sort(&Grid);
    // Tells the settings which row is the header; its answer 0 is the row number in the logged
    // RepaintRow calls.
    Sort.OnHeaderRow = [] { return 0; };
    Sort.SetShow(false);
    Sort.SetShow(true);
    Sort.SetColumn(-1);
    Sort.SetColumn(2);
    Sort.SetHeaderColor(clNone);
    Sort.SetHeaderColorTo(0xFF);
    // Six setter calls leave exactly three entries, in this order, because a write that changes
    // nothing is not reported.
    EXPECT_EQ(Grid.Take(), (std::vector<std::string>{"Repaint", "RepaintRow 0", "RepaintRow 0"}));

    TCellNode Node(&Grid);
    Node.SetNodeIndent(12);
    Node.SetNodeIndent(20);
    Node.SetColor(0x1);
    TFilterEdit Edit(&Grid);
    Edit.SetRow(0);
    Edit.SetRow(1);
    Edit.SetEnabled(true);
    // The same grid serves both objects, so the Take above had to empty the log first. Again six
    // calls leave fewer entries, here two.
    EXPECT_EQ(Grid.Take(), (std::vector<std::string>{"Repaint", "Repaint"}));
}

TEST(DataSettings, NodeColumnCannotChangeWhileTheGridHasNodes) {
    TNodeOwner Grid;
    TCellNode Node(&Grid);
    // Allowed, because the grid has no nodes yet.
    Node.SetNodeColumn(2);
    Grid.Nodes = true;
    try {
        // The setter has to throw before it stores: the column must still read 2 after the
        // exception.
        Node.SetNodeColumn(1);
        FAIL() << "no error";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Cannot change node column when grid has nodes");
    }
    EXPECT_EQ(Node.NodeColumn(), 2);
    // Copying takes the column over without asking.
    TCellNode Other;
    Other.SetNodeColumn(4);
    // The grid still has nodes here, so this succeeds only because Assign goes round the check in
    // the setter.
    Node.Assign(&Other);
    EXPECT_EQ(Node.NodeColumn(), 4);
}

TEST(DataSettings, FilterListFindsAddsAndRemovesColumnConditions) {
    TNodeOwner Grid;
    TFilter Filter(&Grid);
    // The first condition has nothing before it to be joined with, so it gets foNONE; later ones
    // are joined with foAND.
    EXPECT_EQ(Filter.Add()->Operation(), foNONE);
    EXPECT_EQ(Filter.Add()->Operation(), foAND);
    Filter.Items(0)->SetColumn(1);
    Filter.Items(1)->SetColumn(1);
    Filter.Items(1)->SetFilterType(ftEqual);
    EXPECT_TRUE(Filter.HasFilter(1));
    // Both conditions sit on column 1, so for that column there is no other filter.
    EXPECT_FALSE(Filter.HasOtherFilter(1));
    // Two conditions match, ftStartsWith in item 0 and ftEqual in item 1; the first in list order
    // decides.
    EXPECT_EQ(Filter.HasFilterType(1), ftStartsWith);
    // A column without a condition answers ftContains, which isn't the ftStartsWith that a new
    // item carries.
    EXPECT_EQ(Filter.HasFilterType(5), ftContains);
    // ColumnFilter adds a condition if the column has none, which raises the count to 3. Asking
    // again returns the same item instead of adding another.
    TFilterData* New = Filter.ColumnFilter(5);
    EXPECT_EQ(New->Column(), 5);
    EXPECT_EQ(Filter.Count(), 3);
    EXPECT_EQ(Filter.ColumnFilter(5), New);
    Grid.Take();
    // Removes both conditions of column 1 in one call, so only the one for column 5 remains.
    Filter.RemoveColumnFilter(1);
    EXPECT_EQ(Filter.Count(), 1);
    // Kept in a variable because Take empties the log, and two entries of it are examined. The
    // first is a repaint of row 0, the last the header cell of the column that lost its filter.
    const auto Calls = Grid.Take();
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back(), "RepaintCell 1,0");
    EXPECT_EQ(Calls.front(), "RepaintRow 0");
    // A grid that is going is not asked to repaint.
    Grid.Destroying = true;
    Filter.Add();
    EXPECT_TRUE(Grid.Take().empty());
}

TEST(DataSettings, BuildConditionByFilterType) {
    struct Case {
        TFilterType Type;
        const char16_t* Typed;
        const char16_t* Condition;
    };
    const Case Cases[] = {
        {ftStartsWith, u"ab", u"ab*"},       {ftEndsWith, u"ab", u"*ab"},
        {ftContains, u"ab", u"*ab*"},        {ftNotContains, u"ab", u"!*ab*"},
        {ftEqual, u"ab", u"ab"},             {ftNotEqual, u"ab", u"!ab"},
        {ftLargerThan, u"5", u">5"},         {ftSmallerThan, u"5", u"<5"},
        {ftContains, u"new york", u"*\"new york\"*"},
        {ftClear, u"ab", u"old"},            {ftNone, u"ab", u"old"},
    };
    TFilter Filter;
    for (const Case& C : Cases) {
        TFilterData* Item = Filter.Add();
        // A recognisable old text reveals the types that build nothing: ftClear and ftNone leave
        // it in place. For the others the typed text replaces it, and text with a space is quoted
        // before the wildcards go round it, so new york becomes *"new york"*.
        Item->SetCondition(u"old");
        Item->SetFilterType(C.Type);
        Item->BuildCondition(C.Typed);
        EXPECT_EQ(Item->Condition(), C.Condition) << int(C.Type);
    }
}

TEST(DataSettings, GridItemOwnsTheRowItHolds) {
    TCollection Hidden(TGridItem::StaticClassInfo());
    auto* Item = static_cast<TGridItem*>(Hidden.Add());
    Item->Items()->Add(u"old");
    auto Row = std::make_unique<TGridCellRow>();
    Row->push_back(TGridCell{u"a", nullptr});
    // The row moves into the item and replaces the text added before, which is why the count is 1
    // and not 2.
    Item->SetCells(std::move(Row));
    ASSERT_EQ(Item->Items()->Count(), 1);
    EXPECT_EQ(Item->Items()->Strings(0), u"a");
    // The string list is a view of the row itself, so this insertion is found in the row that
    // TakeCells hands back.
    Item->Items()->Insert(0, u"b");
    Row = Item->TakeCells();
    ASSERT_EQ(Row->size(), 2u);
    EXPECT_EQ((*Row)[0].Text, u"b");
    // Ownership went back to the caller with the row, and the item is left with an empty list.
    EXPECT_EQ(Item->Items()->Count(), 0);
    TFilterEdit Edit;
    EXPECT_EQ(Edit.TypeNames()->Count(), 9);
    EXPECT_EQ(Edit.TypeNames()->Strings(8), u"Clear");
}

// A row taken with more columns than it stores reads blank past its end
// and stores a cell once one is written.
TEST(DataSettings, GridItemSeesAShortRowAsEveryColumn) {
    TCollection Hidden(TGridItem::StaticClassInfo());
    auto* Item = static_cast<TGridItem*>(Hidden.Add());
    auto Row = std::make_unique<TGridCellRow>();
    Row->push_back(TGridCell{u"a", nullptr});
    // The second argument is the number of columns the list shall report, here 3, although the row
    // stores a single cell.
    Item->SetCells(std::move(Row), 3);
    TStrings* Items = Item->Items();
    ASSERT_EQ(Items->Count(), 3);
    EXPECT_EQ(Items->Strings(0), u"a");
    EXPECT_EQ(Items->Strings(2), u"");
    EXPECT_EQ(Items->Objects(2), nullptr);
    EXPECT_EQ(Item->Items()->Row()->size(), 1u) << "reading stores nothing";
    try {
        // The reported count sets the limit, not the stored size: index 2 reads as blank, while
        // index 3 is out of bounds.
        Items->Strings(3);
        ADD_FAILURE() << "no exception";
    } catch (const EStringListError& E) {
        EXPECT_EQ(E.Message(), u"List index out of bounds (3)");
    }
    // Writing column 2 forces the row to grow, and the skipped column 1 is filled with a blank
    // cell. The next Add then lands in column 3, which makes four cells.
    Items->SetStrings(2, u"c");
    Items->Add(u"d");
    Row = Item->TakeCells();
    ASSERT_EQ(Row->size(), 4u);
    EXPECT_EQ((*Row)[1].Text, u"");
    EXPECT_EQ((*Row)[2].Text, u"c");
    EXPECT_EQ((*Row)[3].Text, u"d");
    // The list object outlives the row it showed, so the pointer taken earlier is still good for
    // the steps below.
    EXPECT_EQ(Items->Count(), 0);

    // A row that stores nothing at all.
    Item->SetCells(nullptr, 2);
    EXPECT_EQ(Items->Count(), 2);
    // Deleting works on the reported columns even where no cell is stored, so the count drops from
    // 2 to 1.
    Items->Delete(0);
    EXPECT_EQ(Items->Count(), 1);
    Items->Clear();
    EXPECT_EQ(Items->Count(), 0);
}

} // namespace
