// Operations on ranges of rows with several header rows and several fixed
// footer rows, with no normal rows at all, with every normal row out of
// view and over nodes: the header and footer rows never move, never hide
// and never take a record's state. And a cell selection left over from
// before a regrouping or a removal never turns into picked rows.

#include "CoreTestSupport.h"
#include "FixedRowsSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <vector>

namespace {

using FixedRowRangesTest = CoreTest;

// Rows 0 and 1 the headers "zh" and "zg", then the records, then the two
// fixed footers "af" and "ae". Ascending, the headers sort after every record
// and the footers before them, so a sort that takes one in moves it.
TTestCore* FixedRowsGrid(TForm* Form, const std::vector<String>& Records) {
    // The four extra rows are the two headers and two footers, so an empty Records gives a grid of
    // fixed rows alone. With six records the rows run 0 to 9, the records at 2 to 7 and the
    // footers at 8 and 9.
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(2);
    const Integer N = Integer(Records.size());
    G->SetRowCount(N + 4);
    G->SetFixedRows(2);
    G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    std::vector<String> Texts = {u"zh", u"zg"};
    Texts.insert(Texts.end(), Records.begin(), Records.end());
    Texts.push_back(u"af");
    Texts.push_back(u"ae");
    for (Integer r = 0; r < N + 4; ++r) {
        // Both columns get the same text, so a row whose cells were moved apart shows up as column
        // 0 differing from column 1.
        G->SetCells(0, r, Texts[size_t(r)]);
        G->SetCells(1, r, Texts[size_t(r)]);
        // No two rows start with the same height, so a header that took another row's height is
        // noticed even when its text is right.
        G->SetRowHeights(r, 20 + r);
    }
    G->SetFixedFooters(2);
    return G;
}

// The two headers and the two footers in place, their heights kept and none
// of them picked.
void ExpectFixedRowsKept(TTestCore* G) {
    // Read after the action, because insertions, removals and hiding change the row count; the
    // footers are found from the end, not at their starting rows.
    const Integer Last = G->RowCount() - 1;
    EXPECT_EQ(Utf8(G->Cells(1, 0)), "zh");
    EXPECT_EQ(Utf8(G->Cells(1, 1)), "zg");
    EXPECT_EQ(Utf8(G->Cells(1, Last - 1)), "af");
    EXPECT_EQ(Utf8(G->Cells(1, Last)), "ae");
    // 20 and 21 are the heights 20 + r that FixedRowsGrid gave rows 0 and 1.
    EXPECT_EQ(G->RowHeights(0), 20);
    EXPECT_EQ(G->RowHeights(1), 21);
    for (Integer r : {Integer(0), Integer(1), Last - 1, Last}) {
        // r is a displayed row. RowSelect and IsHiddenRow are asked through their own index
        // conversions, which matters once hidden rows make displayed and real rows differ.
        EXPECT_FALSE(G->RowSelect(G->RowSelectIndex(r))) << "row " << r;
        EXPECT_FALSE(G->IsHiddenRow(G->RealRowIndex(r))) << "row " << r;
        EXPECT_EQ(G->Cells(0, r), G->Cells(1, r)) << "row " << r << " torn apart";
    }
}

using TAct = std::function<void(TTestCore*)>;

// One action and the rows it must leave. Act runs on a grid of its own, so the rows it names are
// those of the starting layout, after Prepare if there is one.
struct TRangeCase {
    const char* Name;
    TAct Act;
    const char* Expected; // null: any order; column 1 of every displayed row, "-" for an empty cell
};

// Builds a fresh grid per case, picks the records, runs Prepare and then Act, and compares the
// displayed rows. Cases can't affect one another, and their order is free. Prepare comes after the
// picking, so it may hide or contract rows that are already picked.
void RunCases(TForm* Form, const std::vector<String>& Records, const std::vector<TRangeCase>& Cases,
              const TAct& Prepare = nullptr) {
    for (const TRangeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = FixedRowsGrid(Form, Records);
        // Picks the records and none of the fixed rows, so a pick found later on a header or
        // footer was carried there by the action. Without records the loop runs from 2 to below 2
        // and picks nothing.
        for (Integer r = 2; r < G->RowCount() - 2; ++r)
            G->SetRowSelect(r, true);
        if (Prepare) Prepare(G);
        Case.Act(G);
        // Without an expected order the words aren't compared, but the fixed rows are still
        // checked below.
        if (Case.Expected) {
            EXPECT_EQ(Utf8(ColumnOneWords(G)), Case.Expected);
        }
        ExpectFixedRowsKept(G);
        Free(G);
    }
}

// The caller owns the returned list and has to free it; the tests here hold it in a unique_ptr
// while HideRowList reads it.
TIntList* ListOf(std::initializer_list<Integer> Rows) {
    auto* List = new TIntList(0, 0);
    for (Integer r : Rows)
        List->Add(r);
    return List;
}

} // namespace

// Sorts, hides and removals over a range that takes in fixed rows work on the records in it and
// pass over the rest. Swaps and moves that start from a fixed row change nothing.
TEST_F(FixedRowRangesTest, TwoHeaderRowsAndTwoFootersStayOutOfEveryRange) {
    // Rows 2 .. 7 the records d6 .. d1, rows 8 and 9 the footers.
    const std::vector<String> Records = {u"d6", u"d5", u"d4", u"d3", u"d2", u"d1"};
    const char* Start = "zh zg d6 d5 d4 d3 d2 d1 af ae";
    const char* Sorted = "zh zg d1 d2 d3 d4 d5 d6 af ae";
    // Ranges are given in two ways: QuickSort and HideRows take the last row, RemoveRows takes a
    // count, so all ten rows are (0, 9) for the former and (0, 10) for the latter. Moving onto a
    // fixed row isn't symmetric either: MoveRow(5, 1) leaves all as it was, while MoveRow(3, 9)
    // puts d5 in the last normal row. InsertRows at a fixed row adds at the nearest edge of the
    // normal rows.
    RunCases(Form, Records,
             {
                 {"QuickSort over every row", [](TTestCore* G) { G->QuickSort(1, 0, 9); }, Sorted},
                 {"QuickSort from the second header", [](TTestCore* G) { G->QuickSort(1, 1, 7); }, Sorted},
                 {"QuickSort to the first footer", [](TTestCore* G) { G->QuickSort(1, 2, 8); }, Sorted},
                 {"QuickSort of the two headers", [](TTestCore* G) { G->QuickSort(1, 0, 1); }, Start},
                 {"QuickSort of the two footers", [](TTestCore* G) { G->QuickSort(1, 8, 9); }, Start},
                 {"QuickSortIndexed over every row",
                  [](TTestCore* G) { QuickSortIndexedOnColumnOne(G, 0, 9); },
                  Sorted},
                 {"SortLine of the second header and a record",
                  [](TTestCore* G) { EXPECT_FALSE(G->SortLine(1, 1, 2)); }, Start},
                 {"SortLine of the two footers", [](TTestCore* G) { EXPECT_FALSE(G->SortLine(1, 8, 9)); }, Start},
                 {"SwapRows of the two headers", [](TTestCore* G) { G->SwapRows(0, 1); }, Start},
                 {"SwapRows of the second header and a record", [](TTestCore* G) { G->SwapRows(1, 2); }, Start},
                 {"SwapRows of the two footers", [](TTestCore* G) { G->SwapRows(8, 9); }, Start},
                 {"SwapRows of a record and the second footer", [](TTestCore* G) { G->SwapRows(4, 9); }, Start},
                 {"MoveRow of the second header", [](TTestCore* G) { G->MoveRow(1, 4); }, Start},
                 {"MoveRow of the second footer", [](TTestCore* G) { G->MoveRow(9, 3); }, Start},
                 {"MoveRow onto the second header", [](TTestCore* G) { G->MoveRow(5, 1); }, Start},
                 {"MoveRow onto the second footer", [](TTestCore* G) { G->MoveRow(3, 9); },
                  "zh zg d6 d4 d3 d2 d1 d5 af ae"},
                 {"MoveRows of the headers", [](TTestCore* G) { G->MoveRows(0, 4, 2); }, Start},
                 {"MoveRows of the footers", [](TTestCore* G) { G->MoveRows(8, 2, 2); }, Start},
                 {"InsertRows at the second header", [](TTestCore* G) { G->InsertRows(1, 1); },
                  "zh zg - d6 d5 d4 d3 d2 d1 af ae"},
                 {"InsertRows at the second footer", [](TTestCore* G) { G->InsertRows(9, 2); },
                  "zh zg d6 d5 d4 d3 d2 d1 - - af ae"},
                 {"HideRows over every row", [](TTestCore* G) { G->HideRows(0, 9); }, "zh zg af ae"},
                 {"HideRows from the second header", [](TTestCore* G) { G->HideRows(1, 3); },
                  "zh zg d4 d3 d2 d1 af ae"},
                 {"HideRows from the first footer", [](TTestCore* G) { G->HideRows(8, 9); }, Start},
                 {"HideRowsEx over every row", [](TTestCore* G) { G->HideRowsEx(0, 9); }, "zh zg af ae"},
                 {"HideRowList naming both headers and both footers",
                  [](TTestCore* G) {
                      // Of the five rows named, row 3 (d5) is the one record, so it alone goes out
                      // of view.
                      std::unique_ptr<TIntList> Rows(ListOf({0, 1, 3, 8, 9}));
                      G->HideRowList(Rows.get());
                  },
                  "zh zg d6 d4 d3 d2 d1 af ae"},
                 {"HideSelectedRows", [](TTestCore* G) { G->HideSelectedRows(); }, "zh zg af ae"},
                 {"HideUnSelectedRows with no record picked",
                  [](TTestCore* G) {
                      // RunCases has picked the records already. Dropping those picks first makes
                      // all six count as unselected; the fixed rows are unpicked too, yet must
                      // stay.
                      for (Integer r = 2; r < 8; ++r)
                          G->SetRowSelect(r, false);
                      G->HideUnSelectedRows();
                  },
                  "zh zg af ae"},
                 {"RemoveRows over every row", [](TTestCore* G) { G->RemoveRows(0, 10); }, "zh zg af ae"},
                 {"RemoveRows from the second header", [](TTestCore* G) { G->RemoveRows(1, 2); },
                  "zh zg d5 d4 d3 d2 d1 af ae"},
                 {"RemoveRows of the footers", [](TTestCore* G) { G->RemoveRows(8, 2); }, Start},
                 {"RemoveSelectedRows", [](TTestCore* G) { G->RemoveSelectedRows(); }, "zh zg af ae"},
             });
}

// The grid is rows 0 to 3, headers then footers. Row 2 is both the first footer and the end of the
// empty normal area, so a row inserted there lands between headers and footers.
TEST_F(FixedRowRangesTest, WithNoNormalRowsEveryRangeLeavesTheFixedRows) {
    const char* Start = "zh zg af ae";
    RunCases(Form, {},
             {
                 {"QuickSort", [](TTestCore* G) { G->QuickSort(1, 0, 3); }, Start},
                 {"QuickSortIndexed", [](TTestCore* G) { QuickSortIndexedOnColumnOne(G, 0, 3); }, Start},
                 {"SortLine", [](TTestCore* G) { EXPECT_FALSE(G->SortLine(1, 1, 2)); }, Start},
                 {"SwapRows", [](TTestCore* G) { G->SwapRows(1, 2); }, Start},
                 {"MoveRow down", [](TTestCore* G) { G->MoveRow(1, 2); }, Start},
                 {"MoveRow up", [](TTestCore* G) { G->MoveRow(2, 1); }, Start},
                 {"MoveRows", [](TTestCore* G) { G->MoveRows(0, 2, 2); }, Start},
                 {"HideRows", [](TTestCore* G) { G->HideRows(0, 3); }, Start},
                 {"HideRowsEx", [](TTestCore* G) { G->HideRowsEx(0, 3); }, Start},
                 {"HideRowList",
                  [](TTestCore* G) {
                      // Names all four rows, none of which may be hidden.
                      std::unique_ptr<TIntList> Rows(ListOf({0, 1, 2, 3}));
                      G->HideRowList(Rows.get());
                  },
                  Start},
                 {"HideUnSelectedRows", [](TTestCore* G) { G->HideUnSelectedRows(); }, Start},
                 {"RemoveRows", [](TTestCore* G) { G->RemoveRows(0, 4); }, Start},
                 {"InsertRows at the first footer", [](TTestCore* G) { G->InsertRows(2, 1); }, "zh zg - af ae"},
             });
}

// Once the three records are hidden the footers are displayed at rows 2 and 3, so SwapRows(1, 2)
// and MoveRow(1, 2) join a header and a footer that are neighbours on display but have hidden
// records between them.
TEST_F(FixedRowRangesTest, WithEveryNormalRowOutOfViewRangesLeaveTheFixedRows) {
    const std::vector<String> Records = {u"d3", u"d2", u"d1"};
    // Rows 2 to 4 are d3, d2 and d1, the last row included.
    const TAct HideAll = [](TTestCore* G) { G->HideRows(2, 4); };
    RunCases(Form, Records,
             {
                 {"QuickSort", [](TTestCore* G) { G->QuickSort(1, 0, 3); }, "zh zg af ae"},
                 {"SwapRows", [](TTestCore* G) { G->SwapRows(1, 2); }, "zh zg af ae"},
                 {"MoveRow of a header", [](TTestCore* G) { G->MoveRow(1, 2); }, "zh zg af ae"},
                 {"MoveRow of a footer", [](TTestCore* G) { G->MoveRow(2, 1); }, "zh zg af ae"},
                 {"HideRows", [](TTestCore* G) { G->HideRows(0, 3); }, "zh zg af ae"},
                 {"InsertRows at the first footer", [](TTestCore* G) { G->InsertRows(2, 1); },
                  "zh zg - af ae"},
                 {"UnHideRowsAll after a sort over every row",
                  [](TTestCore* G) {
                      // The records come back as d3 d2 d1, not ascending, which shows that a sort
                      // over the displayed rows leaves hidden ones in their order.
                      G->QuickSort(1, 0, 3);
                      G->UnHideRowsAll();
                  },
                  "zh zg d3 d2 d1 af ae"},
             },
             HideAll);
}

TEST_F(FixedRowRangesTest, RangesOverContractedNodesLeaveTheFixedRows) {
    // Records under two nodes: "n2" over d4 d3, "n1" over d2 d1.
    const std::vector<String> Records = {u"n2", u"d4", u"d3", u"n1", u"d2", u"d1"};
    // The span of 3 counts the node's own row: AddNode(2, 3) covers n2, d4 and d3, AddNode(5, 3)
    // covers n1, d2 and d1. Contracting row 5 takes d2 and d1 out of view, which leaves eight
    // displayed rows.
    const TAct Nodes = [](TTestCore* G) {
        G->AddNode(2, 3);
        G->AddNode(5, 3);
        G->ContractNode(5);
    };
    // The actions ask for RowCount() when they run, after the contraction, so RowCount() - 1 is
    // the second footer at row 7 and not row 9.
    RunCases(Form, Records,
             {
                 {"QuickSort over every row", [](TTestCore* G) { G->QuickSort(1, 0, G->RowCount() - 1); },
                  nullptr},
                 {"HideRows over every row", [](TTestCore* G) { G->HideRows(0, G->RowCount() - 1); },
                  "zh zg af ae"},
                 {"MoveRow of the contracted node onto the second footer",
                  [](TTestCore* G) { G->MoveRow(5, G->RowCount() - 1); }, nullptr},
                 {"SwapRows of the second header and the first node", [](TTestCore* G) { G->SwapRows(1, 2); },
                  "zh zg n2 d4 d3 n1 af ae"},
             },
             Nodes);
}

TEST_F(FixedRowRangesTest, FilteredOutRecordsLeaveTheFixedRowsAlone) {
    const std::vector<String> Records = {u"d3", u"x2", u"d1", u"x0"};
    // The filter keeps d3 and d1 and drops x2 and x0 from the displayed rows, so the footers stand
    // at rows 4 and 5 when the action runs.
    const TAct FilterOut = [](TTestCore* G) {
        G->Filter()->Add(1, u"d*", foNONE);
        G->SetFilterActive(true);
    };
    RunCases(Form, Records,
             {
                 {"QuickSort over every row", [](TTestCore* G) { G->QuickSort(1, 0, G->RowCount() - 1); },
                  "zh zg d1 d3 af ae"},
                 {"HideRows over every row", [](TTestCore* G) { G->HideRows(0, G->RowCount() - 1); },
                  "zh zg af ae"},
                 {"MoveRow onto the second footer", [](TTestCore* G) { G->MoveRow(2, G->RowCount() - 1); },
                  "zh zg d1 d3 af ae"},
                 {"RemoveRows over every row", [](TTestCore* G) { G->RemoveRows(0, G->RowCount()); },
                  "zh zg af ae"},
             },
             FilterOut);
}

// A cell selection over some records, no row picked: regrouping and removals
// leave no row picked.
TEST_F(FixedRowRangesTest, AStaleCellSelectionNeverBecomesPickedRows) {
    // With the selection on rows 3 to 6, RemoveRows(2, 1) shifts the rows beneath it,
    // RemoveRows(4, 1) takes one from its middle, and RemoveRows(2, 2) cuts across its top edge.
    const struct {
        const char* Name;
        bool Disjunct;
        TAct Act;
    } Cases[] = {
        {"Group", false, [](TTestCore* G) { G->Group(1); }},
        {"Group, UnGroup", false,
         [](TTestCore* G) {
             G->Group(1);
             G->UnGroup();
         }},
        {"RemoveRows above the selection", false, [](TTestCore* G) { G->RemoveRows(2, 1); }},
        {"RemoveRows inside the selection", false, [](TTestCore* G) { G->RemoveRows(4, 1); }},
        {"Group with disjunct row picking", true, [](TTestCore* G) { G->Group(1); }},
        {"Group, UnGroup with disjunct row picking", true,
         [](TTestCore* G) {
             G->Group(1);
             G->UnGroup();
         }},
        {"RemoveRows with disjunct row picking", true, [](TTestCore* G) { G->RemoveRows(2, 2); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Values repeat, a three times and b twice, so grouping on column 1 gathers rows that were
        // apart.
        TTestCore* G = FixedRowsGrid(Form, {u"a", u"b", u"a", u"c", u"b", u"a"});
        // FixedRowsGrid turned disjunct picking on; the case decides here, before the selection is
        // made.
        G->MouseActions()->PlainSettings().DisjunctRowSelect = Case.Disjunct;
        // Column 1, rows 3 to 6: the records b, a, c and b.
        G->SetSelection(TGridRect{1, 3, 1, 6});
        // The cell selection must not count as picked rows to begin with, or the zero after the
        // action would prove nothing.
        ASSERT_EQ(G->RowSelectCount(), 0);
        Case.Act(G);
        EXPECT_EQ(G->RowSelectCount(), 0);
        // Read the rows' own picked flags, not the cell selection.
        G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        for (Integer r = 0; r < G->RowCount(); ++r)
            EXPECT_FALSE(G->RowSelect(G->RowSelectIndex(r))) << "row " << r;
        Free(G);
    }
}

// Seeded chains of moves, swaps and hides under a filter that suppresses
// rows: every record keeps its height, the current row stays on its record
// and every record comes back when all is shown again.
TEST_F(FixedRowRangesTest, MoveChainsAmongSuppressedAndHiddenRowsKeepEveryRecord) {
    // A seed fixes the whole chain, so the seed in a failure's trace is enough to repeat it.
    for (unsigned Seed = 1; Seed <= 12; ++Seed) {
        SCOPED_TRACE(Seed);
        std::mt19937 Random(Seed);
        std::vector<String> Records;
        // The number makes each text unique, so it can identify a record wherever it moves; about
        // a third start with x and will be suppressed.
        for (Integer k = 1; k <= 9; ++k)
            Records.push_back((Random() % 3 == 0 ? u"x" : u"r") + IntToStr(k));
        TTestCore* G = FixedRowsGrid(Form, Records);
        for (Integer r = 2; r < G->RowCount() - 2; ++r)
            G->SetRowHeights(r, 30 + r);
        // Heights are noted by record text before the filter sets in, since suppressed rows then
        // read 0.
        std::map<String, Integer> Height;
        for (Integer r = 2; r < G->RowCount() - 2; ++r)
            Height[G->Cells(1, r)] = G->RowHeights(r);
        G->SetFilterType(ftSuppress);
        G->Filter()->Add(1, u"r*", foNONE);
        G->SetFilterActive(true);
        for (int Step = 0; Step < 30; ++Step) {
            // Last is the last record row, read anew because hiding shrinks the grid. It never
            // falls below First: a row is hidden only when A and B differ, so at least one record
            // is left and the modulus stays above 0.
            const Integer First = 2, Last = G->RowCount() - 3;
            const Integer A = First + Integer(Random() % unsigned(Last - First + 1));
            const Integer B = First + Integer(Random() % unsigned(Last - First + 1));
            G->SetRow(A);
            const String Current = G->Cells(1, A);
            // A may be a suppressed row, 0 high; the current row is then not checked against its
            // text.
            const bool CurrentInView = G->RowHeights(A) > 0;
            const std::string Before = Utf8(ColumnOneWords(G));
            const unsigned Kind = Random() % 3;
            // Built before the action, so a failure shows the rows as they stood. For a hide, A is
            // the current row and B the one to hide, and the label appears even if the draw below
            // hides nothing.
            const std::string Done = (Kind == 0 ? "MoveRow " : Kind == 1 ? "SwapRows " : "HideRow ") +
                                     std::to_string(A) + " " + std::to_string(B) + " on " + Before;
            switch (Kind) {
            case 0: G->MoveRow(A, B); break;
            case 1: G->SwapRows(A, B); break;
            default:
                // The current row itself is never hidden, so its record must still be current
                // afterwards.
                if (A != B && Random() % 2) G->HideRow(G->RealRowIndex(B));
                break;
            }
            SCOPED_TRACE(Done);
            // A swap exchanges the rows' contents; the current row stays put.
            if (CurrentInView && Kind != 1) {
                EXPECT_EQ(Utf8(G->Cells(1, G->Row())), Utf8(Current));
            }
            for (Integer r = 2; r < G->RowCount() - 2; ++r) {
                const String Text = G->Cells(1, r);
                EXPECT_EQ(G->Cells(0, r), Text) << "row " << r << " torn apart";
                // Suppressed records stay among the displayed rows with height 0, while the r
                // records must carry their own heights along through moves and swaps.
                if (Text.substr(0, 1) == u"r") {
                    EXPECT_EQ(G->RowHeights(r), Height[Text]) << Utf8(Text);
                }
                else {
                    EXPECT_EQ(G->RowHeights(r), 0) << Utf8(Text);
                }
            }
            ExpectFixedRowsKept(G);
        }
        G->SetFilterActive(false);
        G->UnHideRowsAll();
        // The chain has shuffled the records, so both lists are sorted before comparing; a lost or
        // doubled record still shows.
        std::vector<String> Back;
        for (Integer r = 2; r < G->RowCount() - 2; ++r) {
            Back.push_back(G->Cells(1, r));
            // Now the x records must have their first heights back as well.
            EXPECT_EQ(G->RowHeights(r), Height[G->Cells(1, r)]) << Utf8(G->Cells(1, r));
        }
        std::sort(Back.begin(), Back.end());
        std::vector<String> Sorted = Records;
        std::sort(Sorted.begin(), Sorted.end());
        EXPECT_EQ(Back, Sorted);
        Free(G);
    }
}

// Hiding a row below the current one, with a suppressed row above both,
// leaves the current row on its record.
TEST_F(FixedRowRangesTest, HidingARowBelowTheCurrentRowKeepsItsRecordCurrent) {
    // Rows 2 to 6 are x1, r2, r3, r4 and r5. Suppressing x1 keeps its place, so r2 is still row 3.
    TTestCore* G = FixedRowsGrid(Form, {u"x1", u"r2", u"r3", u"r4", u"r5"});
    G->SetFilterType(ftSuppress);
    G->Filter()->Add(1, u"r*", foNONE);
    G->SetFilterActive(true);
    G->SetRow(3);
    ASSERT_EQ(Utf8(G->Cells(1, G->Row())), "r2");
    // Nothing is hidden yet, so real row 5 is also displayed row 5, the record r4.
    G->HideRow(5);
    EXPECT_EQ(Utf8(ColumnOneWords(G)), "zh zg x1 r2 r3 r5 af ae");
    EXPECT_EQ(Utf8(G->Cells(1, G->Row())), "r2");
    Free(G);
}
