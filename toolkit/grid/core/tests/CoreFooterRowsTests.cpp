// The footer rows at the bottom, fixed footer rows and the floating footer's
// row alike, never take part in what walks the normal rows: grouping,
// sub-grouping, sorting (of the rows and of a tree), filters, narrowing
// down, searching and replacing, row count changes and the column-wide
// edits. Each comes back unchanged, still the last rows. Nor do they or the
// header rows take part in an operation on a range of rows that reaches
// them: the range is narrowed to the normal rows.

#include "CoreTestSupport.h"
#include "FixedRowsSupport.h"
#include "grid/FindParams.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using FooterRowsTest = CoreTest;

// Rows() is the number every check uses for how many rows at the bottom belong to the footer. A
// floating footer counts as one row and Fixed is not read then, so {0, true} gives 1 and {2,
// false} gives 2.
struct TFooterKind {
    const char* Name;
    Integer Fixed;
    bool Floating;
    Integer Rows() const { return Floating ? 1 : Fixed; }
};

// With "no footer" Rows() is 0, so the footer loops run zero times and the footer texts compare as
// empty lists; what is left is a check that the operations treat the normal rows alike without a
// footer.
const TFooterKind FooterKinds[] = {{"no footer", 0, false},
                                   {"one fixed footer row", 1, false},
                                   {"two fixed footer rows", 2, false},
                                   {"floating footer", 0, true}};

// Column 1 the group value, column 2 the row's id, column 3 a number. The
// footer rows read "a" in column 1 like a group, so that a walk taking one
// in puts it into that group or sorts it up.
const std::vector<String> GroupValues = {u"b", u"a", u"c", u"a", u"b", u"a"};

// Fills the shared grid from scratch: one header row, six data rows, then the footer rows, so two
// fixed footers make 1 + 6 + 2 = 9 rows with the footers at 7 and 8. The floating footer's row is
// counted in SetRowCount as well, because showing that footer is expected to use the last row and
// not to add one.
void FillFooterGrid(TTestCore* G, const TFooterKind& Kind) {
    const Integer Data = Integer(GroupValues.size());
    G->SetColCount(4);
    G->SetRowCount(1 + Data + Kind.Rows());
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    for (Integer c = 0; c < 4; ++c)
        G->SetCells(c, 0, u"H" + IntToStr(c));
    for (Integer d = 0; d < Data; ++d) {
        G->SetCells(0, d + 1, u"#" + IntToStr(d + 1));
        G->SetCells(1, d + 1, GroupValues[size_t(d)]);
        G->SetCells(2, d + 1, u"r" + IntToStr(d + 1));
        // The numbers run from 10 to 60, all of two digits, so they come in the same order whether
        // compared as text or as numbers.
        G->SetCells(3, d + 1, IntToStr(10 * (d + 1)));
    }
    for (Integer f = 0; f < Kind.Rows(); ++f) {
        const Integer r = 1 + Data + f;
        G->SetCells(0, r, u"F" + IntToStr(f));
        G->SetCells(1, r, u"a");
        G->SetCells(2, r, u"f" + IntToStr(f));
        // Above every data value, so a descending sort of column 3 that took the footer in would
        // carry it to the top.
        G->SetCells(3, r, u"99");
    }
    // The rows become footers only here, after all their cells are written as those of normal
    // rows.
    G->SetFixedFooters(Kind.Fixed);
    G->FloatingFooter()->SetVisible(Kind.Floating);
}

// The last Count rows, every column but Skip, one text per row.
std::vector<String> BottomRowTexts(TTestCore* G, Integer Count, Integer Skip = -1) {
    // A Count of 0 starts the loop at RowCount and gives an empty list. The default Skip of -1
    // matches no column. For two footer rows the result is "F0|a|f0|99|" and "F1|a|f1|99|"; with
    // Skip 1 the first becomes "F0|f0|99|", which is what the row reads once column 1 is grouped
    // away.
    std::vector<String> Rows;
    for (Integer r = G->RowCount() - Count; r < G->RowCount(); ++r) {
        String Row;
        for (Integer c = 0; c < G->ColCount(); ++c)
            if (c != Skip) Row += G->Cells(c, r) + u"|";
        Rows.push_back(Row);
    }
    return Rows;
}

// The data rows, each as its texts, in display order.
std::vector<String> NormalRowTexts(TTestCore* G, Integer Footers) {
    std::vector<String> Rows;
    // Footers has to be the count of footer rows now at the bottom, since the loop stops right
    // before them.
    for (Integer r = G->FixedRows(); r < G->RowCount() - Footers; ++r) {
        String Row;
        for (Integer c = 0; c < G->ColCount(); ++c)
            Row += G->Cells(c, r) + u"|";
        Rows.push_back(Row);
    }
    return Rows;
}

// Takes its own copy, so the caller's list keeps its order. Sorting both sides before a comparison
// lets an operation reorder the data rows, while a lost, doubled or altered row still shows.
std::vector<String> InTextOrder(std::vector<String> Rows) {
    std::sort(Rows.begin(), Rows.end());
    return Rows;
}

// The footer rows while column 1 is grouped away: in their place, and no
// group's header, summary or member.
void ExpectFootersOutOfTheGroups(TTestCore* G, const std::vector<String>& GroupedFooters) {
    // The expected texts also carry the number of footer rows, so an empty list means there is no
    // footer to check.
    const Integer Footers = Integer(GroupedFooters.size());
    EXPECT_EQ(BottomRowTexts(G, Footers), GroupedFooters);
    Integer Headers = 0;
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (G->IsNode(r)) {
            ++Headers;
            // The bound lets a node's row plus its span reach the first footer row's index but not
            // pass it. Six records, three nodes and two footers under one header make 12 rows with
            // the footers from 10 on, so the sum may be 10 but not 11.
            EXPECT_LT(r + G->GetNodeSpan(r), G->RowCount() - Footers + 1) << "group at " << r;
        }
    EXPECT_EQ(Headers, 3); // a, b and c
    for (Integer r = G->RowCount() - Footers; r < G->RowCount(); ++r) {
        EXPECT_FALSE(G->IsNode(r)) << r;
        EXPECT_FALSE(G->IsSummary(r)) << r;
        // A parent row of -1 means the row hangs under no node, which catches a footer that kept
        // its place and its text but was still taken in as a group's member.
        EXPECT_EQ(G->GetParentRow(r), -1) << r;
    }
}

} // namespace

// Runs each operation against each kind of footer on the fixture's one grid. Row count and footer
// texts are read before and after and must match; the data rows are compared without regard to
// order, and only where DataBack says they survive. An operation that changes a setting of the
// grid has to put it back itself, as FillFooterGrid resets only sizes, texts and footers.
TEST_F(FooterRowsTest, FooterRowsStayOutOfEveryWalkOverTheNormalRows) {
    const struct {
        const char* Name;
        bool DataBack; // the data rows come back, in any order
        // Given the number of footer rows and what they read while column 1 is grouped away.
        std::function<void(TTestCore*, Integer, const std::vector<String>&)> Act;
    } Operations[] = {
        {"Group, UnGroup", true,
         [](TTestCore* G, Integer, const std::vector<String>& Grouped) {
             // Grouping takes column 1 out of the grid and adds a node row for each of a, b and c.
             // UnGroup has to undo both, since the checks after Act compare the row count and the
             // footers' four columns, the "a" in column 1 included.
             G->Group(1);
             ExpectFootersOutOfTheGroups(G, Grouped);
             G->UnGroup();
         }},
        {"Group with summaries, UnGroup", true,
         [](TTestCore* G, Integer, const std::vector<String>& Grouped) {
             // Set before Group, and switched off after UnGroup because later operations group on
             // the same grid.
             G->Grouping()->SetSummary(true);
             G->Group(1);
             ExpectFootersOutOfTheGroups(G, Grouped);
             G->UnGroup();
             G->Grouping()->SetSummary(false);
         }},
        {"Group, Sort of the tree both ways, UnGroup", true,
         [](TTestCore* G, Integer, const std::vector<String>& Grouped) {
             G->Group(1);
             // With column 1 grouped away the ids stand in column 1 and the numbers in column 2,
             // so the two sorts order the tree by different columns and in opposite directions.
             G->Sort(1, sdDescending);
             ExpectFootersOutOfTheGroups(G, Grouped);
             G->Sort(2, sdAscending);
             ExpectFootersOutOfTheGroups(G, Grouped);
             G->UnGroup();
         }},
        {"Group, SubGroup, SubUnGroup, UnGroup", true,
         [](TTestCore* G, Integer, const std::vector<String>& Grouped) {
             G->Group(1);
             G->SubGroup(2);
             // ExpectFootersOutOfTheGroups wants exactly three nodes, so it is used again only
             // once SubUnGroup has taken the sub-groups away. Until then the footers' texts and
             // their not being nodes are checked directly.
             EXPECT_EQ(BottomRowTexts(G, Integer(Grouped.size())), Grouped);
             for (Integer r = G->RowCount() - Integer(Grouped.size()); r < G->RowCount(); ++r)
                 EXPECT_FALSE(G->IsNode(r)) << r;
             G->SubUnGroup(2);
             ExpectFootersOutOfTheGroups(G, Grouped);
             G->UnGroup();
         }},
        {"Sort both ways", true,
         [](TTestCore* G, Integer, const std::vector<String>&) {
             // Ascending by column 1 would pull a footer's "a" up above the b and c rows, and
             // descending by column 3 would put its 99 above 60.
             G->Sort(1, sdAscending);
             G->Sort(3, sdDescending);
         }},
        {"a filter on and off", true,
         [](TTestCore* G, Integer Footers, const std::vector<String>&) {
             G->Filter()->Add(1, u"a", foNONE);
             G->SetFilterActive(true);
             // The header, the three records that read "a" and the footer rows. The footers read
             // "a" too, but they count as footers and not as matches.
             EXPECT_EQ(G->RowCount(), 1 + 3 + Footers);
             G->SetFilterActive(false);
             G->Filter()->Clear();
         }},
        {"narrowed down and back", true,
         [](TTestCore* G, Integer Footers, const std::vector<String>&) {
             G->NarrowDown(u"b", 1);
             // Only r1 and r5 read "b". The footers do not match, yet they must stay in view, so
             // with two of them the count is 1 + 2 + 2 = 5.
             EXPECT_EQ(G->RowCount(), 1 + 2 + Footers);
             G->NarrowDown(u"", 1);
         }},
        {"FindAll and a replace there and back", true,
         [](TTestCore* G, Integer, const std::vector<String>&) {
             Integer Found = 0;
             G->FindAll(u"a", TFindParams{fnMatchFull}, Found);
             // The three records alone; a search that took in two footer rows would find 5.
             EXPECT_EQ(Found, 3);
             // Matching case keeps "a" and "A" apart, so the second replace turns back just what
             // the first one changed. Both counts leave the footers out.
             EXPECT_EQ(G->Replace(u"a", u"A", TFindParams{fnMatchCase}), 3);
             EXPECT_EQ(G->Replace(u"A", u"a", TFindParams{fnMatchCase}), 3);
         }},
        {"the row count grown and shrunk", true,
         [](TTestCore* G, Integer, const std::vector<String>&) {
             // The two new rows must come in above the footers and go from there again. Added at
             // the very end they would push the footers off the bottom, and cutting from the very
             // end would remove the footers themselves.
             G->SetRowCount(G->RowCount() + 2);
             G->SetRowCount(G->RowCount() - 2);
         }},
        {"a row added and removed", true,
         [](TTestCore* G, Integer Footers, const std::vector<String>&) {
             G->AddRow();
             // The last normal row, where AddRow is expected to have put the new one. With two
             // footers the count is 10 after AddRow, so row 10 - 2 - 1 = 7 goes and the footers at
             // 8 and 9 stay.
             G->RemoveRows(G->RowCount() - Footers - 1, 1);
         }},
        {"a footer row named in a move", true,
         [](TTestCore* G, Integer Footers, const std::vector<String>&) {
             // Without a footer the last row is an ordinary record, so the move is tried only when
             // that row is a footer.
             if (Footers > 0) G->MoveRow(G->RowCount() - 1, 1);
         }},
        {"the column numbered", false, [](TTestCore* G, Integer, const std::vector<String>&) { G->AutoNumberCol(3); }},
        {"the column's normal cells cleared", false,
         [](TTestCore* G, Integer, const std::vector<String>&) { G->ClearNormalCols(1, 1); }},
        {"a check box column", true,
         [](TTestCore* G, Integer Footers, const std::vector<String>&) {
             G->AddCheckBoxColumn(3);
             // The column gets check boxes in its normal rows only. Taking them away must also
             // leave the numbers of column 3 as they were, since DataBack is true.
             for (Integer r = G->RowCount() - Footers; r < G->RowCount(); ++r)
                 EXPECT_FALSE(G->HasCheckBox(3, r)) << r;
             G->RemoveCheckBoxColumn(3);
         }},
    };
    for (const TFooterKind& Kind : FooterKinds) {
        SCOPED_TRACE(Kind.Name);
        for (const auto& Operation : Operations) {
            SCOPED_TRACE(Operation.Name);
            FillFooterGrid(Grid, Kind);
            const Integer Footers = Kind.Rows();
            const std::vector<String> FootersBefore = BottomRowTexts(Grid, Footers);
            const std::vector<String> DataBefore = InTextOrder(NormalRowTexts(Grid, Footers));
            const Integer RowsBefore = Grid->RowCount();
            // The texts without column 1 are read before Act starts, while the grid is still
            // ungrouped, and so serve as the expected footers for the grouped state.
            Operation.Act(Grid, Footers, BottomRowTexts(Grid, Footers, 1));
            EXPECT_EQ(Grid->RowCount(), RowsBefore);
            EXPECT_EQ(BottomRowTexts(Grid, Footers), FootersBefore);
            if (Operation.DataBack) {
                EXPECT_EQ(InTextOrder(NormalRowTexts(Grid, Footers)), DataBefore);
            }
            // The next pass fills the same grid again and sets its row count first. With footers
            // still in place that change would be made around them, so both kinds are taken off
            // here.
            Grid->FloatingFooter()->SetVisible(false);
            Grid->SetFixedFooters(0);
        }
    }
}

TEST_F(FooterRowsTest, RangesReachingTheHeaderOrFooterRowsAreNarrowedToTheNormalRows) {
    // Row 0 the header, rows 1 .. 6 the records d6 .. d1, row 7 the fixed
    // footer. Ascending, the header sorts after every record and the footer
    // before them, so a sort that takes either in moves it.
    const String Start = u"zh d6 d5 d4 d3 d2 d1 af";
    const String Sorted = u"zh d1 d2 d3 d4 d5 d6 af";
    using TAct = std::function<void(TTestCore*)>;
    // Row r reads d(7 - r), which gives the expected texts. QuickSort over 5 to 7 is narrowed to 5
    // to 6 and turns d2 d1 into d1 d2; HideRows from 0 to 2 hides rows 1 and 2, which are d6 and
    // d5. Where narrowing leaves a single row to sort, or a header or footer is itself the row to
    // be moved or swapped, the order stays as at the start.
    const struct {
        const char* Name;
        TAct Act;
        String Expected; // column 1 of every row, "-" for an empty cell
    } Cases[] = {
        {"QuickSort touching the header", [](TTestCore* G) { G->QuickSort(1, 0, 6); }, Sorted},
        {"QuickSort touching the footer", [](TTestCore* G) { G->QuickSort(1, 1, 7); }, Sorted},
        {"QuickSort past both ends", [](TTestCore* G) { G->QuickSort(1, -2, 20); }, Sorted},
        {"QuickSort of the header and one record", [](TTestCore* G) { G->QuickSort(1, 0, 1); }, Start},
        {"QuickSort of one record and the footer", [](TTestCore* G) { G->QuickSort(1, 6, 7); }, Start},
        {"QuickSort of the header alone", [](TTestCore* G) { G->QuickSort(1, 0, 0); }, Start},
        {"QuickSort of the last records and the footer", [](TTestCore* G) { G->QuickSort(1, 5, 7); },
         u"zh d6 d5 d4 d3 d1 d2 af"},
        {"QuickSortIndexed touching the header",
         [](TTestCore* G) { QuickSortIndexedOnColumnOne(G, 0, 6); },
         Sorted},
        {"QuickSortIndexed touching the footer",
         [](TTestCore* G) { QuickSortIndexedOnColumnOne(G, 1, 7); },
         Sorted},
        {"QuickSortIndexed of the header and one record",
         [](TTestCore* G) { QuickSortIndexedOnColumnOne(G, 0, 1); },
         Start},
        {"QuickSortIndexed of one record and the footer",
         [](TTestCore* G) { QuickSortIndexedOnColumnOne(G, 6, 7); },
         Start},
        {"SortLine of the header and a record", [](TTestCore* G) { EXPECT_FALSE(G->SortLine(1, 0, 1)); },
         Start},
        {"SortLine of a record and the footer", [](TTestCore* G) { EXPECT_FALSE(G->SortLine(1, 6, 7)); },
         Start},
        {"SortLine of two records", [](TTestCore* G) { EXPECT_TRUE(G->SortLine(1, 1, 2)); },
         u"zh d5 d6 d4 d3 d2 d1 af"},
        {"SwapRows of the header and a record", [](TTestCore* G) { G->SwapRows(0, 1); }, Start},
        {"SwapRows of a record and the footer", [](TTestCore* G) { G->SwapRows(6, 7); }, Start},
        {"SwapRows of the header and the footer", [](TTestCore* G) { G->SwapRows(0, 7); }, Start},
        {"MoveRow of the header", [](TTestCore* G) { G->MoveRow(0, 3); }, Start},
        {"MoveRow of the footer", [](TTestCore* G) { G->MoveRow(7, 1); }, Start},
        {"MoveRow onto the header", [](TTestCore* G) { G->MoveRow(3, 0); }, Start},
        {"MoveRow onto the footer", [](TTestCore* G) { G->MoveRow(3, 7); }, u"zh d6 d5 d3 d2 d1 d4 af"},
        {"MoveRows from the header", [](TTestCore* G) { G->MoveRows(0, 4, 2); }, Start},
        {"MoveRows of a block reaching into the footer", [](TTestCore* G) { G->MoveRows(6, 1, 2); },
         u"zh d1 d6 d5 d4 d3 d2 af"},
        {"InsertRows among the header rows", [](TTestCore* G) { G->InsertRows(0, 2); },
         u"zh - - d6 d5 d4 d3 d2 d1 af"},
        {"InsertRows at the footer", [](TTestCore* G) { G->InsertRows(7, 1); }, u"zh d6 d5 d4 d3 d2 d1 - af"},
        {"InsertRows after the footer", [](TTestCore* G) { G->InsertRows(8, 1); },
         u"zh d6 d5 d4 d3 d2 d1 - af"},
        {"AddRow", [](TTestCore* G) { G->AddRow(); }, u"zh d6 d5 d4 d3 d2 d1 - af"},
        {"HideRows from the header", [](TTestCore* G) { G->HideRows(0, 2); }, u"zh d4 d3 d2 d1 af"},
        {"HideRows to the footer", [](TTestCore* G) { G->HideRows(5, 7); }, u"zh d6 d5 d4 d3 af"},
        {"HideRow of the header", [](TTestCore* G) { G->HideRow(0); }, Start},
        {"HideRow of the footer", [](TTestCore* G) { G->HideRow(7); }, Start},
        {"HideRowsEx from the header", [](TTestCore* G) { G->HideRowsEx(0, 2); }, u"zh d4 d3 d2 d1 af"},
        {"HideRowsEx to the footer", [](TTestCore* G) { G->HideRowsEx(5, 7); }, u"zh d6 d5 d4 d3 af"},
        {"HideRowList naming the header and the footer",
         [](TTestCore* G) {
             TIntList Rows(0, 0);
             // Of the header, a record and the footer only row 2, which reads d5, may go.
             for (Integer d : {0, 2, 7})
                 Rows.Add(d);
             G->HideRowList(&Rows);
         },
         u"zh d6 d4 d3 d2 d1 af"},
        {"HideUnSelectedRows",
         [](TTestCore* G) {
             // The setup selects all six records, so this leaves rows 2 and 3, d5 and d4. Header
             // and footer are not selected either and must still stay in view.
             for (Integer d : {1, 4, 5, 6})
                 G->SetRowSelect(d, false);
             G->HideUnSelectedRows();
         },
         u"zh d5 d4 af"},
        {"UnHideRows from the header",
         [](TTestCore* G) {
             G->HideRows(2, 3);
             G->UnHideRows(0, 7);
         },
         u"zh d6 d3 d2 d1 af"},
    };
    // Only the addresses of these two matter. They mark the header and the footer by identity, so
    // another row standing in their place is found out even if its texts were right.
    TObject HeaderRecord, FooterRecord;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new grid for each case, because hidden rows, selection, modified marks and heights
        // would otherwise carry over from the case before.
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(2);
        G->SetRowCount(8);
        G->SetFixedRows(1);
        G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        G->ShowModified()->SetEnabled(true);
        G->SetUseEnabledRows(true);
        for (Integer r = 0; r < 8; ++r) {
            const String Text = r == 0 ? u"zh" : r == 7 ? u"af" : u"d" + IntToStr(7 - r);
            G->SetCells(1, r, Text);
            // Both columns get the same text, so a row whose cells were not moved together shows
            // up as two differing columns.
            G->SetCells(0, r, Text);
            // Each row has its own height, 20 for the header up to 27 for the footer, which tells
            // whether the height stayed with its row.
            G->SetRowHeights(r, 20 + r);
        }
        G->SetFixedFooters(1);
        G->SetObjects(1, 0, &HeaderRecord);
        G->SetObjects(1, 7, &FooterRecord);
        // The current row starts on a record, and after the operation it must still be on a normal
        // row, not on the header or the footer.
        G->SetRow(3);
        // Every record is picked and modified: one taking a fixed row's
        // place shows.
        for (Integer r = 1; r < 7; ++r) {
            G->SetRowSelect(r, true);
            G->SetRowModified(r, true);
        }
        // The opposite of what header and footer must report, so a disabled state that wandered
        // onto one of them is seen.
        G->SetRowEnabled(4, false);

        Case.Act(G);

        for (Integer r = 0; r < G->RowCount(); ++r)
            EXPECT_EQ(G->Cells(0, r), G->Cells(1, r)) << "row " << r << " torn apart";
        EXPECT_EQ(Utf8(ColumnOneWords(G)), Utf8(Case.Expected));
        // Read after the operation, since inserting and hiding change the count: two rows inserted
        // put the footer at 9, two hidden put it at 5.
        const Integer Footer = G->RowCount() - 1;
        EXPECT_GE(G->Row(), 1);
        EXPECT_LT(G->Row(), Footer);
        // Integer is spelled out for the literals so that both tuples have the same type, which
        // the braced list needs.
        for (const auto& [Displayed, Record, Height] : {std::tuple{Integer(0), &HeaderRecord, Integer(20)},
                                                        std::tuple{Footer, &FooterRecord, Integer(27)}}) {
            SCOPED_TRACE(Displayed);
            // Modified and enabled states are asked for by real row, objects and heights by
            // displayed row. The two differ once rows are hidden: after hiding rows 5 and 6 the
            // footer is displayed at 5 while its real row is still 7.
            const Integer Real = G->RealRowIndex(Displayed);
            EXPECT_EQ(G->Objects(1, Displayed), Record);
            EXPECT_EQ(G->RowHeights(Displayed), Height);
            EXPECT_FALSE(G->RowSelect(G->RowSelectIndex(Displayed)));
            EXPECT_FALSE(G->RowModified(Real));
            EXPECT_TRUE(G->RowEnabled(Real));
        }
        // The records are the test's own.
        for (Integer r = 0; r < G->RowCount(); ++r)
            G->SetObjects(1, r, nullptr);
        Free(G);
    }
}
