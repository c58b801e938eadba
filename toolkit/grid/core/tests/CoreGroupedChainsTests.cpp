// Column edits on a grouped grid with hidden columns, sub-groups and merges:
// seeded chains against a plain model, and sub-groups over merged cells.

#include "CoreTestSupport.h"
#include "GroupedColumnChains.h"
#include "rtl/Convert.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

class GroupedChainsTest : public CoreTest {
protected:
    // An ungrouped grid of Cols x Rows with every column shown, one fixed
    // row, FixedCols fixed columns and no sorting on grouping.
    void Reset(Integer Cols, Integer Rows, Integer FixedCols, bool MergeHeader) {
        if (Grid->GroupColumn() >= 0) Grid->UnGroup();
        Grid->UnHideColumnsAll();
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(FixedCols);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Grid->Grouping()->SetMergeHeader(MergeHeader);
    }
    // Each column's texts by its header (a move reorders the columns), of
    // every row or of the data rows only.
    std::map<String, std::vector<String>> ColumnsByHeader(bool DataRowsOnly = false) {
        std::map<String, std::vector<String>> All;
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            for (Integer r = DataRowsOnly ? 1 : 0; r < Grid->RowCount(); ++r)
                if (!DataRowsOnly || (!Grid->IsNode(r) && !Grid->IsSummary(r)))
                    All[Grid->GridCells(c, 0)].push_back(Grid->GridCells(c, r));
        return All;
    }
};

// Columns in, out, moved, swapped, hidden and shown, the count cut, rows
// hidden and shown (before grouping and before or while sub-grouped too), a
// suppressing filter on and off, data rows removed, with sub-groups made and
// taken apart among the steps or not, over merged cells or not (merges
// before grouping, down the grouped column too, and in data rows while
// grouped). More seeds: bench/CoreGroupedChainsRun.cpp.
TEST_F(GroupedChainsTest, ColumnEditsWhileGroupedAgreeWithAPlainModel) {
    for (const bool Merges : {false, true})
        for (const bool SubGroups : {false, true})
            for (uint32_t Seed = 1; Seed <= 300; ++Seed)
                ASSERT_EQ(RunGroupedColumnChain(Form, {Seed, SubGroups, Merges}), "");
    // Seeds of the longer runs that once disagreed: a merge down the
    // sub-grouped column narrowed to one cell, displayed or hidden; a column
    // inserted among a merge's columns joining it, the merge then narrowed
    // to one cell; a merge's first column removed while its rows were
    // hidden; a merge's first row removed while its column was sub-grouped.
    for (const uint32_t Seed : {2928u, 9734u, 4210u, 6863u, 12983u, 16509u, 23648u, 35801u, 38625u, 36388u})
        for (const bool Merges : {false, true})
            for (const bool SubGroups : {false, true})
                EXPECT_EQ(RunGroupedColumnChain(Form, {Seed, SubGroups, Merges}), "");
}

} // namespace

namespace {

// A sub-group is made of the column's own cells: a merge over the column
// (from it, ending at it, across it) keeps its width and its text through
// SubGroup, and SubUnGroup or UnGroup give every cell its text back. No
// other column's text takes part: each sub-group caption is a value of the
// sub-grouped column.
TEST_F(GroupedChainsTest, ASubGroupOverMergedCellsLeavesTheMergesAndTheOtherColumnsAlone) {
    // Columns 1..5, grouped on 5; the sub-grouped column is 3.
    const struct {
        const char* Name;
        Integer From, Width;
    } Merges[] = {
        {"from the sub-grouped column", 3, 2},
        {"ending at the sub-grouped column", 2, 2},
        {"across the sub-grouped column", 2, 3},
        {"ending at it from the first column", 1, 3},
    };
    for (const auto& Merge : Merges)
        for (const bool ByUnGroup : {false, true}) {
            SCOPED_TRACE(std::string(Merge.Name) + (ByUnGroup ? ", UnGroup" : ", SubUnGroup"));
            if (Grid->GroupColumn() >= 0) Grid->UnGroup();
            Grid->SetColCount(6);
            Grid->SetRowCount(7);
            Grid->SetFixedRows(1);
            Grid->SetFixedCols(1);
            Grid->SortSettings()->SetAutoSortForGrouping(false);
            for (Integer r = 0; r < 7; ++r)
                for (Integer c = 0; c < 6; ++c) {
                    Grid->SplitCells(c, r);
                    Grid->SetGridCells(
                        c, r, r == 0 ? u"H" + IntToStr(c) : u"v" + IntToStr(r / 4) + u"_" + IntToStr(c));
                }
            // Row 2 merged: each cell keeps its own value, the first one's shows.
            Grid->MergeCells(Merge.From, 2, Merge.Width, 1);
            std::vector<String> Before;
            for (Integer r = 0; r < 7; ++r)
                for (Integer c = 0; c < 6; ++c)
                    Before.push_back(Grid->GridCells(c, r));
            Grid->Group(5);
            Grid->SubGroup(3);
            std::set<String> Captions;
            for (Integer r = 1; r < Grid->RowCount(); ++r) {
                if (Grid->IsNode(r) && Grid->GridCells(4, r) != u"") Captions.insert(Grid->GridCells(4, r));
                if (Grid->IsNode(r) || Grid->IsSummary(r)) continue;
                for (const Integer c : {1, 2, 4})
                    EXPECT_NE(Grid->GridCells(c, r), u"") << c << "," << r;
            }
            EXPECT_EQ(Captions, (std::set<String>{u"v0_3", u"v1_3"}));
            if (!ByUnGroup) Grid->SubUnGroup(3);
            Grid->UnGroup();
            std::vector<String> After;
            for (Integer r = 0; r < 7; ++r)
                for (Integer c = 0; c < 6; ++c)
                    After.push_back(Grid->GridCells(c, r));
            EXPECT_EQ(After, Before);
            EXPECT_EQ(Grid->BaseCell(Merge.From + Merge.Width - 1, 2), TPoint(Merge.From, 2));
            EXPECT_EQ(Grid->CellSpan(Merge.From, 2), TPoint(Merge.Width - 1, 0));
        }
}

} // namespace

namespace {

// Group captions show in the first displayed normal column: a hidden one
// does not take them at grouping, hiding their column hands them on, and
// showing a column before them again takes them back. Every value comes back
// with UnGroup.
TEST_F(GroupedChainsTest, TheGroupCaptionsShowInTheFirstDisplayedNormalColumn) {
    const struct {
        const char* Name;
        Integer HiddenBefore, Grouped; // real columns; -1 hides nothing
        std::function<void(TTestCore*)> Edit;
        Integer Captions; // the real column showing them after the edit
        Integer FixedCols = 1;
    } Cases[] = {
        {"the first column hidden before grouping", 1, 3, [](TTestCore*) {}, 2},
        {"the first two hidden before grouping on the second", 1, 3, [](TTestCore* G) { G->HideColumn(2); },
         3},
        {"the captions' column hidden while grouped", -1, 3, [](TTestCore* G) { G->HideColumn(1); }, 2},
        {"hidden and shown again", -1, 3,
         [](TTestCore* G) {
             G->HideColumn(1);
             G->UnHideColumn(1);
         },
         1},
        {"the hidden first column shown while grouped", 1, 2, [](TTestCore* G) { G->UnHideColumn(1); }, 1},
        {"a hidden column moved into the captions' place", 4, 2, [](TTestCore* G) { G->MoveColumn(3, 1); },
         1},
        {"two fixed columns", -1, 4, [](TTestCore*) {}, 2, 2},
        {"three fixed columns, grouped on the first normal one", -1, 3, [](TTestCore*) {}, 3, 3},
        {"two fixed columns, the first normal one hidden", 2, 4, [](TTestCore*) {}, 3, 2},
        {"two fixed columns, a column moved into the captions' place", -1, 5,
         [](TTestCore* G) { G->MoveColumn(4, 2); }, 2, 2},
    };
    for (const auto& Case : Cases)
        for (const bool MergeHeader : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (MergeHeader ? ", merged headers" : ""));
            Reset(6, 7, Case.FixedCols, MergeHeader);
            for (Integer r = 0; r < 7; ++r)
                for (Integer c = 0; c < 6; ++c)
                    Grid->SetGridCells(
                        c, r, r == 0 ? u"H" + IntToStr(c) : u"v" + IntToStr(r / 3) + u"_" + IntToStr(c));
            const auto Before = ColumnsByHeader();
            if (Case.HiddenBefore >= 0) Grid->HideColumn(Case.HiddenBefore);
            Grid->Group(Case.Grouped);
            Case.Edit(Grid);
            for (Integer r = 1; r < Grid->RowCount(); ++r) {
                if (!Grid->IsNode(r)) continue;
                const String Value = u"v" +
                                     IntToStr(r < 3   ? 0
                                              : r < 7 ? 1
                                                      : 2) +
                                     u"_" + IntToStr(Case.Grouped);
                EXPECT_EQ(Grid->GridCells(Case.Captions, r), Value) << "header row " << r;
                EXPECT_FALSE(Grid->IsHiddenColumn(Case.Captions));
                EXPECT_EQ(Grid->Cells(Grid->RealColIndex(Grid->DisplColIndex(Case.Captions)), r), Value);
            }
            Grid->UnGroup();
            Grid->UnHideColumnsAll();
            EXPECT_EQ(ColumnsByHeader(), Before);
        }
}

// With every normal column hidden the group captions wait in their hidden
// column: nothing is lost, and they show again in the first displayed
// normal column once there is one (shown again, or a new one), and UnGroup
// gives every value back.
TEST_F(GroupedChainsTest, TheGroupCaptionsWaitInAHiddenColumnUntilANormalColumnShows) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Back; // a normal column displayed again; none: UnGroup at once
        const char16_t* Showing;              // header of the column showing the captions
    } Cases[] = {
        {"the captions' own column shown", [](TTestCore* G) { G->UnHideColumn(3); }, u"H3"},
        {"the column before it shown", [](TTestCore* G) { G->UnHideColumn(2); }, u"H2"},
        {"every column shown", [](TTestCore* G) { G->UnHideColumnsAll(); }, u"H2"},
        {"a new column in at the end", [](TTestCore* G) { G->InsertCols(4, 1); }, u""},
        {"ungrouped while hidden", nullptr, nullptr},
    };
    for (const auto& Case : Cases)
        for (const bool MergeHeader : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (MergeHeader ? ", merged headers" : ""));
            Reset(5, 7, 2, MergeHeader);
            for (Integer r = 0; r < 7; ++r)
                for (Integer c = 0; c < 5; ++c)
                    Grid->SetGridCells(
                        c, r, r == 0 ? u"H" + IntToStr(c) : u"v" + IntToStr(r / 3) + u"_" + IntToStr(c));
            auto Before = ColumnsByHeader();
            // Grouped on the last column: the normal columns left are 2 and 3.
            Grid->Group(4);
            Grid->HideColumn(2);
            Grid->HideColumn(3);
            ASSERT_EQ(Grid->ColCount(), Grid->FixedCols()) << "no displayed normal column";
            if (Case.Back) {
                Case.Back(Grid);
                ASSERT_GT(Grid->ColCount(), Grid->FixedCols());
                const Integer Showing = Grid->RealColIndex(Grid->FixedCols());
                EXPECT_EQ(Grid->GridCells(Showing, 0), String(Case.Showing));
                for (Integer r = 1, Group = 0; r < Grid->RowCount(); ++r) {
                    if (!Grid->IsNode(r)) continue;
                    const String Value = u"v" + IntToStr(Group++) + u"_4";
                    EXPECT_EQ(Grid->Cells(Showing, r), Value) << "header row " << r;
                }
            }
            Grid->UnGroup();
            Grid->UnHideColumnsAll();
            auto After = ColumnsByHeader();
            // A column that came in is new and empty.
            if (const auto New = After.find(u""); New != After.end() && Before.count(u"") == 0)
                After.erase(New);
            EXPECT_EQ(After, Before);
        }
}

// SubUnGroup after the sub-grouped column, its captions' column or another
// column was swapped, moved or arranged gives the sub-grouped column its
// values back, and every other column keeps its own; UnGroup then gives the
// grid back as it was.
TEST_F(GroupedChainsTest, SubUnGroupAfterSwapsMovesAndArrangementsGivesEveryValueBack) {
    // Six columns, grouped on 6 (values by thirds of the rows); column 3 is
    // sub-grouped, its captions in column 4.
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
    } Edits[] = {
        {"the sub-grouped column swapped", [](TTestCore* G) { G->SwapColumns(3, 1); }},
        {"the captions' column swapped", [](TTestCore* G) { G->SwapColumns(4, 2); }},
        {"the two swapped with each other", [](TTestCore* G) { G->SwapColumns(3, 4); }},
        {"two others swapped", [](TTestCore* G) { G->SwapColumns(1, 5); }},
        {"the sub-grouped column moved", [](TTestCore* G) { G->MoveColumn(3, 5); }},
        {"the captions' column moved before it", [](TTestCore* G) { G->MoveColumn(4, 1); }},
        {"an arrangement",
         [](TTestCore* G) {
             ASSERT_TRUE(G->ArrangeColumnsAtOnce({0, 4, 5, 3, 1, 2}));
         }},
        {"an arrangement keeping the two",
         [](TTestCore* G) {
             ASSERT_TRUE(G->ArrangeColumnsAtOnce({0, 5, 3, 4, 2, 1}));
         }},
        {"swapped with a hidden column before",
         [](TTestCore* G) {
             G->HideColumn(1);
             G->SwapColumns(2, 4);
         }},
    };
    for (const auto& Edit : Edits)
        for (const bool MergeHeader : {false, true}) {
            SCOPED_TRACE(std::string(Edit.Name) + (MergeHeader ? ", merged headers" : ""));
            Reset(7, 10, 1, MergeHeader);
            for (Integer r = 0; r < 10; ++r)
                for (Integer c = 0; c < 7; ++c) {
                    // Column 6 by thirds, column 3 two values in each third,
                    // the others one value a row.
                    Integer Value = r;
                    if (c == 6) Value = (r - 1) / 3;
                    if (c == 3) Value = (r - 1) % 3 / 2;
                    Grid->SetGridCells(
                        c, r, r == 0 ? u"H" + IntToStr(c) : u"v" + IntToStr(Value) + u"_" + IntToStr(c));
                }
            const auto Before = ColumnsByHeader(true);
            Grid->Group(6);
            Grid->SubGroup(3);
            Edit.Edit(Grid);
            Integer Sub = -1;
            for (Integer c = 0; c < Grid->AllColCount(); ++c)
                if (Grid->GridCells(c, 0) == u"H3") Sub = c;
            ASSERT_GE(Sub, 0);
            Grid->SubUnGroup(Sub);
            Integer Headers = 0;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                Headers += Grid->IsNode(r) ? 1 : 0;
            EXPECT_EQ(Headers, 3) << "the groups' header rows alone are left";
            auto Grouped = ColumnsByHeader(true);
            auto Expected = Before;
            Expected.erase(u"H6");
            EXPECT_EQ(Grouped, Expected) << "after SubUnGroup";
            Grid->UnGroup();
            Grid->UnHideColumnsAll();
            EXPECT_EQ(ColumnsByHeader(true), Before) << "after UnGroup";
        }
}

} // namespace

namespace {

// A row hidden before SubGroup keeps its cell; one hidden while sub-grouped
// had it emptied. SubUnGroup gives each its own value back, whether the rows
// hidden come back with it (ftHide) or stay hidden until shown (ftSuppress).
TEST_F(GroupedChainsTest, SubUnGroupGivesRowsHiddenBeforeOrWhileSubGroupedTheirOwnValues) {
    const std::vector<String> Groups{u"A", u"A", u"A", u"B", u"B", u"B"};
    const std::vector<String> Subs{u"x", u"x", u"y", u"y", u"z", u"z"};
    const std::vector<String> Numbers{u"1", u"2", u"3", u"4", u"5", u"6"};
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool HiddenBefore : {true, false}) {
            SCOPED_TRACE(std::string(Type == ftHide ? "ftHide" : "ftSuppress") +
                         (HiddenBefore ? ", hidden before SubGroup" : ", hidden while sub-grouped"));
            Reset(4, 7, 1, false);
            Grid->UnHideRowsAll();
            Grid->SetFilterType(Type);
            for (Integer c = 0; c < 4; ++c)
                Grid->SetGridCells(c, 0, u"H" + IntToStr(c));
            for (Integer r = 1; r < 7; ++r) {
                Grid->SetGridCells(1, r, Groups[size_t(r - 1)]);
                Grid->SetGridCells(2, r, Subs[size_t(r - 1)]);
                Grid->SetGridCells(3, r, Numbers[size_t(r - 1)]);
            }
            Grid->Group(1); // the sub-values in column 1 now, the numbers in 2
            // The "y" row among the "x" rows: shown again, it comes back
            // under the "x" sub-group.
            const auto HideThird = [&] {
                for (Integer r = 1; r < Grid->RowCount(); ++r)
                    if (!Grid->IsNode(r) && Grid->GridCells(2, r) == u"3")
                        Grid->HideRow(Grid->RealRowIndex(r));
            };
            if (HiddenBefore) HideThird();
            Grid->SubGroup(1);
            if (!HiddenBefore) HideThird();
            Grid->SubUnGroup(1);
            Grid->UnHideRowsAll();
            EXPECT_EQ(ColumnsByHeader(true)[u"H2"], Subs);
            Grid->UnGroup();
            const auto Columns = ColumnsByHeader(true);
            EXPECT_EQ(Columns.at(u"H1"), Groups);
            EXPECT_EQ(Columns.at(u"H2"), Subs);
            EXPECT_EQ(Columns.at(u"H3"), Numbers);
        }
}

} // namespace
