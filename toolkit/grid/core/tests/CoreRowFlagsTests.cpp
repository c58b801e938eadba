// The disjunct row selection and the modified and disabled row flags belong
// to their rows: every insert, removal, move, hide and sort keeps them on the
// records they were set on, and removing the selection removes those records.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sys/resource.h>

namespace {

class RowFlagsTest : public CoreTest {
protected:
    // Rows 1 .. Rows - 1 hold "r1" .. in column 1; row 0 is the header.
    void Fill(Integer Rows) {
        Grid->SetColCount(3);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetCells(1, 0, u"head");
        for (Integer r = 1; r < Rows; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        Grid->ShowModified()->SetEnabled(true);
        Grid->SetUseEnabledRows(true);
    }
    void SetPersistent(bool Value) { Grid->MouseActions()->PlainSettings().RowSelectPersistent = Value; }
    // The records of the displayed rows that carry a flag, in row order.
    String Flagged(const std::function<bool(Integer Displayed)>& HasFlag) {
        String S;
        for (Integer d = 0; d < Grid->RowCount(); ++d)
            if (HasFlag(d)) S += (S.empty() ? u"" : u",") + Grid->Cells(1, d);
        return S;
    }
    String Selected() {
        return Flagged([&](Integer d) { return Grid->RowSelect(Grid->RowSelectIndex(d)); });
    }
    String Modified() {
        return Flagged([&](Integer d) { return Grid->RowModified(Grid->RealRowIndex(d)); });
    }
    String Disabled() {
        return Flagged([&](Integer d) { return !Grid->RowEnabled(Grid->RealRowIndex(d)); });
    }
    // The selected rows as SelectedRow lists them, as records.
    String Listed() {
        String S;
        for (Integer i = 0; i < Grid->SelectedRowCount(); ++i)
            S += (i ? u"," : u"") + Grid->Cells(1, Grid->MouseActions()->Settings().RowSelectPersistent
                                                       ? Grid->DisplRowIndex(Grid->SelectedRow(i))
                                                       : Grid->SelectedRow(i));
        return S;
    }
    String Column() {
        String S;
        for (Integer d = 1; d < Grid->RowCount(); ++d) S += (d > 1 ? u"," : u"") + Grid->Cells(1, d);
        return S;
    }
};

TEST_F(RowFlagsTest, FlagsStayOnTheirRecordsThroughEveryStructureEdit) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
    } Cases[] = {
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(3, 2); }},
        {"DeleteRows", [](TTestCore* G) { G->DeleteRows(3, 2); }},
        {"InsertRows", [](TTestCore* G) { G->InsertRows(3, 2); }},
        {"MoveRows", [](TTestCore* G) { G->MoveRows(2, 15, 3); }},
        {"MoveRow", [](TTestCore* G) { G->MoveRow(8, 2); }},
        {"MoveRow down", [](TTestCore* G) { G->MoveRow(3, 15); }},
        {"RemoveRowList", [](TTestCore* G) {
             TIntList L(0, 0);
             L.Add(2);
             L.Add(3);
             G->RemoveRowList(&L);
         }},
        {"HideRows", [](TTestCore* G) { G->HideRows(3, 4); }},
        {"SwapRows", [](TTestCore* G) { G->SwapRows(8, 3); }},
        {"Sort", [](TTestCore* G) { G->Sort(1, sdDescending); }},
        {"HideRows then InsertRows", [](TTestCore* G) {
             G->HideRows(3, 4);
             G->InsertRows(5, 2);
         }},
        {"HideRows then RemoveRows", [](TTestCore* G) {
             G->HideRows(3, 4);
             G->RemoveRows(5, 1);
         }},
        {"HideRows then MoveRows", [](TTestCore* G) {
             G->HideRows(3, 4);
             G->MoveRows(2, 14, 4);
         }},
        {"HideRows then Sort", [](TTestCore* G) {
             G->HideRows(3, 4);
             G->Sort(1, sdDescending);
         }},
    };
    for (const bool Persistent : {false, true})
        for (const auto& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (Persistent ? " (persistent)" : ""));
            TearDown();
            SetUp();
            Fill(21);
            SetPersistent(Persistent);
            Grid->SetRowSelect(Grid->RowSelectIndex(8), true);
            Grid->SetRowSelect(Grid->RowSelectIndex(12), true);
            Grid->SetRowModified(8, true);
            Grid->SetRowModified(12, true);
            Grid->SetRowEnabled(10, false);
            Case.Edit(Grid);
            Grid->UnHideRowsAll();
            EXPECT_EQ(Selected(), u"r8,r12");
            EXPECT_EQ(Modified(), Selected());
            EXPECT_EQ(Disabled(), u"r10");
            EXPECT_EQ(Grid->SelectedRowCount(), 2);
            EXPECT_EQ(Grid->RowSelectCount(), 2);
            EXPECT_EQ(Grid->ModifiedRowCount(), 2);
        }
}

TEST_F(RowFlagsTest, RemovedRowsTakeTheirFlagsAlong) {
    Fill(21);
    for (const Integer r : {3, 4, 9}) {
        Grid->SetRowSelect(r, true);
        Grid->SetRowModified(r, true);
        Grid->SetRowEnabled(r, false);
    }
    Grid->RemoveRows(3, 2);
    Grid->DeleteRows(7, 1); // r9
    EXPECT_EQ(Selected(), u"");
    EXPECT_EQ(Modified(), u"");
    EXPECT_EQ(Disabled(), u"");
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
    EXPECT_EQ(Grid->ModifiedRowCount(), 0);
}

TEST_F(RowFlagsTest, RemoveSelectedRowsRemovesTheSelectedRecordsAfterEdits) {
    Fill(11);
    Grid->SetRowSelect(8, true);
    Grid->RemoveRows(2, 1);
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Column(), u"r1,r3,r4,r5,r6,r7,r9,r10");
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
}

TEST_F(RowFlagsTest, HideInsertThenRemoveTheSelection) {
    // What a user does: select rows, hide some above them, insert, remove
    // the selection, show everything again.
    Fill(21);
    SetPersistent(true);
    for (const Integer r : {2, 6, 7, 15}) Grid->SetRowSelect(r, true);
    Grid->SetRowModified(16, true);
    Grid->SetRowEnabled(5, false);
    Grid->SetRowHeights(Grid->DisplRowIndex(16), 40);
    Grid->HideRows(3, 4);
    Grid->InsertRows(4, 2); // before r6
    Grid->SetCells(1, 4, u"n1");
    Grid->SetCells(1, 5, u"n2");
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Column(), u"r1,r5,n1,n2,r8,r9,r10,r11,r12,r13,r14,r16,r17,r18,r19,r20");
    EXPECT_EQ(Grid->NumHiddenRows(), 2);
    Grid->UnHideRowsAll();
    EXPECT_EQ(Column(), u"r1,r3,r4,r5,n1,n2,r8,r9,r10,r11,r12,r13,r14,r16,r17,r18,r19,r20");
    EXPECT_EQ(Selected(), u"");
    EXPECT_EQ(Modified(), u"r16");
    EXPECT_EQ(Disabled(), u"r5");
    EXPECT_EQ(Grid->RowHeights(14), 40) << "r16 kept its height";
    EXPECT_EQ(Grid->RowCount(), 19);
}

TEST_F(RowFlagsTest, GroupingAfterAMovePicksExactlyTheRecordsPickedBefore) {
    // The current cell's selection stands where r3 was before the move;
    // neither the grouping nor its end turns it, or the row the current
    // row lands on, into picked rows. With summaries the last row is one,
    // and the current row on it is pulled back as the ungrouping removes it.
    for (const bool Summary : {false, true})
        for (const bool Persistent : {false, true}) {
            SCOPED_TRACE(std::string(Persistent ? "persistent" : "by displayed row") +
                         (Summary ? ", summaries" : ""));
            Fill(10);
            SetPersistent(Persistent);
            Grid->Grouping()->SetSummary(Summary);
            for (Integer r = 1; r < 10; ++r)
                Grid->SetCells(2, r, r % 3 == 0 ? u"a" : u"b");
            Grid->SetRow(3);
            Grid->SetRowSelect(6, true);
            EXPECT_EQ(Selected(), u"r3,r6");
            Grid->MoveRow(3, 8);
            EXPECT_EQ(Selected(), u"r6,r3");
            Grid->Group(2);
            String Picked;
            for (Integer d = 1; d < Grid->RowCount(); ++d)
                if (Grid->RowSelect(Grid->RowSelectIndex(d)))
                    Picked += (Picked.empty() ? u"" : u",") + Grid->Cells(1, d) +
                              (Grid->IsNode(d) ? u"(node)" : u"");
            EXPECT_EQ(Picked, u"r6,r3");
            // The ungrouping takes the header and summary rows out: the
            // current row on the last row is pulled back.
            const Integer Last = Grid->RowCount() - 1;
            Grid->SetRow(Last);
            Grid->SetRowSelect(Persistent ? Grid->RealRowIndex(Last) : Last, false);
            Grid->UnGroup();
            EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
            EXPECT_EQ(Selected(), u"r6,r3");
            Grid->ClearRowSelect();
        }
}

TEST_F(RowFlagsTest, ARemovalThatPullsTheCurrentRowBackDoesNotPickIt) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> RemoveLastTwo;
    } Removals[] = {
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(6, 2); }},
        {"DeleteRows", [](TTestCore* G) { G->DeleteRows(6, 2); }},
        {"RemoveRowList",
         [](TTestCore* G) {
             TIntList L(0, 0);
             L.Add(6);
             L.Add(7);
             G->RemoveRowList(&L);
         }},
        {"HideRows", [](TTestCore* G) { G->HideRows(6, 7); }},
        {"HideRowList",
         [](TTestCore* G) {
             TIntList L(0, 0);
             L.Add(6);
             L.Add(7);
             G->HideRowList(&L);
         }},
    };
    // The last two records go from under the current row, with a footer
    // row after them or none.
    for (const Integer Footers : {0, 1})
        for (const auto& Removal : Removals) {
            SCOPED_TRACE(std::string(Removal.Name) + (Footers ? " before a footer row" : ""));
            Fill(8 + Footers);
            Grid->SetFixedFooters(Footers);
            Grid->SetRow(7);
            Grid->SetRowSelect(7, false);
            Grid->SetRowSelect(2, true);
            Removal.RemoveLastTwo(Grid);
            EXPECT_EQ(Grid->Row(), 5);
            EXPECT_EQ(Selected(), u"r2");
            EXPECT_EQ(Grid->SelectedRowCount(), 1);
            Grid->UnHideRowsAll();
            Grid->ClearRowSelect();
            Grid->SetFixedFooters(0);
        }
}

TEST_F(RowFlagsTest, ASelectionThatIsNotPersistentLeavesHiddenRowsOutUntilTheyComeBack) {
    Fill(11);
    for (const Integer r : {2, 3, 8}) Grid->SetRowSelect(r, true);
    Grid->HideRows(3, 4);
    EXPECT_EQ(Selected(), u"r2,r8");
    EXPECT_EQ(Listed(), u"r2,r8");
    Grid->UnHideRowsAll();
    EXPECT_EQ(Selected(), u"r2,r3,r8");
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Column(), u"r1,r4,r5,r6,r7,r9,r10");

    // Persistent: the hidden row keeps its selection and is listed by its
    // real index.
    TearDown();
    SetUp();
    Fill(11);
    SetPersistent(true);
    for (const Integer r : {2, 3, 8}) Grid->SetRowSelect(r, true);
    Grid->HideRows(3, 4);
    EXPECT_EQ(Grid->SelectedRowCount(), 3);
    EXPECT_EQ(Grid->SelectedRow(1), 3);
    Grid->UnHideRowsAll();
    EXPECT_EQ(Selected(), u"r2,r3,r8");
    EXPECT_EQ(Listed(), u"r2,r3,r8");
}

TEST_F(RowFlagsTest, FlagsFollowTheRealRowWhenRowsAboveAreHidden) {
    Fill(21);
    Grid->SetRowModified(6, true);
    Grid->SetRowEnabled(6, false);
    Grid->HideRows(3, 4);
    Grid->RemoveRows(5, 1); // displayed 5 is r7
    Grid->InsertRows(3, 1); // before r5
    Grid->UnHideRowsAll();
    EXPECT_EQ(Modified(), u"r6");
    EXPECT_EQ(Disabled(), u"r6");
}

TEST_F(RowFlagsTest, RemoveUnSelectedRowsKeepsTheSelectedRecords) {
    Fill(11);
    SetPersistent(true);
    for (const Integer r : {2, 5, 9}) Grid->SetRowSelect(r, true);
    Grid->MoveRow(9, 1);
    Grid->RemoveUnSelectedRows();
    EXPECT_EQ(Column(), u"r9,r2,r5");
    EXPECT_EQ(Selected(), u"r9,r2,r5");
}

// Disabling the current row moves it to the first other enabled row from
// the first normal row: disabling 200,000 rows one by one, each the current
// row in turn, loads in a child whose processor-time limit only catches a
// walk over the rows disabled before; the current row ends on the last one
// (no enabled row is left to go to). Then a seeded chain of flag changes,
// hides and row edits with the current row disabled now and then, each
// move checked against the plain walk over the displayed rows.
TEST_F(RowFlagsTest, DisablingTheCurrentRowMovesItToTheFirstOtherEnabledRowAndLoads) {
    constexpr Integer Rows = 200000;
    Fill(Rows + 1);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer r = 1; r <= Rows; ++r) {
                if (Grid->Row() != r) return 1;
                Grid->SetRowEnabled(r, false);
            }
            if (Grid->Row() != Rows) return 2;
            for (Integer r = 1; r <= Rows; r += 997)
                if (Grid->RowEnabled(r)) return 3;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);

    TearDown();
    SetUp();
    Fill(40);
    std::mt19937 Random(7);
    const auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    for (Integer Step = 0; Step < 3000; ++Step) {
        const Integer d = Pick(1, Grid->RowCount() - 1), Real = Grid->RealRowIndex(d);
        switch (Pick(0, 9)) {
        case 0:
            Grid->HideRow(Real);
            break;
        case 1:
            Grid->UnHideRowsAll();
            break;
        case 2:
            Grid->InsertRows(d, 1);
            break;
        case 3:
            if (Grid->RowCount() > 3) Grid->RemoveRows(d, 1);
            break;
        case 4:
            Grid->SwapRows(d, Pick(1, Grid->RowCount() - 1));
            break;
        case 5:
            Grid->SetRow(d);
            break;
        default: {
            // The current row, or another one, disabled or enabled.
            const Integer Target = Pick(0, 1) ? Grid->RealRowIndex(Grid->Row()) : Real;
            const bool Value = Pick(0, 2) == 0;
            Integer Expected = Grid->Row();
            if (Target == Grid->RealRowIndex(Grid->Row()))
                for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
                    if (Grid->RealRowIndex(r) != Target && Grid->RowEnabled(Grid->RealRowIndex(r))) {
                        Expected = r;
                        break;
                    }
            Grid->SetRowEnabled(Target, Value);
            ASSERT_EQ(Grid->Row(), Expected) << "step " << Step;
        }
        }
    }
}

// A program showing how many rows are selected and modified as it selects
// and marks each row, and again as it unselects each: every count is kept
// by the edits, not counted over the rows, in a child with a limit only work
// growing with the square of the rows reaches.
TEST_F(RowFlagsTest, CountingTheSelectedAndModifiedRowsAfterEachRowLoads) {
    constexpr Integer Rows = 100000;
    Fill(Rows + 1);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer r = 1; r <= Rows; ++r) {
                Grid->SetRowSelect(r, true);
                Grid->SetRowModified(r, true);
                if (Grid->RowSelectCount() != r || Grid->ModifiedRowCount() != r) return 1;
            }
            for (Integer r = 1; r <= Rows; ++r) {
                Grid->SetRowSelect(r, false);
                if (Grid->RowSelectCount() != Rows - r) return 2;
            }
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Seeded chains of selects, unselects, modified marks and every edit that
// moves, adds, takes out, hides or shows rows (a table of routes), with the
// selection by displayed row and by real row: after every step the counts
// agree with a plain recount of the rows' identities (column 1), and each
// row's flags with the identities selected and marked. Without a persistent
// selection a row out of the display is out of the selection and comes back
// into it with its row.
TEST_F(RowFlagsTest, CountsAgreeWithAPlainRecountThroughChainsOfEveryRoute) {
    for (const bool Persistent : {false, true})
        for (const uint32_t Seed : {11u, 12u, 13u}) {
            SCOPED_TRACE(std::string(Persistent ? "persistent" : "displayed") + ", seed " +
                         std::to_string(Seed));
            TearDown();
            SetUp();
            Fill(30);
            SetPersistent(Persistent);
            Grid->SetFilterType(Seed % 2 ? ftSuppress : ftHide);
            std::mt19937 Random(Seed);
            const auto Pick = [&](Integer Lo, Integer Hi) {
                return std::uniform_int_distribution<Integer>(Lo, std::max(Lo, Hi))(Random);
            };
            Integer NextId = 30;
            // New rows get identities of their own; column 2 holds sort and
            // filter keys.
            const auto Name = [&](Integer From, Integer Count) {
                for (Integer d = From; d < From + Count; ++d) {
                    Grid->SetCells(1, d, u"r" + IntToStr(NextId++));
                    Grid->SetCells(2, d, IntToStr(Pick(0, 3)));
                }
            };
            Name(1, 29);
            std::set<String> Selected, Modified;
            const auto Displayed = [&](Integer d) { return Grid->Cells(1, d); };
            const auto Random1 = [&] { return Pick(1, Grid->RowCount() - 1); };
            const struct {
                const char* Name;
                std::function<void()> Run;
            } Routes[] = {
                {"select",
                 [&] {
                     const Integer d = Random1();
                     Grid->SetRowSelect(Grid->RowSelectIndex(d), true);
                     Selected.insert(Displayed(d));
                 }},
                {"unselect",
                 [&] {
                     const Integer d = Random1();
                     Grid->SetRowSelect(Grid->RowSelectIndex(d), false);
                     Selected.erase(Displayed(d));
                 }},
                {"mark modified",
                 [&] {
                     const Integer d = Random1();
                     const bool Value = Pick(0, 2) > 0;
                     Grid->SetRowModified(Grid->RealRowIndex(d), Value);
                     Value ? void(Modified.insert(Displayed(d))) : void(Modified.erase(Displayed(d)));
                 }},
                {"MoveRow", [&] { Grid->MoveRow(Random1(), Random1()); }},
                {"MoveRows", [&] { Grid->MoveRows(Random1(), Random1(), Pick(1, 4)); }},
                {"SwapRows", [&] { Grid->SwapRows(Random1(), Random1()); }},
                {"InsertRows",
                 [&] {
                     const Integer d = Random1(), Count = Pick(1, 3);
                     Grid->InsertRows(d, Count);
                     Name(d, Count);
                 }},
                {"RemoveRows",
                 [&] {
                     if (Grid->RowCount() > 6) Grid->RemoveRows(Random1(), Pick(1, 3));
                 }},
                {"RemoveRowList",
                 [&] {
                     if (Grid->RowCount() < 8) return;
                     std::set<Integer> Rows{Random1(), Random1(), Random1()};
                     Grid->RemoveRowList(std::vector<Integer>(Rows.begin(), Rows.end()));
                 }},
                {"SetRowCount",
                 [&] {
                     const Integer Old = Grid->RowCount(), New = Pick(std::min(Old, 8), Old + 4);
                     Grid->SetRowCount(New);
                     if (New > Old) Name(Old, New - Old);
                 }},
                {"HideRows",
                 [&] {
                     const Integer Real = Grid->RealRowIndex(Random1());
                     Grid->HideRows(Real, Real + Pick(0, 2));
                 }},
                {"UnHideRows",
                 [&] {
                     const Integer Real = Pick(1, Grid->TotalRowCount() - 1);
                     Grid->UnHideRows(Real, Real + Pick(0, 4));
                 }},
                {"UnHideRowsAll", [&] { Grid->UnHideRowsAll(); }},
                {"ApplyFilter",
                 [&] {
                     Grid->Filter()->Clear();
                     Grid->Filter()->Add(2, IntToStr(Pick(0, 3)), foNONE);
                     Grid->ApplyFilter();
                 }},
                {"RemoveAllFilters", [&] { Grid->RemoveAllFilters(); }},
                {"Sort", [&] { Grid->Sort(2, Pick(0, 1) ? sdAscending : sdDescending); }},
            };
            for (Integer Step = 0; Step < 400; ++Step) {
                const auto& Route = Routes[size_t(Pick(0, Integer(std::size(Routes)) - 1))];
                SCOPED_TRACE("step " + std::to_string(Step) + ", " + Route.Name);
                // Every route acts on a normal row: with none displayed, the
                // hidden ones come back first.
                if (Grid->RowCount() < 3) {
                    Grid->RemoveAllFilters();
                    Grid->UnHideRowsAll();
                }
                Route.Run();
                // The plain recount over every real row, shown or hidden.
                std::set<String> Present, ShownNow;
                for (Integer r = 1; r < Grid->TotalRowCount(); ++r)
                    Present.insert(Grid->AllCells(1, r));
                // A row kept out of view is not shown, as a hidden one.
                for (Integer d = 1; d < Grid->RowCount(); ++d)
                    if (!Grid->IsRowOutOfView(d)) ShownNow.insert(Displayed(d));
                for (auto* Flags : {&Selected, &Modified})
                    std::erase_if(*Flags, [&](const String& Id) { return !Present.count(Id); });
                const Integer Counted =
                    Persistent
                        ? Integer(Selected.size())
                        : Integer(std::count_if(Selected.begin(), Selected.end(),
                                                [&](const String& Id) { return ShownNow.count(Id) > 0; }));
                ASSERT_EQ(Grid->RowSelectCount(), Counted);
                ASSERT_EQ(Grid->SelectedRowCount(), Counted);
                ASSERT_EQ(Grid->ModifiedRowCount(), Integer(Modified.size()));
                for (Integer r = 1; r < Grid->TotalRowCount(); ++r) {
                    const String Id = Grid->AllCells(1, r);
                    SCOPED_TRACE("real row " + std::to_string(r) + " " + Utf8(Id));
                    ASSERT_EQ(Grid->RowModified(r), Modified.count(Id) > 0);
                    if (!Grid->IsHiddenRow(r)) {
                        const bool InView = Persistent || !Grid->IsRowOutOfView(Grid->DisplRowIndex(r));
                        ASSERT_EQ(Grid->RowSelect(Grid->RowSelectIndex(Grid->DisplRowIndex(r))),
                                  InView && Selected.count(Id) > 0);
                    } else if (Persistent) {
                        ASSERT_EQ(Grid->RowSelect(r), Selected.count(Id) > 0);
                    }
                }
            }
        }
}

} // namespace
