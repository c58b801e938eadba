// The disjunct row selection and the modified and disabled row flags belong
// to their rows: every insert, removal, move, hide and sort keeps them on the
// records they were set on, and removing the selection removes those records.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <functional>
#include <random>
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

TEST_F(RowFlagsTest, ASelectionThatIsNotPersistentLetsHiddenRowsGo) {
    Fill(11);
    for (const Integer r : {2, 3, 8}) Grid->SetRowSelect(r, true);
    Grid->HideRows(3, 4);
    EXPECT_EQ(Selected(), u"r2,r8");
    EXPECT_EQ(Listed(), u"r2,r8");
    Grid->UnHideRowsAll();
    EXPECT_EQ(Selected(), u"r2,r8");
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Column(), u"r1,r3,r4,r5,r6,r7,r9,r10");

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

} // namespace
