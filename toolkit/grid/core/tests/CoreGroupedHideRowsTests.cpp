// Rows the user hid with HideRows through grouping, sub-grouping and their
// undoing: the same data rows stay out, inside their groups, whenever they
// were hidden, and come back in their groups when shown again; summary and
// footer rows, contracted groups and an active filter beside them.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Named: the tests share one unity file with others of their kind.
namespace grouped_hide_rows {

// Columns: 0 fixed, 1 a keep/drop flag, 2 the group value, 3 a sub-group
// value, 4 the row's id. Row 0 holds the captions.
constexpr Integer Flag = 1, Key = 2, Sub = 3, Id = 4;
constexpr Integer DataRows = 9;

struct TRowData {
    const char16_t *Flag, *Key, *Sub;
};
// By id, 1-based. Group A: 2, 4, 6, 9; B: 1, 5, 7; C: 3 alone; D: 8 alone.
// The filter (flag "keep") drops 4 and 6, rows never hidden here.
const TRowData Data[DataRows + 1] = {
    {},
    {u"keep", u"B", u"x"},
    {u"keep", u"A", u"x"},
    {u"keep", u"C", u"y"},
    {u"drop", u"A", u"y"},
    {u"keep", u"B", u"y"},
    {u"drop", u"A", u"x"},
    {u"keep", u"B", u"x"},
    {u"keep", u"D", u"x"},
    {u"keep", u"A", u"y"},
};

enum TExtra { Plain, Footer, Summary, ContractedGroups, ActiveFilter };
const char* const ExtraNames[] = {"plain", "a footer row", "summary rows", "one group expanded",
                                  "an active filter"};

enum TOp { Hide, Group, SubGroup, SubUnGroup, UnGroup, UnHide, UnHideAll };
const char* const OpNames[] = {"HideRows", "Group",      "SubGroup",     "SubUnGroup",
                               "UnGroup",  "UnHideRows", "UnHideRowsAll"};

// The plain model: the order of the data rows (by id), the rows hidden by
// HideRows, whether the grid is grouped and sub-grouped.
struct TModel {
    std::vector<Integer> Order;
    std::set<Integer> Hidden;
    bool Grouped = false, SubGrouped = false, Filtered = false;

    bool Shows(Integer i) const { return !Hidden.count(i) && (!Filtered || Data[i].Flag == String(u"keep")); }
    std::vector<Integer> ShownInOrder() const {
        std::vector<Integer> Shown;
        for (const Integer i : Order)
            if (Shows(i)) Shown.push_back(i);
        return Shown;
    }
};

std::string Describe(const std::vector<Integer>& Ids) {
    std::string S;
    for (const Integer i : Ids)
        S += std::to_string(i) + " ";
    return S;
}

class GroupedHideRowsTest : public CoreTest {
protected:
    // The rows by id in the order given (1 .. DataRows by default).
    void Fill(TExtra Extra, std::vector<Integer> Order = {}) {
        if (Order.empty())
            for (Integer i = 1; i <= DataRows; ++i)
                Order.push_back(i);
        Grid->SetColCount(5);
        Grid->SetRowCount(DataRows + 1 + (Extra == Footer ? 1 : 0));
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        if (Extra == Footer) Grid->SetFixedFooters(1);
        const char16_t* Captions[] = {u"", u"Flag", u"Key", u"Sub", u"Id"};
        for (Integer c = 1; c < 5; ++c)
            Grid->SetGridCells(c, 0, Captions[c]);
        for (Integer r = 1; r <= DataRows; ++r) {
            const Integer i = Order[size_t(r - 1)];
            Grid->SetGridCells(Flag, r, Data[i].Flag);
            Grid->SetGridCells(Key, r, Data[i].Key);
            Grid->SetGridCells(Sub, r, Data[i].Sub);
            Grid->SetGridCells(Id, r, IntToStr(i));
        }
        if (Extra == Footer) Grid->SetGridCells(Id, DataRows + 1, u"footer");
        Grid->Grouping()->SetSummary(Extra == Summary);
        Grid->CellNode()->SetExpandOne(Extra == ContractedGroups);
        if (Extra == ActiveFilter) {
            Grid->Filter()->Add(Flag, u"keep", foNONE);
            Grid->SetFilterActive(true);
        }
    }
    Integer IdColumn() const { return Grid->GroupColumn() >= 0 ? Id - 1 : Id; }
    // The real row holding the data row of the id, hidden or not.
    Integer RealRowOf(Integer i) {
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            if (Grid->AllCells(IdColumn(), r) == IntToStr(i)) return r;
        ADD_FAILURE() << "no row " << i;
        return -1;
    }
    // The ids in the order a grid holding the rows in Order shows them once
    // grouped, none hidden.
    std::vector<Integer> GroupedOrder(const std::vector<Integer>& Order) {
        TTestCore* Kept = std::exchange(Grid, Create<TTestCore>(Form));
        Grid->SetParent(Form);
        Fill(Plain, Order);
        Grid->Group(Key);
        std::vector<Integer> Grouped;
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
            if (!Grid->IsNode(r)) Grouped.push_back(StrToIntDef(Grid->GridCells(Id - 1, r), -1));
        Free(Grid);
        Grid = Kept;
        // Grouping sorts on the values.
        EXPECT_TRUE(std::is_sorted(Grouped.begin(), Grouped.end(), [](Integer a, Integer b) {
            return String(Data[a].Key) < String(Data[b].Key);
        }));
        return Grouped;
    }
    void Apply(TOp Op, const std::vector<Integer>& Ids, TModel& Model) {
        switch (Op) {
        case Hide:
            for (const Integer i : Ids) {
                const Integer Real = RealRowOf(i);
                Grid->HideRows(Real, Real);
                Model.Hidden.insert(i);
            }
            break;
        case UnHide:
            for (const Integer i : Ids) {
                const Integer Real = RealRowOf(i);
                Grid->UnHideRows(Real, Real);
                Model.Hidden.erase(i);
            }
            break;
        case UnHideAll:
            // Every row HideRows hid comes back; an active filter stays
            // and keeps out the rows that fail it.
            Grid->UnHideRowsAll();
            Model.Hidden.clear();
            EXPECT_EQ(Grid->FilterActive(), Model.Filtered);
            break;
        case Group:
            Grid->Group(Key);
            // Every row in the order grouping gives the same rows with none
            // hidden.
            Model.Order = GroupedOrder(Model.Order);
            Model.Grouped = true;
            break;
        case SubGroup:
            Grid->SubGroup(Sub - 1);
            Model.SubGrouped = true;
            break;
        case SubUnGroup:
            Grid->SubUnGroup(Sub - 1);
            Model.SubGrouped = false;
            break;
        case UnGroup:
            Grid->UnGroup();
            Model.Grouped = false;
            break;
        }
    }
    // What the user sees against the model: the data rows shown, in order,
    // each with its own texts and inside its group and sub-group; every
    // group's header, also of a group whose rows are all hidden; no data
    // row lost or doubled.
    void Check(const TModel& Model) {
        if (Grid->CellNode()->ExpandOne()) Grid->ExpandAll();
        EXPECT_EQ(Grid->GroupColumn() >= 0, Model.Grouped);
        std::vector<Integer> Shown;
        std::vector<String> Headers;
        String Caption, SubCaption;
        const Integer IdCol = IdColumn(), SubCol = Model.Grouped ? Sub - 1 : Sub;
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount() - Grid->FixedFooters(); ++r) {
            if (Grid->IsSummary(r)) continue;
            if (Grid->IsNode(r)) {
                if (!Grid->GridCells(Flag, r).empty()) {
                    Caption = Grid->GridCells(Flag, r);
                    Headers.push_back(Caption);
                    SubCaption.clear();
                } else
                    SubCaption = Grid->GridCells(SubCol + 1, r);
                continue;
            }
            const Integer i = StrToIntDef(Grid->GridCells(IdCol, r), -1);
            Shown.push_back(i);
            if (i < 1 || i > DataRows) {
                ADD_FAILURE() << "row " << r << " is no data row";
                continue;
            }
            EXPECT_EQ(Grid->GridCells(Flag, r), Data[i].Flag) << "row " << i;
            if (Model.Grouped)
                EXPECT_EQ(Caption, Data[i].Key) << "row " << i << " outside its group";
            else
                EXPECT_EQ(Grid->GridCells(Key, r), Data[i].Key) << "row " << i;
            if (Model.SubGrouped)
                EXPECT_EQ(SubCaption, Data[i].Sub) << "row " << i << " outside its sub-group";
            else
                EXPECT_EQ(Grid->GridCells(SubCol, r), Data[i].Sub) << "row " << i;
        }
        EXPECT_EQ(Describe(Shown), Describe(Model.ShownInOrder()));
        if (Model.Grouped) {
            const std::vector<String> Every = {u"A", u"B", u"C", u"D"};
            EXPECT_EQ(Headers, Every) << "a group's header";
        }
        // Out of the grid: the rows hidden by HideRows and those the filter hides.
        EXPECT_EQ(Grid->NumHiddenRows(), DataRows - Integer(Model.ShownInOrder().size()));
        std::vector<Integer> All;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            if (const Integer i = StrToIntDef(Grid->AllCells(IdCol, r), -1); i >= 1) All.push_back(i);
        std::sort(All.begin(), All.end());
        std::vector<Integer> Every(DataRows);
        for (Integer i = 0; i < DataRows; ++i)
            Every[size_t(i)] = i + 1;
        EXPECT_EQ(Describe(All), Describe(Every)) << "no row lost or doubled";
    }
};

TEST_F(GroupedHideRowsTest, RowsHiddenByHideRowsStayHiddenThroughEveryRegrouping) {
    struct TWhich {
        const char* Name;
        std::vector<Integer> Ids;
    };
    const TWhich Which[] = {
        {"the first row of a group", {2}}, {"the last row of a group", {9}},
        {"the only row of a group", {3}},  {"every row of a group", {1, 5, 7}},
        {"rows of two groups", {8, 2}},
    };
    struct TChain {
        const char* Name;
        std::vector<TOp> Ops;
    };
    const TChain Chains[] = {
        {"hidden before grouping", {Hide, Group, SubGroup, SubUnGroup, UnGroup, UnHideAll}},
        {"hidden while grouped", {Group, Hide, SubGroup, SubUnGroup, UnGroup, UnHideAll}},
        {"hidden while sub-grouped", {Group, SubGroup, Hide, SubUnGroup, UnGroup, UnHideAll}},
        {"hidden before grouping, ungrouped at once", {Hide, Group, UnGroup, Group, UnGroup, UnHide}},
        {"shown again while grouped", {Hide, Group, UnHide, SubGroup, SubUnGroup, UnGroup}},
        {"shown again while sub-grouped", {Hide, Group, SubGroup, UnHide, SubUnGroup, UnGroup}},
        {"hidden after ungrouping", {Group, UnGroup, Hide, Group, UnHide, UnGroup}},
    };
    for (const TExtra Extra : {Plain, Footer, Summary, ContractedGroups, ActiveFilter})
        for (const TWhich& Rows : Which)
            for (const TChain& Chain : Chains) {
                SCOPED_TRACE(std::string(Chain.Name) + ", " + Rows.Name + ", " + ExtraNames[Extra]);
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill(Extra);
                TModel Model;
                for (Integer i = 1; i <= DataRows; ++i)
                    Model.Order.push_back(i);
                Model.Filtered = Extra == ActiveFilter;
                for (const TOp Op : Chain.Ops) {
                    SCOPED_TRACE(std::string("after ") + OpNames[Op]);
                    Apply(Op, Rows.Ids, Model);
                    Check(Model);
                }
                // Every row whole again, with its values in its columns.
                // (An active filter keeps its rows out of UnHideRowsAll.)
                if (Extra == ActiveFilter) Grid->SetFilterActive(false);
                Grid->UnHideRowsAll();
                ASSERT_EQ(Grid->RowCount(), DataRows + 1 + Grid->FixedFooters());
                for (Integer r = 1; r <= DataRows; ++r) {
                    const Integer i = StrToIntDef(Grid->GridCells(Id, r), -1);
                    ASSERT_TRUE(i >= 1 && i <= DataRows) << "row " << r;
                    EXPECT_EQ(Grid->GridCells(Key, r), Data[i].Key) << "row " << r;
                    EXPECT_EQ(Grid->GridCells(Sub, r), Data[i].Sub) << "row " << r;
                }
            }
}

// A handler that refuses the row count of a regrouping leaves the rows
// HideRows hid as they were: the same rows out, at the same places.
TEST_F(GroupedHideRowsTest, ARefusedRegroupingLeavesTheHiddenRowsAsTheyWere) {
    struct TBoom {};
    struct TStep {
        const char* Name;
        std::vector<TOp> Before;
        TOp Refused;
    };
    const TStep Steps[] = {
        {"Group", {Hide}, Group},
        {"UnGroup", {Hide, Group}, UnGroup},
        {"SubGroup", {Group, Hide}, SubGroup},
        {"SubUnGroup", {Group, SubGroup, Hide}, SubUnGroup},
    };
    for (const TExtra Extra : {Plain, ActiveFilter})
        for (const TStep& Step : Steps) {
            SCOPED_TRACE(std::string(Step.Name) + ", " + ExtraNames[Extra]);
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Fill(Extra);
            TModel Model;
            for (Integer i = 1; i <= DataRows; ++i)
                Model.Order.push_back(i);
            Model.Filtered = Extra == ActiveFilter;
            const std::vector<Integer> Ids = {2, 3};
            for (const TOp Op : Step.Before)
                Apply(Op, Ids, Model);
            Check(Model);
            Grid->OnRowCountChange = [](TObject*, Integer, Integer) { throw TBoom(); };
            TModel Refused = Model;
            EXPECT_THROW(Apply(Step.Refused, Ids, Refused), TBoom);
            Grid->OnRowCountChange = nullptr;
            Check(Model);
            // The refused step goes through once allowed, the rows still out.
            Apply(Step.Refused, Ids, Model);
            Check(Model);
        }
}

// The grid cut short while grouped: a group whose header is cut goes whole,
// its hidden rows with it; the groups that stay keep their hidden rows (a
// group cut in its middle too, as a plain grid keeps the hidden rows past
// its cut), each inside its own group when shown again.
TEST_F(GroupedHideRowsTest, CuttingTheGridShortTakesTheHiddenRowsOfTheGroupsThatGo) {
    const std::vector<std::vector<Integer>> HiddenSets = {
        {3}, {8}, {9}, {5}, {3, 7}, {1, 5, 9}, {2, 3, 7, 8}, {4, 6, 7}, {1, 3, 8, 9},
    };
    for (const auto& HiddenIds : HiddenSets)
        for (Integer Cut = 1;; ++Cut) {
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Fill(Plain);
            for (const Integer i : HiddenIds) {
                const Integer Real = RealRowOf(i);
                Grid->HideRows(Real, Real);
            }
            Grid->Group(Key);
            const Integer Value = Grid->RowCount() - Cut;
            if (Value <= Grid->FixedRows()) break;
            SCOPED_TRACE("hidden " + Describe(HiddenIds) + "cut " + std::to_string(Cut));
            // The model: the rows before the cut, the groups whose headers
            // stay and every hidden row of those groups.
            // A header holds its group's value beside the grouped column.
            std::set<String> KeptKeys;
            std::set<Integer> Kept;
            for (Integer r = Grid->FixedRows(); r < Value; ++r)
                if (Grid->IsNode(r))
                    KeptKeys.insert(Grid->GridCells(Key - 1, r));
                else
                    Kept.insert(StrToIntDef(Grid->GridCells(Id - 1, r), -1));
            Integer KeptHidden = 0;
            for (const Integer i : HiddenIds)
                if (KeptKeys.count(Data[i].Key)) Kept.insert(i), ++KeptHidden;

            Grid->SetRowCount(Value);
            EXPECT_EQ(Grid->NumHiddenRows(), KeptHidden);
            Grid->UnHideRowsAll();
            std::set<Integer> Present;
            Integer Header = -1;
            for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
                if (Grid->IsNode(r)) {
                    Header = r;
                    continue;
                }
                const Integer i = StrToIntDef(Grid->GridCells(Id - 1, r), -1);
                Present.insert(i);
                ASSERT_GE(Header, 0) << "row " << i << " before every header";
                EXPECT_LE(r, Header + Grid->GetNodeSpan(Header) - 1) << "row " << i << " outside its group";
                EXPECT_EQ(Grid->GridCells(Key - 1, Header), String(Data[i].Key)) << "row " << i << " in another group";
            }
            EXPECT_EQ(Present, Kept);
            Grid->UnGroup();
            EXPECT_EQ(Grid->TotalRowCount(), Grid->FixedRows() + Integer(Kept.size()));
            for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
                const Integer i = StrToIntDef(Grid->GridCells(Id, r), -1);
                ASSERT_TRUE(Kept.count(i)) << "row " << r;
                EXPECT_EQ(Grid->GridCells(Key, r), String(Data[i].Key)) << "row " << i;
            }
        }
}

} // namespace grouped_hide_rows
