// Sub-grouping and taking it apart: all header rows put in (and taken out)
// at once end as the walk over the rows putting each in at its turn; the
// own texts come back; and big grids sub-group, take apart, group among
// hidden rows and swap or move their rows at a cost that grows with the
// rows, not with their square.

#include "CoreTestSupport.h"
#include "GroupedGridState.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

using SubGroupingTest = CoreTest;

// Every cell's own text of every real row, shown or hidden (taking a
// sub-grouping apart shows every row, and a merged row shown shows its
// merge's text in every cell).
String AllTexts(TTestCore* G) {
    String S;
    for (Integer r = 0; r < G->TotalRowCount(); ++r) {
        S += u"\n";
        for (Integer c = 0; c < G->AllColCount(); ++c)
            S += (G->IsHiddenRow(r) ? G->AllCells(c, r) : G->GridCells(c, G->DisplRowIndex(r))) + u",";
    }
    return S;
}

// Random grids, grouped or not, with hidden rows (hidden by a hide, by a
// contracted node or under a suppressing filter type, suppressed by a
// contracted node), merges, summary rows, merged or coloured headers,
// ExpandOne, footers and a sub-grouping of another column already there:
// sub-grouping puts its header rows in at once as the walk puts each in at
// its turn (texts, records, heights, flags, nodes, the current cell, cell
// controls), and taking it apart ends the same both ways, with every own
// text back.
TEST_F(SubGroupingTest, SubGroupingAtOnceEndsAsPuttingEachRowInTurn) {
    std::mt19937 Random(2611);
    auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    for (Integer Round = 0; Round < 160; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        const Integer Seed = Pick(0, 1 << 30);
        Integer Column = 1;
        auto Make = [&](TTestCore* G) {
            std::mt19937 R(Seed);
            auto P = [&](Integer Lo, Integer Hi) {
                return std::uniform_int_distribution<Integer>(Lo, Hi)(R);
            };
            const Integer Rows = P(3, 40);
            G->SetParent(Form);
            G->SetFilterType(P(0, 1) ? ftSuppress : ftHide);
            G->SetColCount(6);
            G->SetRowCount(Rows);
            G->SetFixedRows(std::min(P(0, 1), Rows - 1));
            G->SetFixedCols(P(0, 1));
            G->ShowModified()->SetEnabled(true);
            G->Grouping()->SetSummary(P(0, 2) == 0);
            G->Grouping()->SetMergeHeader(P(0, 2) == 0);
            if (P(0, 1)) G->Grouping()->SetHeaderColor(0x00A0B0);
            G->SortSettings()->SetAutoSortForGrouping(P(0, 1) == 1);
            const char16_t* Keys[] = {u"a", u"b", u"c"};
            const char16_t* Subs[] = {u"x", u"y", u"z", u"w"};
            for (Integer r = 0; r < Rows; ++r) {
                G->SetCells(1, r, u"n" + IntToStr(r));
                G->SetCells(2, r, Keys[P(0, 2)]);
                G->SetCells(3, r, Subs[P(0, 3)]);
                G->SetCells(4, r, Subs[P(0, 1)]);
                G->SetCells(5, r, IntToStr(P(0, 9)));
                G->SetRowHeights(r, 18 + P(0, 6));
                if (P(0, 4) == 0) G->SetRowModified(r, true);
                if (P(0, 4) == 0) G->SetRowSelect(r, true);
                if (P(0, 6) == 0) G->ControlList()->AddControl(P(0, 5), r, nullptr);
            }
            if (Rows > 6 && P(0, 2) == 0) G->MergeCells(3, P(G->FixedRows(), Rows - 3), 1, 2);
            switch (P(0, 4)) {
            case 0:
                G->SetFixedFooters(1);
                break;
            case 1:
                G->FloatingFooter()->SetVisible(true);
                break;
            default:
                break;
            }
            const bool Grouped = P(0, 4) > 0;
            if (Grouped) G->Group(2);
            // After grouping, column 2 holds what was column 3.
            Column = Grouped ? 2 : 3;
            // (Taking the sub-grouping apart one header row at a time
            // re-lays the odd merged header row of another sub-grouping that
            // the other header rows, and the rows taken out at once, leave
            // torn: that way is only compared where headers are not merged.)
            if (Grouped && P(0, 2) == 0 && !G->Grouping()->MergeHeader()) G->SubGroup(3);
            if (P(0, 2) == 0) G->CellNode()->SetExpandOne(true);
            for (Integer k = P(0, 3); k > 0 && G->RowCount() > 3; --k) {
                const Integer d = P(G->FixedRows(), G->RowCount() - 2);
                switch (P(0, 2)) {
                case 0:
                    G->HideRows(G->RealRowIndex(d), G->RealRowIndex(d));
                    break;
                default:
                    if (G->IsNode(d)) G->ContractNode(G->RealRowIndex(d));
                    break;
                }
            }
            if (G->RowCount() > 1) G->FocusCell(P(0, 4), P(0, G->RowCount() - 1));
        };
        TTestCore* Each = Create<TOneByOneGroupingCore>(Form);
        TTestCore* Once = Create<TTestCore>(Form);
        Make(Each);
        Make(Once);
        const String Before = AllTexts(Once);
        const Integer Rows = Once->TotalRowCount();
        Each->SubGroup(Column);
        Once->SubGroup(Column);
        EXPECT_EQ(GroupedState(Once), GroupedState(Each));
        EXPECT_EQ(Once->NumNodes(), Each->NumNodes());
        for (Integer r = 0; r < Once->RowCount(); ++r)
            ASSERT_EQ(Once->GetSubNodeCount(r), Each->GetSubNodeCount(r)) << "row " << r;
        Each->SubUnGroup(Column);
        Once->SubUnGroup(Column);
        EXPECT_EQ(GroupedState(Once), GroupedState(Each));
        for (Integer r = 0; r < Once->RowCount(); ++r)
            ASSERT_EQ(Once->GetSubNodeCount(r), Each->GetSubNodeCount(r)) << "row " << r;
        // Taken apart, every row is back with its own texts.
        EXPECT_EQ(Once->TotalRowCount(), Rows);
        EXPECT_EQ(AllTexts(Once), Before);
        Free(Each);
        Free(Once);
    }
}

// A handler of OnRowCountChange that raises stops a grouping edit before it
// changes anything: every real row's texts, heights and hidden state, the
// nodes and the sort column are as they were, with rows hidden or not and
// a footer row or not. Made again without the handler, the edit ends as on
// a grid that never saw the refusal.
TEST_F(SubGroupingTest, ARefusedRowCountChangeLeavesTheGroupingAsItWas) {
    const auto GroupIt = [](TTestCore* G) { G->Group(2); };
    const auto SubGroupIt = [](TTestCore* G) { G->SubGroup(2); };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Before, Edit;
    } Edits[] = {
        {"Group", nullptr, GroupIt},
        {"UnGroup", GroupIt, [](TTestCore* G) { G->UnGroup(); }},
        {"SubGroup", GroupIt, SubGroupIt},
        {"SubGroup of an ungrouped grid", nullptr, SubGroupIt},
        {"SubUnGroup",
         [&](TTestCore* G) {
             GroupIt(G);
             SubGroupIt(G);
         },
         [](TTestCore* G) { G->SubUnGroup(2); }},
    };
    const auto State = [](TTestCore* G) {
        String S = IntToStr(G->RowCount()) + u" rows, " + IntToStr(G->NumNodes()) + u" nodes, sorted by " +
                   IntToStr(G->SortSettings()->Column());
        for (Integer r = 0; r < G->TotalRowCount(); ++r) {
            S += G->IsHiddenRow(r) ? u"\nhidden "
                                   : u"\n" + IntToStr(G->RowHeights(G->DisplRowIndex(r))) + u" ";
            for (Integer c = 0; c < G->AllColCount(); ++c)
                S += G->AllCells(c, r) + u",";
        }
        return S;
    };
    const auto Make = [&](bool Hidden, bool Footer) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(5);
        G->SetRowCount(13);
        const char16_t* Keys[] = {u"pear", u"fig", u"pear", u"kiwi", u"fig"};
        for (Integer r = 1; r < 13; ++r) {
            G->SetCells(1, r, u"r" + IntToStr(r));
            G->SetCells(2, r, Keys[r % 5]);
            G->SetCells(3, r, IntToStr(r % 3));
            G->SetRowHeights(r, 20 + r);
        }
        G->SetFixedFooters(Footer ? 1 : 0);
        if (Hidden) {
            G->HideRow(4);
            G->HideRows(8, 9);
        }
        return G;
    };
    for (const auto& E : Edits)
        for (const bool Hidden : {false, true})
            for (const bool Footer : {false, true}) {
                SCOPED_TRACE(std::string(E.Name) + (Hidden ? ", rows hidden" : "") +
                             (Footer ? ", a footer row" : ""));
                TTestCore* G = Make(Hidden, Footer);
                TTestCore* Twin = Make(Hidden, Footer);
                if (E.Before) {
                    E.Before(G);
                    E.Before(Twin);
                }
                const String Was = State(G);
                G->OnRowCountChange = [](TObject*, Integer, Integer) { throw Exception(u"refused"); };
                EXPECT_THROW(E.Edit(G), Exception);
                EXPECT_EQ(Utf8(State(G)), Utf8(Was));
                G->OnRowCountChange = nullptr;
                E.Edit(G);
                E.Edit(Twin);
                EXPECT_EQ(Utf8(State(G)), Utf8(State(Twin)));
                Free(G);
                Free(Twin);
            }
}

// Rows hidden anywhere in a group's runs, every set of them in turn: after
// sub-grouping each row of the group, shown or hidden, lies in exactly one
// sub-group, and a hidden row lies in the sub-group of its own value when
// that is the one before or after its place (a hidden row at the start of a
// run goes in after the run's header, not before it).
TEST_F(SubGroupingTest, RowsHiddenAnywhereInARunLieInTheirSubGroup) {
    const char16_t* Values[] = {u"x", u"x", u"y", u"y", u"y", u"z"};
    const Integer N = 6;
    for (Integer Hidden = 0; Hidden < (1 << N); ++Hidden) {
        std::string Set;
        for (Integer i = 0; i < N; ++i)
            if (Hidden & (1 << i)) Set += " " + std::to_string(i);
        SCOPED_TRACE("hidden rows of the group:" + Set);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SortSettings()->SetAutoSortForGrouping(false);
        G->SetColCount(5);
        G->SetRowCount(1 + N + 2);
        for (Integer r = 1; r < G->RowCount(); ++r) {
            G->SetCells(1, r, u"r" + IntToStr(r));
            G->SetCells(2, r, r <= N ? u"a" : u"b");
            G->SetCells(3, r, r <= N ? Values[r - 1] : u"w");
        }
        G->Group(2); // the group's header at 1, its rows at real 2 .. N + 1
        for (Integer i = 0; i < N; ++i)
            if (Hidden & (1 << i)) G->HideRows(2 + i, 2 + i);
        G->SubGroup(2); // the values in column 2, the captions in column 3
        // The sub-groups of the first group, as real first row, past-the-end
        // row and caption.
        struct TSub {
            Integer First, End;
            String Caption;
        };
        std::vector<TSub> Subs;
        for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
            if (G->IsNode(d) && G->GetNodeLevel(d) == 2 && G->GetParentRow(d) == 1)
                Subs.push_back({G->RealRowIndex(d), G->RealRowIndex(d) + G->GetNodeSpan(d), G->Cells(3, d)});
        if (Subs.empty()) {
            EXPECT_EQ(Hidden, (1 << N) - 1) << "a group with a shown row has a sub-group";
            Free(G);
            continue;
        }
        const Integer GroupEnd = G->RealRowIndex(1) + G->GetNodeSpan(1);
        for (Integer q = G->RealRowIndex(1) + 1; q < GroupEnd; ++q) {
            if (!G->IsHiddenRow(q) && G->IsNode(G->DisplRowIndex(q))) continue;
            size_t In = Subs.size(), Covering = 0;
            for (size_t k = 0; k < Subs.size(); ++k) {
                if (Subs[k].First < q && q < Subs[k].End) In = k, ++Covering;
            }
            ASSERT_EQ(Covering, 1u) << "real row " << q << " (" << Utf8(G->AllCells(1, q)) << ")";
            if (!G->IsHiddenRow(q)) continue;
            const String Own = G->AllCells(2, q);
            const bool Before = In > 0 && Subs[In - 1].Caption == Own;
            const bool After = In + 1 < Subs.size() && Subs[In + 1].Caption == Own;
            if (Before || After) {
                EXPECT_EQ(Utf8(Subs[In].Caption), Utf8(Own))
                    << "hidden real row " << q << " (" << Utf8(G->AllCells(1, q)) << ")";
            }
        }
        Free(G);
    }
}

// An edit of a group's or a sub-group's caption, by every route a caption
// takes one (a Cells write, a raw write, Replace, a typed edit), reaches the
// rows under it when the grouping is taken apart, also a row hidden
// meanwhile; every other row keeps its own value.
TEST_F(SubGroupingTest, AnEditedCaptionReachesItsRowsWhenTakenApart) {
    // Columns: 1 empty, 2 the group value, 3 the sub-group value, 4 the id.
    const char16_t* Keys[] = {u"", u"KA", u"KA", u"KB", u"KB", u"KC"};
    const char16_t* Subs[] = {u"", u"s1", u"s2", u"s1", u"s1", u"s1"};
    struct TRoute {
        const char* Name;
        bool EveryMatch; // edits every caption of the text, in any group
        std::function<void(TTestCore*, Integer, Integer, const String&, const String&)> Edit;
    };
    const TRoute Routes[] = {
        {"Cells", false,
         [](TTestCore* G, Integer c, Integer r, const String&, const String& New) {
             G->SetCells(c, r, New);
         }},
        {"GridCells", false,
         [](TTestCore* G, Integer c, Integer r, const String&, const String& New) {
             G->SetGridCells(c, r, New);
         }},
        {"Replace", true,
         [](TTestCore* G, Integer, Integer, const String& Old, const String& New) {
             Integer Captions = 0;
             for (Integer r = 1; r < G->RowCount(); ++r)
                 for (Integer c = 1; c < G->ColCount(); ++c)
                     Captions += G->GridCells(c, r) == Old ? 1 : 0;
             EXPECT_EQ(G->Replace(Old, New, TFindParams{fnIncludeHiddenRows, fnMatchCase, fnMatchFull}),
                       Captions);
         }},
        {"typed edit", false,
         [](TTestCore* G, Integer c, Integer r, const String&, const String& New) {
             G->SetEditText(c, r, New);
         }},
    };
    // The header edited: the group KA's, or the sub-group s1's under KB
    // (its rows ids 3 and 4; s1 stands under KA and KC too), or the
    // sub-group s2's under KA (id 2, which may be hidden).
    const struct {
        const char* Name;
        Integer Level;
        const char16_t* Group;
        const char16_t* Caption;
    } Headers[] = {{"group KA", 1, u"KA", u"KA"},
                   {"sub-group s1 of KB", 2, u"KB", u"s1"},
                   {"sub-group s2 of KA", 2, u"KA", u"s2"}};
    for (const TRoute& Route : Routes)
        for (const auto& Header : Headers)
            for (const bool Hide : {false, true}) {
                SCOPED_TRACE(std::string(Route.Name) + ", " + Header.Name + (Hide ? ", id 2 hidden" : ""));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Grid->SortSettings()->SetAutoSortForGrouping(false);
                Grid->SetColCount(5);
                Grid->SetRowCount(6);
                for (Integer r = 1; r < 6; ++r) {
                    Grid->SetGridCells(2, r, Keys[r]);
                    Grid->SetGridCells(3, r, Subs[r]);
                    Grid->SetGridCells(4, r, IntToStr(r));
                }
                if (Hide) Grid->HideRows(2, 2);
                Grid->Group(2);
                Grid->SubGroup(2); // the values in column 2, the captions in column 3
                // The header: its group's header first, then the sub-group's.
                Integer At = -1;
                String Group;
                for (Integer r = 1; r < Grid->RowCount() && At < 0; ++r) {
                    if (!Grid->IsNode(r)) continue;
                    if (Grid->GetNodeLevel(r) == 1) Group = Grid->GridCells(1, r);
                    if (Group == Header.Group && Grid->GetNodeLevel(r) == Header.Level &&
                        Grid->GridCells(Header.Level == 1 ? 1 : 3, r) == Header.Caption)
                        At = r;
                }
                ASSERT_GE(At, 0);
                Route.Edit(Grid, Header.Level == 1 ? 1 : 3, At, Header.Caption, u"NEW");
                ASSERT_EQ(Grid->GridCells(Header.Level == 1 ? 1 : 3, At), u"NEW");
                Grid->SubUnGroup(2);
                Grid->UnGroup();
                Grid->UnHideRowsAll();
                ASSERT_EQ(Grid->RowCount(), 6);
                for (Integer r = 1; r < 6; ++r) {
                    const Integer Id = StrToIntDef(Grid->GridCells(4, r), -1);
                    ASSERT_TRUE(Id >= 1 && Id <= 5) << "row " << r;
                    String Key = Keys[Id], Sub = Subs[Id];
                    const bool Under = Header.Level == 1 ? Key == Header.Caption
                                                         : Sub == Header.Caption &&
                                                               (Route.EveryMatch || Key == Header.Group);
                    if (Under) (Header.Level == 1 ? Key : Sub) = u"NEW";
                    EXPECT_EQ(Utf8(Grid->GridCells(2, r) + u"/" + Grid->GridCells(3, r)),
                              Utf8(Key + u"/" + Sub))
                        << "id " << Id;
                }
            }
}

// ExpandOne contracts every other node when one opens: sub-grouping opens
// the groups it puts rows into, and still gives every sub-group its header
// row with its caption, every header a node over its own rows, open.
TEST_F(SubGroupingTest, SubGroupingUnderExpandOneGivesEverySubGroupItsHeader) {
    Grid->SetColCount(4);
    Grid->SetRowCount(7);
    Grid->SetFixedRows(1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    const char16_t* Groups[] = {u"A", u"A", u"A", u"B", u"B", u"B"};
    const char16_t* Subs[] = {u"x", u"y", u"y", u"z", u"x", u"x"};
    for (Integer r = 1; r <= 6; ++r) {
        Grid->SetCells(1, r, Subs[r - 1]);
        Grid->SetCells(2, r, Groups[r - 1]);
        Grid->SetCells(3, r, u"n" + IntToStr(r));
    }
    Grid->CellNode()->SetExpandOne(true);
    Grid->Group(2);
    Grid->ExpandAll();
    Grid->SubGroup(1);
    // Header A, x, n1, y, n2, n3, header B, z, n4, x, n5, n6.
    const std::vector<String> Captions = {u"A", u"x", u"", u"y", u"", u"", u"B", u"z", u"", u"x", u"", u""};
    const std::vector<String> Names = {u"", u"", u"n1", u"", u"n2", u"n3",
                                       u"", u"", u"n4", u"", u"n5", u"n6"};
    const std::vector<Integer> Spans = {6, 2, -1, 3, -1, -1, 6, 2, -1, 3, -1, -1};
    ASSERT_EQ(Grid->RowCount(), 13);
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    for (Integer r = 1; r < 13; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const size_t i = size_t(r - 1);
        EXPECT_EQ(Grid->Cells(Spans[i] > 0 && r != 1 && r != 7 ? 2 : 1, r), Captions[i]);
        EXPECT_EQ(Grid->Cells(2, r), Spans[i] > 0 && r != 1 && r != 7 ? Captions[i] : Names[i]);
        EXPECT_EQ(Grid->GetNodeSpan(r), Spans[i]);
        EXPECT_FALSE(Grid->GetNodeState(r));
    }
    EXPECT_TRUE(Grid->CellNode()->ExpandOne());
    Grid->SubUnGroup(1);
    ASSERT_EQ(Grid->RowCount(), 9);
    for (Integer r = 2; r <= 4; ++r)
        EXPECT_EQ(Grid->Cells(1, r), Subs[r - 2]);
}

// A grouped grid of many rows with a value of its own in every row of the
// sub-grouped column: sub-grouping and taking it apart run in a child whose
// processor-time limit only catches work that grows with the square of the
// rows (a header row put in or taken out at a time, each moving every row
// below it or looking back over the rows before it).
TEST_F(SubGroupingTest, SubGroupingDistinctValuesAndTakingThemApartLoads) {
    constexpr Integer Rows = 200000;
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    Grid->SetFixedRows(1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetGridCells(1, r, u"v" + IntToStr(r));
        Grid->SetGridCells(2, r, IntToStr(r / 5000 + 1000));
        Grid->SetGridCells(3, r, IntToStr(r));
    }
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->Group(2);
            const Integer Grouped = Grid->RowCount();
            Grid->SubGroup(1);
            if (Grid->RowCount() != Grouped + Rows) return 1;
            if (Grid->Cells(2, 2) != u"v1" || Grid->GetNodeSpan(2) != 2 ||
                !Grid->IsNode(Grid->RowCount() - 2))
                return 2;
            Grid->SubUnGroup(1);
            if (Grid->RowCount() != Grouped) return 3;
            Grid->UnGroup();
            for (Integer r = 1; r <= Rows; ++r)
                if (Grid->Cells(1, r) != u"v" + IntToStr(r) || Grid->Cells(3, r) != IntToStr(r)) return 4;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Rows a hide keeps hidden stay hidden through grouping, each in its own
// group under a suppressing filter type too: grouping many rows into as many
// groups, and ungrouping them, runs in a child with a limit only work
// growing with the square of the rows reaches.
TEST_F(SubGroupingTest, GroupingAmongRowsHiddenUnderASuppressingFilterTypeLoads) {
    constexpr Integer Rows = 200000;
    Grid->SetColCount(3);
    Grid->SetRowCount(Rows + 1);
    Grid->SetFixedRows(1);
    Grid->SetFilterType(ftSuppress);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetGridCells(1, r, u"v" + IntToStr(r));
        Grid->SetGridCells(2, r, IntToStr(r));
    }
    for (Integer r = Rows - Rows % 10; r >= 10; r -= 10)
        Grid->HideRows(r, r);
    const Integer Hidden = Grid->NumHiddenRows();
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->Group(1);
            // Every row has its group's header, shown.
            if (Grid->NumHiddenRows() != Hidden || Grid->RowCount() != 2 * Rows - Hidden + 1) return 1;
            // Each hidden row stays after its header.
            if (!Grid->IsHiddenRow(20) || Grid->AllCells(1, 19) != u"v10" || Grid->AllCells(1, 20) != u"10" ||
                Grid->AllCells(1, 22) != u"11")
                return 2;
            Grid->UnGroup();
            if (Grid->RowCount() != Rows + 1 - Hidden) return 3;
            for (Integer r = 1; r <= Rows; ++r)
                if (Grid->AllCells(1, r) != u"v" + IntToStr(r) || Grid->AllCells(2, r) != IntToStr(r))
                    return 4;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// A sub-grouped grid keeps the own text of every row of the sub-grouped
// column: rows near the top swapped one at a time with rows near the end
// renumber only the kept texts of the two rows, in a child with a limit
// only work growing with the square of the rows reaches. Taken apart, every
// row has its own text back.
TEST_F(SubGroupingTest, SwappingRowsOfASubGroupedGridLoads) {
    constexpr Integer Rows = 200000, Swaps = 3000;
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    Grid->SetFixedRows(1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetGridCells(1, r, u"v" + IntToStr(r / 2));
        Grid->SetGridCells(2, r, u"g");
        Grid->SetGridCells(3, r, IntToStr(r));
    }
    Grid->Group(2);
    Grid->SubGroup(1);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            const Integer Last = Grid->RowCount() - 1;
            for (Integer k = 0; k < Swaps; ++k)
                Grid->SwapRows(3 + k, Last - k);
            Grid->SubUnGroup(1);
            // Each data row has its own text back beside its number.
            for (Integer r = 2; r < Grid->RowCount(); ++r)
                if (const String Number = Grid->Cells(2, r); !Number.empty())
                    if (Grid->Cells(1, r) != u"v" + IntToStr(StrToInt(Number) / 2)) return 1;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// The sub-group at the top of a sub-grouped grid moved with its rows to the
// end of its group, one at a time: each move looks at the merges on the
// moved rows and beside their two places, not at every cell between them,
// in a child with a limit only work growing with the square of the rows
// reaches. Taken apart, every row has its own text back, and the moved
// sub-groups' data rows stand last in the order they moved.
TEST_F(SubGroupingTest, MovingRowsOfASubGroupedGridToTheEndLoads) {
    constexpr Integer Rows = 200000, Moves = 400;
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    Grid->SetFixedRows(1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetGridCells(1, r, u"v" + IntToStr(r / 2));
        Grid->SetGridCells(2, r, u"g");
        Grid->SetGridCells(3, r, IntToStr(r));
    }
    Grid->Group(2);
    Grid->SubGroup(1);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            // The first sub-group moves with its rows to the end of the
            // group, each time.
            const Integer Count = Grid->RowCount(), Last = Count - 1;
            std::vector<String> Moved;
            for (Integer k = 0; k < Moves; ++k) {
                for (Integer r = 3; r < 2 + Grid->GetNodeSpan(2); ++r) Moved.push_back(Grid->Cells(2, r));
                Grid->MoveRow(2, Last);
            }
            if (Grid->RowCount() != Count || Moved.size() < Moves) return 1;
            Grid->SubUnGroup(1);
            // Each data row has its own text back beside its number.
            for (Integer r = 2; r < Grid->RowCount(); ++r)
                if (const String Number = Grid->Cells(2, r); !Number.empty())
                    if (Grid->Cells(1, r) != u"v" + IntToStr(StrToInt(Number) / 2)) return 2;
            // The moved data rows stand last, in the order they moved.
            std::vector<String> End;
            for (Integer r = Grid->RowCount() - 1; r > 0 && End.size() < Moved.size(); --r)
                if (!Grid->IsNode(r)) End.insert(End.begin(), Grid->Cells(2, r));
            return End == Moved ? 0 : 3;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

} // namespace
