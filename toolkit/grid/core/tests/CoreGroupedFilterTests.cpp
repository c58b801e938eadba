// An active filter through grouping, sub-grouping and their undoing: the
// rows it hides stay out, whatever the conditions' columns, the filter
// type, the summary and footer rows, and a handler that refuses the change.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

// Columns: 0 fixed, 1 a keep/drop flag, 2 the group value, 3 a sub-group
// value, 4 another keep/drop flag, 5 the row's id. Row 0 holds the captions.
constexpr Integer FlagBefore = 1, Key = 2, Sub = 3, FlagAfter = 4, Id = 5;
constexpr Integer DataRows = 14;

struct TRowData {
    String Flag1, Key, Sub, Flag2;
};

class GroupedFilterTest : public CoreTest {
protected:
    std::vector<TRowData> Rows; // by id, 1-based (entry 0 unused)

    void Fill(std::mt19937& Random, bool Footer) {
        const auto Pick = [&](Integer Hi) { return std::uniform_int_distribution<Integer>(0, Hi)(Random); };
        Grid->SetColCount(6);
        Grid->SetRowCount(DataRows + 1 + (Footer ? 1 : 0));
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        if (Footer) Grid->SetFixedFooters(1);
        const char16_t* Captions[] = {u"", u"F1", u"Key", u"Sub", u"F2", u"Id"};
        for (Integer c = 1; c < 6; ++c) Grid->SetGridCells(c, 0, Captions[c]);
        Rows.assign(DataRows + 1, {});
        for (Integer i = 1; i <= DataRows; ++i) {
            TRowData& D = Rows[size_t(i)];
            D.Flag1 = Pick(2) ? u"keep" : u"drop";
            D.Key = String(1, char16_t(u'A' + Pick(2)));
            D.Sub = Pick(1) ? u"x" : u"y";
            D.Flag2 = Pick(2) ? u"keep" : u"drop";
            Grid->SetGridCells(FlagBefore, i, D.Flag1);
            Grid->SetGridCells(Key, i, D.Key);
            Grid->SetGridCells(Sub, i, D.Sub);
            Grid->SetGridCells(FlagAfter, i, D.Flag2);
            Grid->SetGridCells(Id, i, IntToStr(i));
        }
        if (Footer) Grid->SetGridCells(Id, DataRows + 1, u"footer");
    }

    // The ids of the data rows a user sees: displayed, not suppressed, no
    // header, summary or footer row.
    std::set<Integer> ShownIds() {
        std::set<Integer> Ids;
        const Integer IdCol = Grid->GroupColumn() >= 0 ? Id - 1 : Id;
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount() - Grid->FixedFooters(); ++r) {
            if (Grid->IsNode(r) || Grid->IsSummary(r) || Grid->IsSuppressedRow(r)) continue;
            Ids.insert(StrToIntDef(Grid->GridCells(IdCol, r), -1));
        }
        return Ids;
    }
    // The ids of every data row, hidden ones too; an id twice shows as -1.
    std::set<Integer> AllIds() {
        std::set<Integer> Ids;
        const Integer IdCol = Grid->GroupColumn() >= 0 ? Id - 1 : Id;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            if (const Integer i = StrToIntDef(Grid->AllCells(IdCol, r), -1); i >= 1 && i <= DataRows)
                if (!Ids.insert(i).second) Ids.insert(-1);
        return Ids;
    }
};

// Which conditions the filter holds, by the ungrouped columns they name.
struct TConditions {
    const char* Name;
    bool OnFlagBefore, OnKey, OnFlagAfter;
};

std::string Describe(const std::set<Integer>& Ids) {
    std::string S;
    for (const Integer i : Ids) S += std::to_string(i) + " ";
    return S;
}

TEST_F(GroupedFilterTest, AnActiveFilterHidesItsRowsThroughGroupingAndUngrouping) {
    const TConditions Conditions[] = {
        {"before the grouped column", true, false, false},
        {"after the grouped column", false, false, true},
        {"on the grouped column", false, true, false},
        {"on all three", true, true, true},
    };
    enum TRows { Plain, Summary, Footer, ExpandOne };
    const char* RowsNames[] = {"plain", "summary rows", "a footer row", "one group expanded"};
    Integer Seed = 0;
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const TConditions& Cond : Conditions)
            for (const TRows Extra : {Plain, Summary, Footer, ExpandOne}) {
                std::mt19937 Random(unsigned(++Seed));
                const std::string Case = std::string(Type == ftHide ? "hiding" : "suppressing") + ", conditions " +
                                         Cond.Name + ", " + RowsNames[Extra];
                SCOPED_TRACE(Case);
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill(Random, Extra == Footer);
                Grid->SetFilterType(Type);
                Grid->Grouping()->SetSummary(Extra == Summary);
                Grid->CellNode()->SetExpandOne(Extra == ExpandOne);
                const TFilterOperation First = foNONE;
                bool Any = false;
                const auto Add = [&](Integer Col, const char16_t* Condition) {
                    Grid->Filter()->Add(Col, Condition, Any ? foAND : First);
                    Any = true;
                };
                if (Cond.OnFlagBefore) Add(FlagBefore, u"keep");
                if (Cond.OnKey) Add(Key, u"!B");
                if (Cond.OnFlagAfter) Add(FlagAfter, u"keep");
                Grid->SetFilterActive(true);

                // The plain model: a row shows when it passes every condition
                // that counts. A hiding filter applies again on the grouped
                // rows, where the grouped column's condition waits with its
                // column, and counts again once it is back; a suppressing
                // one leaves its rows suppressed in place all along.
                const auto KeyCounts = [&](bool Grouped) { return !Grouped || Type == ftSuppress; };
                const auto Expected = [&](bool KeyCounts, bool Every = false) {
                    std::set<Integer> Ids;
                    for (Integer i = 1; i <= DataRows; ++i) {
                        const TRowData& D = Rows[size_t(i)];
                        if (Every) {
                            Ids.insert(i);
                            continue;
                        }
                        if (Cond.OnFlagBefore && D.Flag1 != u"keep") continue;
                        if (Cond.OnKey && KeyCounts && D.Key == u"B") continue;
                        if (Cond.OnFlagAfter && D.Flag2 != u"keep") continue;
                        Ids.insert(i);
                    }
                    return Ids;
                };
                const auto Check = [&](const char* Step, bool Grouped) {
                    SCOPED_TRACE(Step);
                    // Opening every group shows what the filter leaves.
                    if (Extra == ExpandOne) Grid->ExpandAll();
                    // A hiding filter of only the grouped column's
                    // conditions is off while they wait.
                    EXPECT_EQ(Grid->FilterActive(), KeyCounts(Grouped) || Cond.OnFlagBefore || Cond.OnFlagAfter);
                    EXPECT_EQ(Grid->GroupColumn() >= 0, Grouped);
                    EXPECT_EQ(Describe(ShownIds()), Describe(Expected(KeyCounts(Grouped))));
                    EXPECT_EQ(Describe(AllIds()), Describe(Expected(true, true))) << "no row lost or doubled";
                };
                ASSERT_EQ(Describe(ShownIds()), Describe(Expected(true)));

                Grid->Group(Key);
                Check("grouped", true);
                Grid->SubGroup(Sub - 1);
                Check("sub-grouped", true);
                Grid->SubUnGroup(Sub - 1);
                Check("sub-ungrouped", true);
                Grid->UnGroup();
                Check("ungrouped", false);
                // Every row is whole again, its values in their columns.
                Grid->SetFilterActive(false);
                ASSERT_EQ(Grid->RowCount(), DataRows + 1 + Grid->FixedFooters());
                for (Integer r = 1; r <= DataRows; ++r) {
                    const Integer i = StrToIntDef(Grid->GridCells(Id, r), -1);
                    ASSERT_TRUE(i >= 1 && i <= DataRows) << "row " << r;
                    EXPECT_EQ(Grid->GridCells(Key, r), Rows[size_t(i)].Key) << "row " << r;
                    EXPECT_EQ(Grid->GridCells(Sub, r), Rows[size_t(i)].Sub) << "row " << r;
                    EXPECT_EQ(Grid->GridCells(FlagAfter, r), Rows[size_t(i)].Flag2) << "row " << r;
                }
            }
}

// A handler that refuses the row count of a grouping, an ungrouping, a
// sub-grouping or its undoing leaves the filter as it was: still active, the
// same rows out, also when it hid none.
TEST_F(GroupedFilterTest, ARefusedRegroupingLeavesTheFilterAsItWas) {
    struct TBoom {};
    struct TStep {
        const char* Name;
        std::function<void(TTestCore*)> Before, Refused;
    };
    const TStep Steps[] = {
        {"Group", [](TTestCore*) {}, [](TTestCore* G) { G->Group(Key); }},
        {"UnGroup", [](TTestCore* G) { G->Group(Key); }, [](TTestCore* G) { G->UnGroup(); }},
        {"SubGroup", [](TTestCore* G) { G->Group(Key); }, [](TTestCore* G) { G->SubGroup(Sub - 1); }},
        {"SubUnGroup",
         [](TTestCore* G) {
             G->Group(Key);
             G->SubGroup(Sub - 1);
         },
         [](TTestCore* G) { G->SubUnGroup(Sub - 1); }},
    };
    Integer Seed = 100;
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool HidesNone : {false, true})
            for (const TStep& Step : Steps) {
                SCOPED_TRACE(std::string(Step.Name) + (Type == ftHide ? ", hiding" : ", suppressing") +
                             (HidesNone ? ", a filter that hides no row" : ""));
                std::mt19937 Random(unsigned(++Seed));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill(Random, false);
                Grid->SetFilterType(Type);
                Grid->Filter()->Add(FlagAfter, HidesNone ? u"*" : u"keep", foNONE);
                Grid->SetFilterActive(true);
                Step.Before(Grid);
                const std::set<Integer> Shown = ShownIds();
                const Integer Hidden = Grid->NumHiddenRows(), Group = Grid->GroupColumn();
                ASSERT_TRUE(Grid->FilterActive());
                Grid->OnRowCountChange = [](TObject*, Integer, Integer) { throw TBoom(); };
                EXPECT_THROW(Step.Refused(Grid), TBoom);
                Grid->OnRowCountChange = nullptr;
                EXPECT_TRUE(Grid->FilterActive());
                EXPECT_EQ(Grid->GroupColumn(), Group);
                EXPECT_EQ(Grid->NumHiddenRows(), Hidden);
                EXPECT_EQ(Describe(ShownIds()), Describe(Shown));
                // Switching it off gives every row back.
                Grid->SetFilterActive(false);
                EXPECT_EQ(ShownIds().size(), size_t(DataRows));
            }
}

} // namespace

namespace {

// Rows out of view while a grid is sub-grouped, each way a row can be: a
// hiding or a suppressing filter (also one on the sub-grouped column),
// HideRows, a contracted group, and a filter over contracted groups. The
// same rows stay out once the sub-groups stand. When they come back each
// data row lies under the sub-group header of its own value, its
// sub-grouped cell emptied as every other's; taking the sub-grouping and the
// grouping apart gives every row back whole, in the order a grid with
// nothing out of view ends in.
TEST_F(GroupedFilterTest, RowsOutOfViewWhileSubGroupingComeBackInTheirOwnSubGroup) {
    enum TOut { HidingFilter, SuppressingFilter, HiddenRows, Contracted, FilterOverContracted };
    // The sub-grouped column once the group column has left the grid; the
    // captions go into the column after it.
    constexpr Integer SubCol = Sub - 1, IdCol = Id - 1;
    // A filter keeps the rows flagged "keep", or those of sub-group value
    // "x": a filter on the sub-grouped column keeps its rows through the
    // sub-grouping, judging each by its own value.
    const struct {
        const char* Name;
        TOut Out;
        bool OnSub;
    } Ways[] = {{"a hiding filter", HidingFilter, false},
                {"a suppressing filter", SuppressingFilter, false},
                {"a hiding filter on the sub-grouped column", HidingFilter, true},
                {"a suppressing filter on the sub-grouped column", SuppressingFilter, true},
                {"HideRows", HiddenRows, false},
                {"a contracted group", Contracted, false},
                {"a hiding filter over contracted groups", FilterOverContracted, false}};
    Integer Seed = 500;
    for (const auto& Way : Ways)
        for (const bool Summary : {false, true})
            for (Integer Round = 0; Round < 6; ++Round) {
                SCOPED_TRACE(std::string(Way.Name) + (Summary ? ", summary rows" : "") + ", round " +
                             std::to_string(Round));
                // The same rows and steps with nothing out of view give the
                // order the rows end in.
                std::vector<Integer> Order;
                for (const bool Plain : {true, false}) {
                    std::mt19937 Random{unsigned(Seed)};
                    Free(Grid);
                    Grid = Create<TTestCore>(Form);
                    Grid->SetParent(Form);
                    Fill(Random, false);
                    Grid->Grouping()->SetSummary(Summary);
                    Grid->SetFilterType(Way.Out == SuppressingFilter ? ftSuppress : ftHide);
                    Grid->Group(Key);
                    if (!Plain) switch (Way.Out) {
                        case HidingFilter:
                        case SuppressingFilter:
                            if (Way.OnSub)
                                Grid->Filter()->Add(SubCol, u"x", foNONE);
                            else
                                Grid->Filter()->Add(FlagBefore, u"keep", foNONE);
                            Grid->SetFilterActive(true);
                            break;
                        case HiddenRows:
                            for (Integer r = Grid->RowCount() - 1; r >= Grid->FixedRows(); --r)
                                if (!Grid->IsNode(r) && !Grid->IsSummary(r) &&
                                    Grid->GridCells(FlagBefore, r) == u"drop")
                                    Grid->HideRows(r, r);
                            break;
                        case FilterOverContracted:
                            Grid->Filter()->Add(FlagBefore, u"keep", foNONE);
                            Grid->SetFilterActive(true);
                            [[fallthrough]];
                        case Contracted:
                            for (Integer r = Grid->RowCount() - 1; r >= Grid->FixedRows(); --r)
                                if (Grid->IsNode(r) && r % 2 == 1) Grid->ContractNode(Grid->RealRowIndex(r));
                            break;
                        }
                    Grid->SubGroup(SubCol);
                    // The same rows stay out of view (the groups open).
                    std::set<Integer> Kept;
                    for (Integer i = 1; i <= DataRows; ++i)
                        if (Plain || Way.Out == Contracted ||
                            (Way.OnSub ? Rows[size_t(i)].Sub == u"x" : Rows[size_t(i)].Flag1 == u"keep"))
                            Kept.insert(i);
                    EXPECT_EQ(Describe(ShownIds()), Describe(Kept)) << "sub-grouped";
                    switch (Way.Out) {
                    case HidingFilter:
                    case SuppressingFilter:
                    case FilterOverContracted:
                        Grid->SetFilterActive(false);
                        break;
                    case HiddenRows:
                        Grid->UnHideRowsAll();
                        break;
                    case Contracted:
                        break;
                    }
                    Grid->ExpandAll();
                    ASSERT_EQ(Grid->NumHiddenRows(), 0);
                    // Every data row under the sub-group header of its own
                    // value, each once.
                    String Caption;
                    std::set<Integer> Seen;
                    for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
                        if (Grid->IsSummary(r)) continue;
                        if (Grid->IsNode(r)) {
                            Caption = Grid->GetNodeLevel(r) > 1 ? Grid->GridCells(SubCol + 1, r) : u"\u00FF";
                            continue;
                        }
                        const Integer i = StrToIntDef(Grid->GridCells(IdCol, r), -1);
                        ASSERT_TRUE(i >= 1 && i <= DataRows && Seen.insert(i).second) << "row " << r;
                        EXPECT_EQ(Utf8(Caption), Utf8(Rows[size_t(i)].Sub)) << "id " << i << " at row " << r;
                        EXPECT_EQ(Utf8(Grid->GridCells(SubCol, r)), "") << "id " << i << " at row " << r;
                    }
                    EXPECT_EQ(Seen.size(), size_t(DataRows));
                    Grid->SubUnGroup(SubCol);
                    Grid->UnGroup();
                    ASSERT_EQ(Grid->RowCount(), DataRows + 1);
                    std::vector<Integer> Now;
                    for (Integer r = 1; r <= DataRows; ++r) {
                        const Integer i = StrToIntDef(Grid->GridCells(Id, r), -1);
                        ASSERT_TRUE(i >= 1 && i <= DataRows) << "row " << r;
                        const TRowData& D = Rows[size_t(i)];
                        EXPECT_EQ(Utf8(Grid->GridCells(FlagBefore, r) + Grid->GridCells(Key, r) +
                                       Grid->GridCells(Sub, r) + Grid->GridCells(FlagAfter, r)),
                                  Utf8(D.Flag1 + D.Key + D.Sub + D.Flag2))
                            << "id " << i << " at row " << r;
                        Now.push_back(i);
                    }
                    if (Plain)
                        Order = Now;
                    else
                        EXPECT_EQ(Now, Order);
                }
                ++Seed;
            }
}

} // namespace
