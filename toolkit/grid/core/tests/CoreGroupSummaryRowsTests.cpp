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

// Every real row in order: its text in column 1, marked as a node or a
// summary row and as hidden; what a refused move leaves as it was.
std::string RowsAsTheyStand(TTestCore* G) {
    std::string S;
    for (Integer Real = 0; Real < G->TotalRowCount(); ++Real) {
        const bool Shown = !G->IsHiddenRow(Real);
        S += G->NodeObjectOfReal(Real) ? "node " : G->IsSummaryOfReal(Real) ? "sum " : "";
        S += Utf8(G->AllCells(1, Real)) + (Shown ? "" : " hidden") + "; ";
    }
    return S;
}

} // namespace

// The displayed row of the k-th group's node row.
Integer NodeRowOf(TTestCore* G, int k) {
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (G->IsNode(r) && k-- == 0) return r;
    return -1;
}

// A sort orders the groups and the rows inside each group, and a row move
// takes a group node with its rows; either way every summary row stays the
// last row of its group, with its sums, also while it or a record is out of
// view (hidden by HideRows, by a hiding filter or kept 0 high by a
// suppressing one) and after it comes back.
TEST_F(CoreTest, SortsAndRowMovesOfAGroupedGridKeepEachSummaryRowUnderItsGroup) {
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
        {"MoveRow of the first node to the end",
         [](TTestCore* G, TSortDirection) { G->MoveRow(NodeRowOf(G, 0), G->RowCount() - 1); }, false},
        {"MoveRow of the last node to the top",
         [](TTestCore* G, TSortDirection) { G->MoveRow(NodeRowOf(G, 2), G->FixedRows()); }, false},
        {"MoveRows of the second node to the top",
         [](TTestCore* G, TSortDirection) { G->MoveRows(NodeRowOf(G, 1), G->FixedRows(), 1); }, false},
        {"MoveRows of the first node to the end",
         [](TTestCore* G, TSortDirection) { G->MoveRows(NodeRowOf(G, 0), G->RowCount(), 1); }, false},
        {"MoveRowsOnto of the second node onto the first",
         [](TTestCore* G, TSortDirection) {
             const Integer r = NodeRowOf(G, 1);
             G->MoveRowsOnto(r, r, NodeRowOf(G, 0));
         },
         false},
        {"MoveRowsOnto of the first node onto the last row",
         [](TTestCore* G, TSortDirection) {
             const Integer r = NodeRowOf(G, 0);
             G->MoveRowsOnto(r, r, G->RowCount() - 1);
         },
         false},
        {"SwapRows of the first two nodes",
         [](TTestCore* G, TSortDirection) { G->SwapRows(NodeRowOf(G, 0), NodeRowOf(G, 1)); }, false},
        {"SwapRows of the last two nodes",
         [](TTestCore* G, TSortDirection) { G->SwapRows(NodeRowOf(G, 2), NodeRowOf(G, 1)); }, false},
        {"MoveRow of a contracted node to the end",
         [](TTestCore* G, TSortDirection) {
             G->ContractNode(1);
             G->MoveRow(1, G->RowCount() - 1);
             G->ExpandAll();
         },
         false},
    };
    // How a row goes out of view, and comes back. The grid stands as
    // GroupedWithSums makes it: x's record 5 at real row 2, x's summary row
    // at 5 (21.00), y's at 9.
    struct TOutOfView {
        const char* Name;
        std::function<void(TTestCore*)> Out, Back;
    };
    const auto Filtered = [](TGridFilterType Type) {
        return [Type](TTestCore* G) {
            G->SetFilterNormalCellsOnly(false);
            G->SetFilterType(Type);
            G->Filter()->Add(1, u"!21.00", foNONE);
            G->SetFilterActive(true);
        };
    };
    const auto Unfiltered = [](TTestCore* G) { G->SetFilterActive(false); };
    const auto UnHide = [](TTestCore* G) { G->UnHideRowsAll(); };
    const TOutOfView Ways[] = {
        {"nothing out of view", [](TTestCore*) {}, [](TTestCore*) {}},
        {"a record hidden", [](TTestCore* G) { G->HideRow(2); }, UnHide},
        {"x's summary row hidden", [](TTestCore* G) { G->HideRow(5); }, UnHide},
        {"y's summary row hidden", [](TTestCore* G) { G->HideRow(9); }, UnHide},
        {"x's summary row out by a hiding filter", Filtered(ftHide), Unfiltered},
        {"x's summary row out by a suppressing filter", Filtered(ftSuppress), Unfiltered},
    };
    for (const TEntry& Entry : Entries)
        for (const TOutOfView& Way : Ways)
            for (const TSortDirection Dir : {sdAscending, sdDescending}) {
                if (!Entry.Directed && Dir == sdDescending) continue;
                SCOPED_TRACE(std::string(Entry.Name) +
                             (!Entry.Directed      ? ""
                              : Dir == sdAscending ? " up"
                                                   : " down") +
                             ", " + Way.Name);
                TTestCore* G = GroupedWithSums(Form);
                const std::vector<std::string> Before = GroupsWithSummaries(G);
                ASSERT_EQ(Before, (std::vector<std::string>{"1 3 | 4.00", "4 | 4.00", "5 7 9 | 21.00"}));
                Way.Out(G);
                Entry.Run(G, Dir);
                Way.Back(G);
                EXPECT_EQ(GroupsWithSummaries(G), Before);
                Free(G);
            }
}

// Seeded chains of sorts, row moves of group nodes, moves of summary rows on
// their own by every route (which move nothing), contractions and
// expansions, hidden records and summary rows, filters over summary rows and
// GroupSum on a grouped grid with summary rows, ungrouped at the end. After
// every step each group is its node row, its own records and its summary
// row right after them, holding the sum the last GroupSum gave it; its
// records are in view unless it is contracted or they were hidden, its
// summary row unless it was hidden. Ungrouped, the records are back with
// their keys, and no node or summary row is left.
TEST_F(CoreTest, GroupedChainsKeepEachSummaryRowAfterItsGroupWithItsSum) {
    constexpr Integer Records = 12;
    for (unsigned Seed = 1; Seed <= 12; ++Seed) {
        std::mt19937 Random(Seed);
        const auto Pick = [&Random](Integer Count) {
            return Integer(std::uniform_int_distribution<int>(0, int(Count) - 1)(Random));
        };
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(Records + 1);
        G->SetFixedRows(1);
        // Sorted by its keys first: one group per key.
        G->SortSettings()->SetAutoSortForGrouping(true);
        // Record v holds value v and the key of one of four groups.
        std::map<std::string, char> KeyOf;
        for (Integer r = 1; r <= Records; ++r) {
            const char Key = char('w' + Pick(4));
            KeyOf[std::to_string(r)] = Key;
            G->SetCells(1, r, IntToStr(r));
            G->SetCells(3, r, String(1, Char(Key)));
        }
        G->Grouping()->SetSummary(true);
        G->Group(3);
        std::map<char, std::string> Sums; // the text GroupSum left in each summary row
        std::map<char, bool> Contracted;
        std::map<std::string, bool> Hidden; // records hidden by HideRows
        std::map<char, bool> SummaryHidden; // summary rows hidden by HideRows
        std::vector<char> Keys;
        for (const auto& [Value, Key] : KeyOf)
            if (std::find(Keys.begin(), Keys.end(), Key) == Keys.end()) Keys.push_back(Key);
        // The key of the group whose node stands at displayed row r: that of
        // its first record (real row after it).
        const auto GroupAt = [&](Integer r) { return KeyOf[Utf8(G->AllCells(1, G->RealRowIndex(r) + 1))]; };
        const auto Nodes = [&] {
            std::vector<Integer> Out;
            for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
                if (G->IsNode(r)) Out.push_back(r);
            return Out;
        };
        const auto GroupSum = [&] {
            G->GroupSum(1);
            std::map<char, Integer> Total;
            for (const auto& [Value, Key] : KeyOf)
                if (!Hidden[Value]) Total[Key] += std::stoi(Value);
            // A summary row out of view is not written, nor one whose group
            // is contracted.
            for (const char Key : Keys)
                if (!Contracted[Key] && !SummaryHidden[Key]) {
                    char Text[32];
                    std::snprintf(Text, sizeof Text, "%d.00", int(Total[Key]));
                    Sums[Key] = Text;
                }
        };
        GroupSum();
        // Where the grid and the model part, or empty.
        const auto Differences = [&] {
            std::string D;
            char Open = 0; // the group whose records come, 0 between groups
            for (Integer Real = G->FixedRows(); Real < G->TotalRowCount(); ++Real) {
                const bool Shown = !G->IsHiddenRow(Real);
                const std::string Text = Utf8(G->AllCells(1, Real));
                const std::string At = " at real row " + std::to_string(Real) + "\n";
                if (G->NodeObjectOfReal(Real)) {
                    if (Open) D += std::string("group ") + Open + " without its summary row" + At;
                    if (!Shown) D += "a node row out of view" + At;
                    Open = KeyOf[Utf8(G->AllCells(1, Real + 1))];
                } else if (G->IsSummaryOfReal(Real)) {
                    if (!Open)
                        D += "a summary row outside a group" + At;
                    else if (Text != Sums[Open])
                        D += std::string("group ") + Open + " sums " + Text + ", not " + Sums[Open] + At;
                    else if (Shown == SummaryHidden[Open])
                        D += std::string("the summary row of group ") + Open + (Shown ? " in view" : " out of view") +
                             At;
                    Open = 0;
                } else {
                    const char Key = KeyOf[Text];
                    if (Key != Open) D += "record " + Text + " outside its group " + Key + At;
                    if (Shown == (Contracted[Key] || Hidden[Text]))
                        D += "record " + Text + (Shown ? " in view" : " out of view") + At;
                }
            }
            if (Open) D += std::string("group ") + Open + " without its summary row at the end\n";
            return D;
        };
        ASSERT_EQ(Differences(), "") << "seed " << Seed;
        struct TStep {
            const char* Name;
            std::function<void()> Run;
        };
        const auto Direction = [&] { return Pick(2) ? sdAscending : sdDescending; };
        const auto AnyNode = [&] {
            const std::vector<Integer> N = Nodes();
            return N[size_t(Pick(Integer(N.size())))];
        };
        // A displayed summary row, -1 when every one is hidden.
        const auto AnySummary = [&] {
            std::vector<Integer> Shown;
            for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
                if (G->IsSummary(r)) Shown.push_back(r);
            return Shown.empty() ? Integer(-1) : Shown[size_t(Pick(Integer(Shown.size())))];
        };
        const auto AnyRow = [&] { return G->FixedRows() + Pick(G->RowCount() - G->FixedRows()); };
        // A summary row asked to move on its own stays where it is.
        const auto MoveSummary = [&](const std::function<void(Integer Summary, Integer Target)>& Move) {
            if (const Integer S = AnySummary(); S >= 0) Move(S, AnyRow());
        };
        // A move or a sort while a filter (hiding or suppressing, picked)
        // keeps a group's summary row out of view; the filter then goes.
        const std::function<void()> NodeMoves[] = {
            [&] { G->Sort(1, Direction()); },
            [&] { G->MoveRow(AnyNode(), AnyRow()); },
            [&] { G->MoveRows(AnyNode(), G->FixedRows() + Pick(G->RowCount()), 1); },
            [&] {
                const Integer r = AnyNode();
                G->MoveRowsOnto(r, r, AnyRow());
            },
            [&] { G->SwapRows(AnyNode(), AnyNode()); },
        };
        const auto FilteredSummary = [&] {
            const Integer S = AnySummary();
            if (S < 0) return;
            G->SetFilterNormalCellsOnly(false);
            G->SetFilterType(Pick(2) ? ftHide : ftSuppress);
            G->Filter()->Clear();
            // Sums end in ".00", records and captions do not.
            G->Filter()->Add(1, u"!" + G->Cells(1, S), foNONE);
            G->SetFilterActive(true);
            NodeMoves[size_t(Pick(Integer(std::size(NodeMoves))))]();
            G->SetFilterActive(false);
            // Contractions hide their rows again.
            G->SetFilterType(ftHide);
            G->SetFilterNormalCellsOnly(true);
        };
        const auto HideSummary = [&] {
            const Integer S = AnySummary();
            if (S < 0 || G->RowCount() <= G->FixedRows() + 1) return;
            // The group whose records end right before it.
            Integer Node = S - 1;
            while (!G->IsNode(Node))
                --Node;
            SummaryHidden[GroupAt(Node)] = true;
            G->HideRow(G->RealRowIndex(S));
        };
        const TStep Steps[] = {
            {"Sort", [&] { G->Sort(1, Direction()); }},
            {"QSortIndexed",
             [&] {
                 G->SortIndexes()->Clear();
                 G->SortIndexes()->AddIndex(1, Direction() == sdAscending);
                 G->QSortIndexed();
             }},
            {"QuickSort",
             [&] {
                 G->SortSettings()->SetDirection(Direction());
                 G->QuickSort(1, G->FixedRows(), G->RowCount() - 1);
             }},
            {"MoveRow of a node", [&] { G->MoveRow(AnyNode(), G->FixedRows() + Pick(G->RowCount() - 1)); }},
            {"MoveRows of a node", [&] { G->MoveRows(AnyNode(), G->FixedRows() + Pick(G->RowCount()), 1); }},
            {"SwapRows of two nodes", [&] { G->SwapRows(AnyNode(), AnyNode()); }},
            {"ContractNode",
             [&] {
                 const Integer r = AnyNode();
                 Contracted[GroupAt(r)] = true;
                 G->ContractNode(G->RealRowIndex(r));
             }},
            {"ExpandNode",
             [&] {
                 const Integer r = AnyNode();
                 Contracted[GroupAt(r)] = false;
                 G->ExpandNode(G->RealRowIndex(r));
             }},
            {"HideRow of a record in view",
             [&] {
                 std::vector<Integer> Records;
                 for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
                     if (!G->IsNode(r) && !G->IsSummary(r)) Records.push_back(r);
                 if (Records.empty()) return;
                 const Integer r = Records[size_t(Pick(Integer(Records.size())))];
                 Hidden[Utf8(G->Cells(1, r))] = true;
                 G->HideRow(G->RealRowIndex(r));
             }},
            {"MoveRow of a summary row", [&] { MoveSummary([&](Integer S, Integer T) { G->MoveRow(S, T); }); }},
            {"MoveRows of a summary row",
             [&] { MoveSummary([&](Integer S, Integer T) { G->MoveRows(S, T, 1 + Pick(3)); }); }},
            {"MoveRowsOnto of a summary row",
             [&] { MoveSummary([&](Integer S, Integer T) { G->MoveRowsOnto(S, S, T); }); }},
            {"SwapRows of a summary row", [&] { MoveSummary([&](Integer S, Integer T) { G->SwapRows(S, T); }); }},
            {"HideRow of a summary row in view", HideSummary},
            {"a node moved or the grid sorted while a summary row is filtered out", FilteredSummary},
            {"UnHideRowsAll", // which opens the contracted nodes too
             [&] {
                 Hidden.clear();
                 SummaryHidden.clear();
                 Contracted.clear();
                 G->UnHideRowsAll();
             }},
            {"GroupSum", GroupSum},
        };
        std::string Done;
        for (int Step = 0; Step < 60; ++Step) {
            const TStep& S = Steps[Pick(Integer(std::size(Steps)))];
            S.Run();
            Done += std::string(S.Name) + "; ";
            const std::string D = Differences();
            ASSERT_EQ(D, "") << "seed " << Seed << " after " << Done;
        }
        // Ungrouped with a summary row hidden too, which goes as the others.
        HideSummary();
        ASSERT_EQ(Differences(), "") << "seed " << Seed << " after " << Done << "HideRow of a summary row";
        G->UnGroup();
        EXPECT_EQ(G->TotalRowCount(), Records + 1) << "seed " << Seed << " after " << Done;
        for (Integer Real = G->FixedRows(); Real < G->TotalRowCount(); ++Real) {
            const std::string Text = Utf8(G->AllCells(1, Real));
            EXPECT_EQ(Utf8(G->AllCells(3, Real)), std::string(1, KeyOf[Text]))
                << "record " << Text << ", seed " << Seed << " after " << Done;
            EXPECT_EQ(G->IsHiddenRow(Real), Hidden[Text]) << "record " << Text << ", seed " << Seed;
        }
        for (Integer r = 0; r < G->RowCount(); ++r)
            EXPECT_FALSE(G->IsSummary(r) || G->IsNode(r)) << "row " << r << ", seed " << Seed;
        Free(G);
    }
}

// A summary row's one place is right after its group's rows, as a child
// row's place is inside its node: asked to move on its own, by any route
// and to any row (the top, another group's node or record, the end), it
// stays where it is and nothing moves, the call answering the row it was
// asked to move; GroupSum then writes each group's sum into its own
// summary row.
TEST_F(CoreTest, ASummaryRowMovedOnItsOwnStaysAfterItsGroup) {
    struct TRoute {
        const char* Name;
        // Answers where the summary row stands afterwards, -1 when the
        // route answers nothing.
        std::function<Integer(TTestCore*, Integer Summary, Integer Target)> Run;
    };
    const TRoute Routes[] = {
        {"MoveRow", [](TTestCore* G, Integer S, Integer T) { return G->MoveRow(S, T); }},
        {"MoveRows of it", [](TTestCore* G, Integer S, Integer T) { return G->MoveRows(S, T, 1); }},
        {"MoveRows of it and the next row",
         [](TTestCore* G, Integer S, Integer T) { return G->MoveRows(S, T, 2); }},
        {"MoveRowsOnto", [](TTestCore* G, Integer S, Integer T) { return G->MoveRowsOnto(S, S, T); }},
        {"SwapRows from it",
         [](TTestCore* G, Integer S, Integer T) {
             G->SwapRows(S, T);
             return Integer(-1);
         }},
        {"SwapRows onto it",
         [](TTestCore* G, Integer S, Integer T) {
             G->SwapRows(T, S);
             return Integer(-1);
         }},
        {"SortLine",
         [](TTestCore* G, Integer S, Integer T) {
             EXPECT_FALSE(G->SortLine(1, S, T));
             EXPECT_FALSE(G->SortLine(1, T, S));
             return Integer(-1);
         }},
    };
    for (const bool Contracted : {false, true}) {
        TTestCore* Probe = GroupedWithSums(Form);
        if (Contracted) Probe->ContractNode(1);
        std::vector<Integer> Summaries;
        for (Integer r = Probe->FixedRows(); r < Probe->RowCount(); ++r)
            if (Probe->IsSummary(r)) Summaries.push_back(r);
        const Integer Rows = Probe->RowCount();
        Free(Probe);
        ASSERT_EQ(Summaries.size(), 3u);
        for (const TRoute& Route : Routes)
            for (const Integer Summary : Summaries)
                for (Integer Target = 1; Target < Rows; ++Target) {
                    if (Target == Summary) continue;
                    SCOPED_TRACE(std::string(Route.Name) + ", summary row " + std::to_string(Summary) +
                                 " to row " + std::to_string(Target) + (Contracted ? ", x contracted" : ""));
                    TTestCore* G = GroupedWithSums(Form);
                    if (Contracted) G->ContractNode(1);
                    G->SetRow(Summary);
                    const std::string Before = RowsAsTheyStand(G);
                    const Integer Answer = Route.Run(G, Summary, Target);
                    if (Answer >= 0) {
                        EXPECT_EQ(Answer, Summary);
                    }
                    EXPECT_EQ(RowsAsTheyStand(G), Before);
                    EXPECT_EQ(G->Row(), Summary);
                    G->ExpandAll();
                    G->GroupSum(1);
                    EXPECT_EQ(GroupsWithSummaries(G),
                              (std::vector<std::string>{"1 3 | 4.00", "4 | 4.00", "5 7 9 | 21.00"}));
                    Free(G);
                }
    }
}
