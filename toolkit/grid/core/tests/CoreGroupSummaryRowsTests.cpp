// The summary rows of a grouped grid against sorts and row moves: a group's
// summary row is part of its group, after the group's last row, wherever a
// sort or a move takes the group, and GroupSum writes each group's own sum
// into it.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Values in column 1, groups by column 3: x (5 9 7, sum 21), y (3 1, sum 4)
// and z (4, sum 4). Grouped with summary rows and summed over column 1, the
// groups stand as x (rows 1-4, summary 5), y (6-8, summary 9) and z (10-11,
// summary 12).
TTestCore* GroupedWithSums(TForm* Form) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(4);
    G->SetRowCount(7);
    G->SetFixedRows(1);
    const char16_t* Data[][2] = {{u"5", u"x"}, {u"3", u"y"}, {u"9", u"x"},
                                 {u"1", u"y"}, {u"7", u"x"}, {u"4", u"z"}};
    for (Integer r = 1; r < 7; ++r) {
        G->SetCells(1, r, Data[r - 1][0]);
        G->SetCells(3, r, Data[r - 1][1]);
    }
    G->Grouping()->SetSummary(true);
    G->Group(3);
    G->GroupSum(1);
    return G;
}

// Each group as its rows' values in value order, then its summary's text; a
// summary or row outside a group says so. The groups in text order.
std::vector<std::string> GroupsWithSummaries(TTestCore* G) {
    std::vector<std::string> Out, Rows;
    bool InGroup = false;
    auto Close = [&](const std::string& Summary) {
        std::sort(Rows.begin(), Rows.end());
        std::string Group;
        for (const std::string& Row : Rows)
            Group += Row + " ";
        Out.push_back(Group + "| " + Summary);
        Rows.clear();
        InGroup = false;
    };
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
        const std::string Text = Utf8(G->Cells(1, r));
        if (G->IsNode(r)) {
            if (InGroup) Close("no summary");
            InGroup = true;
        } else if (G->IsSummary(r)) {
            if (InGroup)
                Close(Text);
            else
                Out.push_back("summary outside a group: " + Text);
        } else if (InGroup) {
            Rows.push_back(Text);
        } else {
            Out.push_back("row outside a group: " + Text);
        }
    }
    if (InGroup) Close("no summary");
    std::sort(Out.begin(), Out.end());
    return Out;
}

} // namespace

// A sort orders the groups and the rows inside each group; every summary
// row stays the last row of its group, with its sums.
TEST_F(CoreTest, SortsOfAGroupedGridKeepEachSummaryRowUnderItsGroup) {
    struct TEntry {
        const char* Name;
        std::function<void(TTestCore*, TSortDirection)> Run;
        bool Directed = true;
    };
    const TEntry Entries[] = {
        {"Sort", [](TTestCore* G, TSortDirection Dir) { G->Sort(1, Dir); }},
        {"QSortIndexed",
         [](TTestCore* G, TSortDirection Dir) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(1, Dir == sdAscending);
             G->QSortIndexed();
         }},
        {"QuickSort",
         [](TTestCore* G, TSortDirection Dir) {
             G->SortSettings()->SetDirection(Dir);
             G->QuickSort(1, G->FixedRows(), G->RowCount() - 1);
         }},
        {"QSortGroup",
         [](TTestCore* G, TSortDirection Dir) {
             G->SortSettings()->SetColumn(1);
             G->SortSettings()->SetDirection(Dir);
             G->QSortGroup();
         }},
    };
    for (const TEntry& Entry : Entries)
        for (const bool Hide : {false, true})
            for (const TSortDirection Dir : {sdAscending, sdDescending}) {
                if (!Entry.Directed && Dir == sdDescending) continue;
                SCOPED_TRACE(std::string(Entry.Name) +
                             (!Entry.Directed      ? ""
                              : Dir == sdAscending ? " up"
                                                   : " down") +
                             (Hide ? ", a row hidden" : ""));
                TTestCore* G = GroupedWithSums(Form);
                const std::vector<std::string> Before = GroupsWithSummaries(G);
                ASSERT_EQ(Before, (std::vector<std::string>{"1 3 | 4.00", "4 | 4.00", "5 7 9 | 21.00"}));
                if (Hide) G->HideRow(2);
                Entry.Run(G, Dir);
                if (Hide) G->UnHideRowsAll();
                EXPECT_EQ(GroupsWithSummaries(G), Before);
            }
}

