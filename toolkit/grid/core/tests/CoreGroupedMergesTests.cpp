// Grouping over merged cells: each row's own text of the grouped column is
// kept with the row while grouped and given back by UnGroup, and merges the
// grouping took apart (the grouped column's, and those its header rows split)
// are laid again when their rows stand together again.

#include "CoreTestSupport.h"
#include "GroupedColumnChains.h"
#include "rtl/Convert.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using GroupedMergesTest = CoreTest;

// A cell's own text: a first cell showing its merge's text keeps its own
// aside.
String OwnText(TZirOvararIzazCore* G, Integer c, Integer r) {
    if (!G->HasCellProperties(c, r) || !G->CellProperties(c, r)->HoldsOwnText()) return G->GridCells(c, r);
    TCellProperties* P = G->CellProperties(c, r);
    const String Own = P->ReleaseOwnText();
    P->HoldOwnText(Own);
    return Own;
}

// The grid row whose column Col reads Id, -1 when none does.
Integer RowOf(TZirOvararIzazCore* G, Integer Col, const String& Id) {
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (G->GridCells(Col, r) == Id) return r;
    return -1;
}

// Rows named in column 2, grouped on column 1; two vertical merges over the
// grouped column, each over rows whose own texts differ:
//   r1 a  } merged, showing "a"
//   r2 b  }
//   r3 b
//   r4 c  } merged, showing "c"
//   r5 x  }
//   r6 c
// Grouped, the rows of a merge fall into its text's group (a: r1 r2, b: r3,
// c: r4 r5 r6). Whatever is done while grouped, UnGroup gives every row that
// is still there its own text back, and a merge comes back over its rows
// when they still stand together, in their order.
TEST_F(GroupedMergesTest, EveryRowKeepsItsOwnTextOfTheGroupedColumnThroughEditsWhileGrouped) {
    const std::vector<String> Own = {u"a", u"b", u"b", u"c", u"x", u"c"};
    const struct {
        const char* Name;
        bool AutoSort;
        std::function<void(TTestCore*)> Edit; // on the grouped grid
    } Cases[] = {
        {"nothing", false, [](TTestCore*) {}},
        {"nothing, sorted for grouping", true, [](TTestCore*) {}},
        {"a row inserted in a group", false, [](TTestCore* G) { G->InsertRows(RowOf(G, 2, u"r4"), 1); }},
        {"a row inserted between a merge's rows", false,
         [](TTestCore* G) { G->InsertRows(RowOf(G, 2, u"r5"), 1); }},
        {"another row removed", false, [](TTestCore* G) { G->RemoveRows(RowOf(G, 2, u"r6"), 1); }},
        {"a merge's first row removed", false, [](TTestCore* G) { G->RemoveRows(RowOf(G, 2, u"r1"), 1); }},
        {"a merge's last row removed", false, [](TTestCore* G) { G->RemoveRows(RowOf(G, 2, u"r5"), 1); }},
        {"a row moved before a merge", false,
         [](TTestCore* G) { G->MoveRow(RowOf(G, 2, u"r6"), RowOf(G, 2, u"r4")); }},
        {"a merge's rows swapped", false,
         [](TTestCore* G) { G->SwapRows(RowOf(G, 2, u"r1"), RowOf(G, 2, u"r2")); }},
        {"the groups sorted descending", false,
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(2);
             G->SortSettings()->SetDirection(sdDescending);
             G->QSortGroup();
         }},
        {"a merge's row hidden and shown", false,
         [](TTestCore* G) {
             const Integer R = RowOf(G, 2, u"r2");
             G->HideRow(R);
             G->UnHideRow(R);
         }},
        {"a merge's row hidden at UnGroup", false, [](TTestCore* G) { G->HideRow(RowOf(G, 2, u"r5")); }},
        {"every group contracted", false, [](TTestCore* G) { G->ContractAll(); }},
    };
    for (const bool Summary : {false, true})
        for (const auto& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (Summary ? ", summary rows" : ""));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(7);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            G->SortSettings()->SetAutoSortForGrouping(Case.AutoSort);
            G->Grouping()->SetSummary(Summary);
            for (Integer r = 1; r <= 6; ++r) {
                G->SetGridCells(1, r, Own[size_t(r - 1)]);
                G->SetGridCells(2, r, u"r" + IntToStr(r));
                G->SetGridCells(3, r, u"z" + IntToStr(r));
            }
            G->MergeCells(1, 1, 1, 2);
            G->MergeCells(1, 4, 1, 2);
            G->Group(1);
            ASSERT_EQ(G->GroupColumn(), 1);
            Case.Edit(G);
            G->UnGroup();
            ASSERT_EQ(G->GroupColumn(), -1);
            for (Integer r = 1; r <= 6; ++r) {
                const Integer At = RowOf(G, 2, u"r" + IntToStr(r));
                if (At < 0) continue; // removed
                EXPECT_EQ(Utf8(OwnText(G, 1, At)), Utf8(Own[size_t(r - 1)])) << "row r" << r;
            }
            // A merge comes back when its rows stand together in their order.
            for (const Integer First : {1, 4}) {
                const Integer Top = RowOf(G, 2, u"r" + IntToStr(First));
                const Integer Below = RowOf(G, 2, u"r" + IntToStr(First + 1));
                if (Top < 0 || Below < 0) continue;
                if (Below == Top + 1 && G->RowHeights(Below) > 0) {
                    EXPECT_EQ(G->BaseCell(1, Below), TPoint(1, Top)) << "merge at r" << First;
                    EXPECT_EQ(G->CellSpan(1, Top), TPoint(0, 1)) << "merge at r" << First;
                    EXPECT_EQ(Utf8(G->Cells(1, Top)), Utf8(Own[size_t(First - 1)])) << "merge at r" << First;
                } else {
                    EXPECT_FALSE(G->IsMergedCell(1, Top)) << "merge at r" << First;
                }
            }
            Free(G);
        }
}

// A merge over rows that fall into different groups is split by the header
// rows between them (a sub-group's too), each cell showing its own text;
// when the header rows go, the merge is laid again over its rows, with its
// text, and every cell keeps its own.
TEST_F(GroupedMergesTest, AMergeSplitByHeaderRowsComesBackWhenTheyGo) {
    // Column 2 groups: A, B, B, C over rows r1..r4 (named in column 3); the
    // merges lie in column 1 (and 4).
    const struct {
        const char* Name;
        Integer Row, Width, Height;
    } Merges[] = {
        {"two rows of two groups", 1, 1, 2},
        {"three rows of two groups", 2, 1, 3},
        {"every row, two columns", 1, 2, 4},
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Go;
    } Routes[] = {
        {"UnGroup", [](TTestCore* G) { G->UnGroup(); }},
        {"a sub-group made, UnGroup",
         [](TTestCore* G) {
             G->SubGroup(2); // column 3 grouped (column 2 left), captions in 3
             G->UnGroup();
         }},
        {"a sub-group made and taken apart, UnGroup",
         [](TTestCore* G) {
             G->SubGroup(2);
             G->SubUnGroup(2);
             G->UnGroup();
         }},
    };
    for (const bool MergeHeader : {false, true})
        for (const bool Summary : {false, true})
            for (const auto& Merge : Merges)
                for (const auto& Route : Routes) {
                    SCOPED_TRACE(std::string(Merge.Name) + ", " + Route.Name +
                                 (MergeHeader ? ", merged headers" : "") + (Summary ? ", summary rows" : ""));
                    TTestCore* G = Create<TTestCore>(Form);
                    G->SetParent(Form);
                    G->SetColCount(5);
                    G->SetRowCount(5);
                    G->SetFixedRows(1);
                    G->SetFixedCols(1);
                    G->SortSettings()->SetAutoSortForGrouping(false);
                    G->Grouping()->SetMergeHeader(MergeHeader);
                    G->Grouping()->SetSummary(Summary);
                    const char16_t* Groups[] = {u"A", u"B", u"B", u"C"};
                    for (Integer r = 1; r <= 4; ++r) {
                        G->SetGridCells(1, r, u"o" + IntToStr(r));
                        G->SetGridCells(2, r, Groups[r - 1]);
                        G->SetGridCells(3, r, u"r" + IntToStr(r));
                        G->SetGridCells(4, r, u"p" + IntToStr(r));
                    }
                    // The merge's columns: 1, or 1 and 4 moved beside it.
                    if (Merge.Width == 2) G->MoveColumn(4, 2);
                    G->MergeCells(1, Merge.Row, Merge.Width, Merge.Height);
                    G->SetCells(1, Merge.Row, u"m");
                    std::map<std::pair<Integer, Integer>, String> Own; // by column, row name
                    for (Integer c = 1; c <= Merge.Width; ++c)
                        for (Integer r = 1; r <= 4; ++r)
                            Own[{c, r}] = OwnText(G, c, r);
                    const Integer IdCol = Merge.Width == 2 ? 4 : 3;
                    G->Group(Merge.Width == 2 ? 3 : 2);
                    ASSERT_NE(G->GroupColumn(), -1);
                    // Split: no merged cell in a header row, and the first
                    // cell still shows the merge's text.
                    for (Integer r = 0; r < G->RowCount(); ++r)
                        if (G->IsNode(r) && !MergeHeader) {
                            EXPECT_FALSE(G->IsMergedCell(1, r)) << r;
                        }
                    EXPECT_EQ(Utf8(G->Cells(1, RowOf(G, IdCol - 1, u"r" + IntToStr(Merge.Row)))), "m");
                    Route.Go(G);
                    ASSERT_EQ(G->GroupColumn(), -1);
                    ASSERT_EQ(G->RowCount(), 5);
                    const Integer Top = RowOf(G, IdCol, u"r" + IntToStr(Merge.Row));
                    ASSERT_EQ(Top, Merge.Row);
                    EXPECT_EQ(G->CellSpan(1, Top), TPoint(Merge.Width - 1, Merge.Height - 1));
                    for (Integer c = 1; c <= Merge.Width; ++c)
                        for (Integer r = Merge.Row; r < Merge.Row + Merge.Height; ++r)
                            EXPECT_EQ(G->BaseCell(c, r), TPoint(1, Top)) << c << "," << r;
                    EXPECT_EQ(Utf8(G->Cells(1, Top)), "m");
                    for (const auto& [At, Text] : Own)
                        EXPECT_EQ(Utf8(OwnText(G, At.first, At.second)), Utf8(Text))
                            << At.first << "," << At.second;
                    Free(G);
                }
}

// A sub-group's header row coming in among the rows of a merge down its
// captions' column splits the merge as a group's header row does: the
// caption goes into the header row's own cell, the merge's first cell keeps
// the merge's text, and the merge comes back over its rows after UnGroup.
TEST_F(GroupedMergesTest, ASubGroupHeaderRowInsideAMergeOfItsCaptionsColumnSplitsIt) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    const char16_t* Groups[] = {u"A", u"A", u"B", u"B"};
    for (Integer r = 1; r <= 4; ++r) {
        Grid->SetGridCells(1, r, u"o" + IntToStr(r));
        Grid->SetGridCells(2, r, Groups[r - 1]);
    }
    Grid->MergeCells(1, 1, 1, 2);
    Grid->SetCells(1, 1, u"m");
    Grid->Group(2);
    // Rows: 1 header A, 2 and 3 the merge's rows, 4 header B, 5, 6.
    ASSERT_EQ(Grid->CellSpan(1, 2), TPoint(0, 1));
    Grid->InsertCols(1, 1); // the merge is in column 2 now
    Grid->SetGridCells(1, 2, u"x");
    Grid->SetGridCells(1, 3, u"y");
    Grid->SubGroup(1); // captions in column 2
    // Rows: 1 header A, 2 sub-header x, 3 the merge's first row, 4 sub-header
    // y, 5 its second row.
    ASSERT_TRUE(Grid->IsNode(4));
    EXPECT_EQ(Utf8(Grid->Cells(2, 4)), "y");
    EXPECT_EQ(Utf8(Grid->Cells(2, 3)), "m");
    EXPECT_FALSE(Grid->IsMergedCell(2, 3));
    EXPECT_FALSE(Grid->IsMergedCell(2, 4));
    Grid->UnGroup();
    ASSERT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->CellSpan(2, 1), TPoint(0, 1));
    EXPECT_EQ(Grid->BaseCell(2, 2), TPoint(2, 1));
    EXPECT_EQ(Utf8(Grid->Cells(2, 1)), "m");
    EXPECT_EQ(Utf8(OwnText(Grid, 2, 2)), "o2");
    EXPECT_EQ(Utf8(Grid->GridCells(1, 1)), "x");
    EXPECT_EQ(Utf8(Grid->GridCells(1, 2)), "y");
}

// A merge down the sub-grouped column whose first row is removed while
// sub-grouped, its other row displayed or hidden: narrowed for good to that
// one cell, the cell keeps the merge's text as its own, and taking the
// sub-group apart (by SubUnGroup or by UnGroup) gives it that text, not the
// one it held before.
TEST_F(GroupedMergesTest, AMergeDownASubGroupedColumnLeftInOneCellKeepsItsText) {
    for (const bool Hidden : {false, true})
        for (const bool SubUnGroupFirst : {false, true})
            for (const TGridFilterType Filter : {ftHide, ftSuppress}) {
                SCOPED_TRACE(std::string(Hidden ? "the other row hidden" : "the other row displayed") +
                             (SubUnGroupFirst ? ", SubUnGroup" : ", UnGroup") +
                             (Filter == ftSuppress ? ", suppressing" : ""));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Grid->SetFilterType(Filter);
                // Columns: 1 the group value, 2 the sub-group value, 3 the row's id.
                Grid->SetColCount(4);
                Grid->SetRowCount(6);
                Grid->SetFixedRows(1);
                Grid->SetFixedCols(1);
                Grid->SortSettings()->SetAutoSortForGrouping(false);
                const char16_t* Subs[] = {u"s1", u"M", u"own3", u"s2", u"s3"};
                for (Integer r = 1; r <= 5; ++r) {
                    Grid->SetGridCells(1, r, u"A");
                    Grid->SetGridCells(2, r, Subs[r - 1]);
                    Grid->SetGridCells(3, r, u"r" + IntToStr(r));
                }
                Grid->MergeCells(2, 2, 1, 2);
                Grid->Group(1);
                Grid->SubGroup(1); // captions in column 2
                if (Hidden) Grid->HideRow(Grid->RealRowIndex(RowOf(Grid, 2, u"r3")));
                Grid->RemoveRows(RowOf(Grid, 2, u"r2"), 1);
                if (SubUnGroupFirst) Grid->SubUnGroup(1);
                Grid->UnGroup();
                Grid->UnHideRowsAll();
                ASSERT_EQ(Grid->RowCount(), 5);
                std::string Column;
                for (Integer r = 1; r < Grid->RowCount(); ++r) {
                    EXPECT_FALSE(Grid->IsMergedCell(2, r)) << "row " << r;
                    Column += Utf8(Grid->GridCells(3, r)) + "=" + Utf8(OwnText(Grid, 2, r)) + " ";
                }
                EXPECT_EQ(Column, "r1=s1 r3=M r4=s2 r5=s3 ");
            }
}

// The grouped column comes back among its old neighbours: a merge made
// while grouped over the columns beside its place does not take its cells
// (it is split), and the merge down the grouped column comes back whole.
TEST_F(GroupedMergesTest, TheGroupedColumnComingBackSplitsAMergeMadeOverItsPlace) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    const char16_t* Values[] = {u"a", u"b", u"b", u"c"};
    for (Integer r = 1; r <= 4; ++r) {
        Grid->SetGridCells(1, r, u"n" + IntToStr(r));
        Grid->SetGridCells(2, r, Values[r - 1]);
    }
    Grid->MergeCells(2, 1, 1, 2); // shows "a", row 2's own "b"
    Grid->Group(2);
    // Rows: 1 header a, 2 and 3 the merge's rows, 4 header b, 5, 6 header c, 7.
    Grid->InsertCols(2, 1); // after the grouped column's place
    Grid->SetGridCells(2, 3, u"i3");
    Grid->MergeCells(1, 3, 2, 1);
    ASSERT_EQ(Grid->CellSpan(1, 3), TPoint(1, 0));
    Grid->UnGroup();
    ASSERT_EQ(Grid->RowCount(), 5);
    ASSERT_EQ(Utf8(Grid->GridCells(1, 2)), "n2");
    EXPECT_EQ(Grid->CellSpan(2, 1), TPoint(0, 1));
    EXPECT_EQ(Grid->BaseCell(2, 2), TPoint(2, 1));
    EXPECT_EQ(Utf8(Grid->Cells(2, 1)), "a");
    EXPECT_EQ(Utf8(OwnText(Grid, 2, 2)), "b");
    for (Integer c = 1; c <= 3; ++c)
        EXPECT_FALSE(Grid->IsMergedCell(c, 2) && Grid->BaseCell(c, 2).Y == 2) << c;
    EXPECT_EQ(Utf8(Grid->GridCells(1, 2)), "n2");
    EXPECT_EQ(Utf8(Grid->GridCells(3, 2)), "i3");
}

} // namespace

namespace {

// Column Col of the displayed rows, each row named by its id in column 3:
// shown text, own text when it holds one aside, and the merge it lies in.
std::string MergedColumn(TZirOvararIzazCore* G, Integer Col) {
    std::string S;
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
        S += Utf8(G->GridCells(3, r)) + ":" + Utf8(G->GridCells(Col, r));
        if (OwnText(G, Col, r) != G->GridCells(Col, r)) S += "(own " + Utf8(OwnText(G, Col, r)) + ")";
        if (G->IsMergedCell(Col, r)) {
            const TPoint B = G->BaseCell(Col, r), Span = G->CellSpan(B.X, B.Y);
            S += " in " + Utf8(G->GridCells(3, B.Y)) + "+" + std::to_string(Span.X) + "x" +
                 std::to_string(Span.Y);
        }
        S += "; ";
    }
    return S;
}

} // namespace

// A row of a merge hidden before grouping or while grouped (and still hidden
// at UnGroup, as under a suppressing filter type), removed while grouped, or
// kept out by a suppressing filter through grouping (taken off after or
// while grouped), leaves the merge as the same step on the ungrouped grid
// leaves it: laid over its displayed rows (its text passing on when its
// first row goes), the hidden row taking its place in it again when it comes
// back with its own text. Merges down the grouped column, over it and the next, and in
// another column split by a header row.
TEST_F(GroupedMergesTest, ARowHiddenOrRemovedWhileGroupedLeavesTheMergeAsWithoutGrouping) {
    const struct {
        const char* Name;
        Integer Col, Row, Width, Height;
        std::vector<Integer> Rows; // the rows stepped on
    } Shapes[] = {
        {"down the grouped column", 1, 4, 1, 3, {4, 5, 6, 2}},
        {"over the grouped column and the next", 1, 4, 2, 3, {4, 5, 6}},
        {"in another column, split by a header row", 2, 3, 1, 2, {3, 4}},
    };
    enum TStep {
        HiddenBefore,
        HiddenWhileGrouped,
        RemovedWhileGrouped,
        FilteredThrough,
        FilterOffWhileGrouped
    };
    const auto Filter = [](TTestCore* G, Integer Row) {
        G->Filter()->Add(3, u"!r" + IntToStr(Row), foNONE);
        G->SetFilterActive(true);
    };
    const auto Make = [&](const auto& Shape) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(7);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        G->SetFilterType(ftSuppress);
        G->SortSettings()->SetAutoSortForGrouping(false);
        const std::vector<String> Grouped = {u"a", u"b", u"b", u"c", u"x", u"c"};
        for (Integer r = 1; r <= 6; ++r) {
            G->SetGridCells(1, r, Grouped[size_t(r - 1)]);
            G->SetGridCells(2, r, u"p" + IntToStr(r));
            G->SetGridCells(3, r, u"r" + IntToStr(r));
        }
        G->MergeCells(Shape.Col, Shape.Row, Shape.Width, Shape.Height);
        return G;
    };
    for (const auto& Shape : Shapes)
        for (const TStep Step :
             {HiddenBefore, HiddenWhileGrouped, RemovedWhileGrouped, FilteredThrough, FilterOffWhileGrouped})
            for (const Integer Row : Shape.Rows) {
                const char* Steps[] = {" hidden before grouping", " hidden while grouped",
                                       " removed while grouped", " filtered out through grouping",
                                       " filtered out, the filter off while grouped"};
                SCOPED_TRACE(std::string(Shape.Name) + ", row r" + std::to_string(Row) + Steps[Step]);
                TTestCore* Plain = Make(Shape);
                TTestCore* G = Make(Shape);
                const bool Filtered = Step == FilteredThrough || Step == FilterOffWhileGrouped;
                if (Step == RemovedWhileGrouped)
                    Plain->RemoveRows(Row, 1);
                else if (Filtered)
                    Filter(Plain, Row);
                else
                    Plain->HideRow(Row);
                if (Step == HiddenBefore) G->HideRow(Row);
                if (Filtered) Filter(G, Row);
                G->Group(1);
                ASSERT_EQ(G->GroupColumn(), 1);
                const Integer At = RowOf(G, 2, u"r" + IntToStr(Row));
                if (Step == HiddenWhileGrouped) G->HideRow(At);
                if (Step == RemovedWhileGrouped) G->RemoveRows(At, 1);
                if (Step == FilterOffWhileGrouped) {
                    G->SetFilterActive(false);
                    Plain->SetFilterActive(false);
                }
                G->UnGroup();
                ASSERT_EQ(G->GroupColumn(), -1);
                for (const Integer Col : {1, 2})
                    EXPECT_EQ(MergedColumn(G, Col), MergedColumn(Plain, Col)) << "column " << Col;
                for (TTestCore* Grid : {G, Plain}) {
                    Grid->UnHideRowsAll();
                    Grid->SetFilterActive(false);
                }
                for (const Integer Col : {1, 2})
                    EXPECT_EQ(MergedColumn(G, Col), MergedColumn(Plain, Col))
                        << "column " << Col << ", shown again";
                Free(G);
                Free(Plain);
            }
}

namespace {

// A merge whose rows are hidden one after the other, its first row first
// (the next one stands in for it) or last, comes back whole over the same
// rows with its text once they are all shown again, and every cell keeps its
// own text: on a plain grid, and the same when the grid is grouped
// meanwhile, on another column or on the merge's first column (which the
// grouping takes out of the merge until UnGroup), with either filter type,
// and with rows after the merge hidden too (so that they come back as one
// block).
TEST_F(GroupedMergesTest, AMergeWhoseRowsHideOneByOneComesBackWholeAsOnAPlainGrid) {
    const Integer Rows = 18, Cols = 5;
    const struct {
        const char* Name;
        Integer GroupOn; // -1: not grouped
    } Groupings[] = {
        {"plain", -1}, {"grouped on another column", 1}, {"grouped on the merge's first column", 3}};
    for (const auto& Grouping : Groupings)
        for (const TGridFilterType Type : {ftHide, ftSuppress})
            for (const bool FirstRowFirst : {true, false})
                for (const bool RowsAfterToo : {false, true}) {
                    SCOPED_TRACE(std::string(Grouping.Name) + (Type == ftSuppress ? ", suppressing" : "") +
                                 (FirstRowFirst ? ", first row first" : ", first row last") +
                                 (RowsAfterToo ? ", rows after it too" : ""));
                    TTestCore* G = Create<TTestCore>(Form);
                    G->SetParent(Form);
                    G->SetColCount(Cols);
                    G->SetRowCount(Rows);
                    G->SetFixedRows(1);
                    G->SetFixedCols(1);
                    G->SortSettings()->SetAutoSortForGrouping(false);
                    G->SetFilterType(Type);
                    // Column 0 names the rows; column 1 is one group.
                    for (Integer r = 0; r < Rows; ++r)
                        for (Integer c = 0; c < Cols; ++c)
                            G->SetGridCells(c, r,
                                            c == 0   ? u"r" + IntToStr(r)
                                            : c == 1 ? String(u"g")
                                                     : u"c" + IntToStr(c) + u"r" + IntToStr(r));
                    G->MergeCells(3, 4, 2, 2);
                    G->SetGridCells(3, 4, u"M");
                    if (Grouping.GroupOn >= 0) G->Group(Grouping.GroupOn);
                    const auto Hide = [G](Integer Named) {
                        G->HideRow(G->RealRowIndex(RowOf(G, 0, u"r" + IntToStr(Named))));
                    };
                    Hide(FirstRowFirst ? 4 : 5);
                    Hide(FirstRowFirst ? 5 : 4);
                    for (Integer r = 6; RowsAfterToo && r < Rows; ++r)
                        Hide(r);
                    if (Grouping.GroupOn >= 0) G->UnGroup();
                    G->UnHideRowsAll();
                    ASSERT_EQ(G->RowCount(), Rows);
                    ASSERT_EQ(RowOf(G, 0, u"r4"), 4);
                    EXPECT_EQ(G->BaseCell(4, 5), TPoint(3, 4));
                    EXPECT_EQ(G->CellSpan(3, 4), TPoint(1, 1));
                    EXPECT_EQ(Utf8(G->Cells(3, 4)), "M");
                    G->SplitCells(3, 4);
                    for (Integer r = 1; r < Rows; ++r)
                        for (Integer c = 2; c < Cols; ++c) {
                            if (r == 4 && c == 3) continue;
                            EXPECT_EQ(Utf8(G->Cells(c, r)), "c" + std::to_string(c) + "r" + std::to_string(r))
                                << c << "," << r;
                        }
                    Free(G);
                }
}

} // namespace

namespace {

// A row hidden before grouping (a suppressing grid keeps it hidden through
// Group) whose one-row merge reaches over the grouped column: shown again
// while grouped or after UnGroup, its merge stands whole over its columns
// with its text once the grid is ungrouped, as on a grid never grouped.
TEST_F(GroupedMergesTest, AMergeOfARowHiddenAtGroupingGrowsOverTheGroupedColumnAgain) {
    const struct {
        const char* Name;
        Integer From, Width; // the grouped column is 2
    } Merges[] = {{"ending at the grouped column", 1, 2},
                  {"starting at the grouped column", 2, 2},
                  {"across the grouped column", 1, 3}};
    for (const auto& Merge : Merges)
        for (const bool Grouped : {false, true})
            for (const bool ShownWhileGrouped : {false, true}) {
                if (!Grouped && ShownWhileGrouped) continue;
                SCOPED_TRACE(std::string(Merge.Name) + (Grouped ? ", grouped" : ", plain") +
                             (ShownWhileGrouped ? ", shown while grouped" : ""));
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(5);
                G->SetRowCount(8);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                G->SortSettings()->SetAutoSortForGrouping(false);
                G->SetFilterType(ftSuppress);
                for (Integer r = 0; r < 8; ++r)
                    for (Integer c = 0; c < 5; ++c)
                        G->SetGridCells(
                            c, r, c == 2 ? u"g" + IntToStr(r % 2) : u"c" + IntToStr(c) + u"r" + IntToStr(r));
                G->MergeCells(Merge.From, 4, Merge.Width, 1);
                G->SetGridCells(Merge.From, 4, u"M");
                G->HideRow(4);
                if (Grouped) G->Group(2);
                if (ShownWhileGrouped) G->UnHideRowsAll();
                if (Grouped) G->UnGroup();
                G->UnHideRowsAll();
                ASSERT_EQ(G->RowCount(), 8);
                EXPECT_EQ(G->BaseCell(Merge.From + Merge.Width - 1, 4), TPoint(Merge.From, 4));
                EXPECT_EQ(G->CellSpan(Merge.From, 4), TPoint(Merge.Width - 1, 0));
                EXPECT_EQ(Utf8(G->Cells(Merge.From, 4)), "M");
                G->SplitCells(Merge.From, 4);
                for (Integer c = Merge.From + 1; c < Merge.From + Merge.Width; ++c)
                    EXPECT_EQ(Utf8(G->Cells(c, 4)), c == 2 ? "g0" : "c" + std::to_string(c) + "r4") << c;
                Free(G);
            }
}

} // namespace

namespace {

// Every displayed cell: shown text, own text when it holds one aside, and
// the merge it lies in (first cell and spans).
std::string WholeGrid(TZirOvararIzazCore* G) {
    std::string S;
    for (Integer r = 0; r < G->RowCount(); ++r) {
        for (Integer c = 0; c < G->AllColCount(); ++c) {
            S += Utf8(G->GridCells(c, r));
            if (OwnText(G, c, r) != G->GridCells(c, r)) S += "(own " + Utf8(OwnText(G, c, r)) + ")";
            if (G->IsMergedCell(c, r)) {
                const TPoint B = G->BaseCell(c, r), Span = G->CellSpan(B.X, B.Y);
                S += "[" + std::to_string(B.X) + "," + std::to_string(B.Y) + "+" + std::to_string(Span.X) +
                     "x" + std::to_string(Span.Y) + "]";
            }
            S += " | ";
        }
        S += "\n";
    }
    return S;
}

} // namespace

// A column edit among the columns of a merge whose rows are hidden (all of
// them, or its first one) leaves the merge as the same edit on the ungrouped
// grid does, when the grid is grouped meanwhile on another column: the
// merge keeps the columns that stay, its text passing on to the next cell
// when its first column goes, or ends in the one cell left keeping the
// merge's text; a column coming in among them joins it over its rows on
// display. Compared once the grouping is gone and the rows are back.
TEST_F(GroupedMergesTest, AColumnEditOverAMergeWithHiddenRowsWhileGroupedLeavesItAsWithoutGrouping) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Edit; // Shift: the columns before the merge left
    } Edits[] = {
        {"its first column removed", [](TTestCore* G, Integer Shift) { G->RemoveCols(3 - Shift, 1); }},
        {"a middle column removed", [](TTestCore* G, Integer Shift) { G->RemoveCols(4 - Shift, 1); }},
        {"all but its first column removed",
         [](TTestCore* G, Integer Shift) { G->RemoveCols(4 - Shift, 2); }},
        {"all but its last column removed", [](TTestCore* G, Integer Shift) { G->RemoveCols(3 - Shift, 2); }},
        {"a column inserted among them", [](TTestCore* G, Integer Shift) { G->InsertCols(4 - Shift, 1); }},
    };
    // Columns 3..5 merged over rows 2 (and 3); the rows hidden: the merge's
    // first row, or both.
    for (const Integer Height : {1, 2})
        for (const bool BothHidden : {false, true})
            for (const auto& Edit : Edits) {
                if (Height == 1 && BothHidden) continue;
                SCOPED_TRACE(std::string(Edit.Name) + ", " + std::to_string(Height) + " row(s), " +
                             (BothHidden ? "both hidden" : "the first hidden"));
                const auto Make = [&] {
                    TTestCore* G = Create<TTestCore>(Form);
                    G->SetParent(Form);
                    G->SetColCount(6);
                    G->SetRowCount(5);
                    G->SetFixedRows(1);
                    G->SetFixedCols(1);
                    G->SortSettings()->SetAutoSortForGrouping(false);
                    const char16_t* Groups[] = {u"a", u"b", u"b", u"c"};
                    for (Integer r = 1; r <= 4; ++r)
                        for (Integer c = 0; c < 6; ++c)
                            G->SetGridCells(c, r,
                                            c == 1 ? String(Groups[r - 1])
                                                   : u"c" + IntToStr(c) + u"r" + IntToStr(r));
                    for (Integer c = 3; c < 6; ++c)
                        G->SetGridCells(c, 2, u"m");
                    G->MergeCells(3, 2, 3, Height);
                    return G;
                };
                TTestCore* Plain = Make();
                TTestCore* G = Make();
                Plain->HideRow(2);
                if (BothHidden) Plain->HideRow(3);
                Edit.Edit(Plain, 0);
                G->Group(1);
                ASSERT_EQ(G->GroupColumn(), 1);
                G->HideRow(G->RealRowIndex(RowOf(G, 0, u"c0r2")));
                if (BothHidden) G->HideRow(G->RealRowIndex(RowOf(G, 0, u"c0r3")));
                Edit.Edit(G, 1);
                G->UnGroup();
                ASSERT_EQ(G->GroupColumn(), -1);
                for (TTestCore* Grid : {G, Plain})
                    Grid->UnHideRowsAll();
                EXPECT_EQ(WholeGrid(G), WholeGrid(Plain));
                Free(G);
                Free(Plain);
            }
}

// A merge's first row removed while the merge's first column is sub-grouped:
// the next row's cell takes the merge's text on as without the sub-group,
// also when the sub-group is taken apart afterwards, the grid ungrouped, or
// the column removed (which takes the sub-group apart first, leaving the
// merge in one column).
TEST_F(GroupedMergesTest, AMergesFirstRowRemovedWhileItsColumnIsSubGroupedHandsTheMergesTextOn) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> After; // on the sub-grouped grid
        std::function<void(TTestCore*)> Plain; // the same on the plain grid
    } Routes[] = {
        {"ungrouped", [](TTestCore* G) { G->UnGroup(); }, [](TTestCore*) {}},
        {"the sub-group taken apart, ungrouped",
         [](TTestCore* G) {
             G->SubUnGroup(2);
             G->UnGroup();
         },
         [](TTestCore*) {}},
        {"the sub-grouped column removed, ungrouped",
         [](TTestCore* G) {
             G->RemoveCols(2, 1);
             G->UnGroup();
         },
         [](TTestCore* G) { G->RemoveCols(2, 1); }},
    };
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        // Columns 2..3 merged over rows 2..3; column 5 groups every row in
        // one group, column 2 is sub-grouped.
        const auto Make = [&] {
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(6);
            G->SetRowCount(5);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            G->SortSettings()->SetAutoSortForGrouping(false);
            for (Integer r = 1; r <= 4; ++r)
                for (Integer c = 0; c < 6; ++c)
                    G->SetGridCells(c, r, c == 5 ? String(u"g") : u"c" + IntToStr(c) + u"r" + IntToStr(r));
            for (Integer c = 2; c < 4; ++c)
                for (Integer r = 2; r < 4; ++r)
                    G->SetGridCells(c, r, u"m");
            G->MergeCells(2, 2, 2, 2);
            return G;
        };
        TTestCore* Plain = Make();
        TTestCore* G = Make();
        Plain->RemoveRows(2, 1);
        Route.Plain(Plain);
        Plain->RemoveCols(Plain->AllColCount() - 1, 1);
        G->Group(5);
        G->SubGroup(2);
        G->RemoveRows(RowOf(G, 0, u"c0r2"), 1);
        Route.After(G);
        ASSERT_EQ(G->GroupColumn(), -1);
        G->RemoveCols(G->AllColCount() - 1, 1);
        EXPECT_EQ(WholeGrid(G), WholeGrid(Plain));
        Free(G);
        Free(Plain);
    }
}

// Grouping sorts on the texts it groups by, the stored texts the column
// shows: a merged cell counts with its merge's text, not with the text it
// keeps under the merge, and a displayed text makes no two groups of one
// caption, whichever way the sort reads
// the other columns. A merge's rows stay together in their group and the
// merge comes back whole.
TEST_F(GroupedMergesTest, GroupingSortsOnTheTextsTheColumnShows) {
    struct TCase {
        const char* Name;
        bool Virtual, IgnoreCase, Merged;
        std::vector<const char16_t*> Own; // column 2, rows 1 to 4
        std::string Captions, Order;
    };
    const std::vector<TCase> Cases = {
        {"a merge keeping another text under it, sorting on displayed texts",
         true,
         false,
         true,
         {u"b", u"a", u"c", u"b"},
         "b c ",
         "r1 r2 r4 r3 "},
        {"a merge keeping another text under it, sorting on stored texts",
         false,
         false,
         true,
         {u"b", u"a", u"c", u"b"},
         "b c ",
         "r1 r2 r4 r3 "},
        {"a text displayed as another one",
         true,
         false,
         false,
         {u"b", u"x", u"c", u"b"},
         "b c x ",
         "r1 r4 r3 r2 "},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(5);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        G->SortSettings()->SetAutoSortForGrouping(true);
        G->SortSettings()->SetSortOnVirtualCells(C.Virtual);
        G->SortSettings()->SetIgnoreCase(C.IgnoreCase);
        // "x" is displayed as "b".
        G->OnGetDisplText = [](TObject*, Integer, Integer, String& Value) {
            if (Value == u"x") Value = u"b";
        };
        for (Integer r = 1; r <= 4; ++r) {
            G->SetGridCells(2, r, C.Own[size_t(r - 1)]);
            G->SetGridCells(3, r, u"r" + IntToStr(r));
        }
        if (C.Merged) G->MergeCells(2, 1, 1, 2);
        G->Group(2);
        ASSERT_EQ(G->GroupColumn(), 2);
        std::string Captions, Order;
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->IsNode(r))
                Captions += Utf8(G->GridCells(1, r)) + " ";
            else
                Order += Utf8(G->GridCells(2, r)) + " ";
        EXPECT_EQ(Captions, C.Captions);
        EXPECT_EQ(Order, C.Order);
        G->UnGroup();
        if (C.Merged) {
            const Integer R1 = RowOf(G, 3, u"r1"), R2 = RowOf(G, 3, u"r2");
            EXPECT_EQ(R2, R1 + 1);
            EXPECT_EQ(G->BaseCell(2, R2), TPoint(2, R1));
            EXPECT_EQ(Utf8(G->Cells(2, R2)), "b");
            EXPECT_EQ(Utf8(OwnText(G, 2, R2)), "a");
        }
        Free(G);
    }
}

// A merge across the grouped column, its first cell there, its row hidden
// through the grouping (which lays it out in its own group, "M"): the row's next
// cell takes the merge's first place while the column is out of the grid, as
// a displayed row's does, so that the row coming back shows the merge
// narrowed, a column coming in among its columns joins it, and UnGroup grows
// it over the grouped column again.
TEST_F(GroupedMergesTest, AHiddenRowsMergeOverTheGroupedColumnComesBackWhole) {
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool Insert : {false, true}) {
            SCOPED_TRACE(std::string(Insert ? "a column inserted among the merge's" : "no column inserted") +
                         (Type == ftHide ? ", hiding" : ", suppressing"));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(5);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            G->SortSettings()->SetAutoSortForGrouping(false);
            for (Integer r = 1; r < 5; ++r)
                for (Integer c = 1; c < 4; ++c)
                    G->SetGridCells(c, r, r == 2 ? u"M" : u"v" + IntToStr(c));
            G->MergeCells(1, 2, 3, 1);
            G->SetFilterType(Type);
            G->HideRow(2);
            G->Group(1);
            ASSERT_EQ(G->GroupColumn(), 1);
            G->UnHideRowsAll();
            // The row after its group's header, whose caption is "M" too.
            const Integer Back = RowOf(G, 1, u"M") + 1;
            ASSERT_GE(Back, 1);
            ASSERT_TRUE(G->IsNode(Back - 1));
            EXPECT_EQ(G->CellSpan(1, Back), TPoint(1, 0));
            EXPECT_EQ(G->BaseCell(2, Back), TPoint(1, Back));
            if (Insert) {
                G->InsertCols(2, 1);
                EXPECT_EQ(G->CellSpan(1, Back), TPoint(2, 0));
            }
            G->UnGroup();
            const Integer Span = Insert ? 3 : 2;
            EXPECT_EQ(G->CellSpan(1, 2), TPoint(Span, 0));
            for (Integer c = 1; c <= Span + 1; ++c) {
                EXPECT_EQ(G->BaseCell(c, 2), TPoint(1, 2)) << c;
                EXPECT_EQ(Utf8(G->Cells(c, 2)), "M") << c;
            }
            EXPECT_EQ(Utf8(OwnText(G, 2, 2)), "M");
            EXPECT_EQ(FirstTornMerge(G), "");
            Free(G);
        }
}

// A merge down a column whose first row is hidden (a suppressing grid keeps
// it hidden through Group), the next row standing in for it: that row
// removed or hidden while grouped hands the standing in on to the merge's
// next row across a header row, so that the merge's own first cell takes
// its place again when it comes back, and every cell keeps its own text
// (as on the grid never grouped), also with the first row shown while
// grouped and the rows hidden again before UnGroup.
TEST_F(GroupedMergesTest, ACellStandingInForAHiddenFirstCellHandsThatPlaceOnWhileGrouped) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Take; // the row, by its displayed index
    } Routes[] = {
        {"removed", [](TTestCore* G, Integer Row) { G->RemoveRows(Row, 1); }},
        {"hidden", [](TTestCore* G, Integer Row) { G->HideRow(G->RealRowIndex(Row)); }},
    };
    for (const auto& Route : Routes)
        for (const bool Rehide : {false, true}) {
            SCOPED_TRACE(std::string("the row standing in ") + Route.Name +
                         (Rehide ? ", the first row shown and hidden again" : ""));
            const auto Make = [this] {
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(4);
                G->SetRowCount(5);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                G->SetFilterType(ftSuppress);
                G->SortSettings()->SetAutoSortForGrouping(false);
                const char16_t* Groups[] = {u"a", u"a", u"b", u"b"};
                for (Integer r = 1; r <= 4; ++r) {
                    G->SetGridCells(1, r, Groups[r - 1]);
                    G->SetGridCells(2, r, u"o" + IntToStr(r));
                    G->SetGridCells(3, r, u"r" + IntToStr(r));
                }
                G->SetGridCells(2, 1, u"M");
                G->MergeCells(2, 1, 1, 3);
                G->HideRow(1);
                return G;
            };
            // The ids stand in column 3, in column 2 while grouped.
            const auto Step = [&](TTestCore* G, Integer IdCol) {
                Route.Take(G, RowOf(G, IdCol, u"r2"));
                if (!Rehide) return;
                G->UnHideRowsAll();
                for (const char16_t* Id : {u"r3", u"r1"})
                    if (const Integer At = RowOf(G, IdCol, Id); At >= 0) G->HideRow(G->RealRowIndex(At));
            };
            TTestCore* Plain = Make();
            TTestCore* G = Make();
            Step(Plain, 3);
            G->Group(1);
            ASSERT_EQ(G->GroupColumn(), 1);
            Step(G, 2);
            G->UnGroup();
            ASSERT_EQ(G->GroupColumn(), -1);
            EXPECT_EQ(WholeGrid(G), WholeGrid(Plain));
            for (TTestCore* Grid : {G, Plain})
                Grid->UnHideRowsAll();
            EXPECT_EQ(WholeGrid(G), WholeGrid(Plain));
            EXPECT_EQ(FirstTornMerge(G), "");
            Free(G);
            Free(Plain);
        }
}

// A merge down rows r2..r4 that the grouping split (the grouping sort took
// r3 into another group, so that r2 and r4 stand together in theirs): r3
// hidden by a hiding filter, by HideRow or removed while grouped leaves the
// merge's displayed rows together, and the merge is laid over them as on
// the grid never grouped: spans, first cell, text and painted rectangle.
// Rows of one group, the merge whole, are the control.
TEST_F(GroupedMergesTest, AMergeSplitByGroupingFormsAgainOverItsShownRowsWhenTheRowBetweenLeaves) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Take; // r3, by its displayed index
    } Routes[] = {
        {"filtered out",
         [](TTestCore* G, Integer) {
             G->Filter()->Add(3, u"!r3", foNONE);
             G->SetFilterActive(true);
         }},
        {"hidden", [](TTestCore* G, Integer Row) { G->HideRow(G->RealRowIndex(Row)); }},
        {"removed", [](TTestCore* G, Integer Row) { G->RemoveRows(Row, 1); }},
    };
    for (const char* Groups : {"gghgg", "ggggg"})
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Groups) + ", r3 " + Route.Name);
            const auto Make = [&] {
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(5);
                G->SetRowCount(6);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                G->SetFilterType(ftHide);
                for (Integer r = 1; r <= 5; ++r) {
                    G->SetGridCells(1, r, u"n");
                    G->SetGridCells(2, r, u"o" + IntToStr(r));
                    G->SetGridCells(3, r, u"r" + IntToStr(r));
                    G->SetGridCells(4, r, String(1, Char(Groups[r - 1])));
                }
                G->SetGridCells(2, 2, u"M");
                G->MergeCells(2, 2, 1, 3);
                return G;
            };
            TTestCore* Plain = Make();
            TTestCore* G = Make();
            Route.Take(Plain, 3);
            G->Group(4);
            ASSERT_EQ(G->GroupColumn(), 4);
            Route.Take(G, RowOf(G, 3, u"r3"));
            const Integer P2 = RowOf(Plain, 3, u"r2"), R2 = RowOf(G, 3, u"r2"), R4 = RowOf(G, 3, u"r4");
            ASSERT_EQ(R4, R2 + 1);
            ASSERT_EQ(Plain->CellSpan(2, P2), TPoint(0, 1));
            EXPECT_EQ(G->CellSpan(2, R2), Plain->CellSpan(2, P2));
            EXPECT_TRUE(G->IsMergedCell(2, R2));
            EXPECT_TRUE(G->IsMergedCell(2, R4));
            EXPECT_EQ(G->BaseCell(2, R4), TPoint(2, R2));
            EXPECT_EQ(Utf8(G->Cells(2, R2)), "M");
            EXPECT_EQ(Utf8(OwnText(G, 2, R4)), "o4");
            const TRect Painted = G->CellRect(2, R2), Expected = Plain->CellRect(2, P2);
            EXPECT_EQ(Painted.Bottom - Painted.Top, Expected.Bottom - Expected.Top);
            EXPECT_EQ(G->CellRect(2, R4).Top, Painted.Top);
            EXPECT_EQ(FirstTornMerge(G), "");
            // Ungrouped, with r3 back (or gone), the merge's first row shows
            // its text and every other row its own.
            G->UnGroup();
            G->SetFilterActive(false);
            G->UnHideRowsAll();
            EXPECT_EQ(Utf8(G->Cells(2, RowOf(G, 3, u"r2"))), "M");
            EXPECT_EQ(Utf8(OwnText(G, 2, RowOf(G, 3, u"r4"))), "o4");
            if (const Integer U3 = RowOf(G, 3, u"r3"); U3 >= 0) {
                EXPECT_EQ(Utf8(OwnText(G, 2, U3)), "o3");
            }
            EXPECT_EQ(FirstTornMerge(G), "");
            Free(G);
            Free(Plain);
        }
}

// A merge the grouping split (its rows in different groups) whose rows are
// hidden one after the other while grouped, its first row first or last,
// comes back whole over its rows with their own texts once they are shown
// again, before or after UnGroup, as on the grid never grouped.
TEST_F(GroupedMergesTest, ASplitMergeWhoseRowsHideOneAfterTheOtherWhileGroupedComesBackWhole) {
    for (const bool FirstFirst : {true, false})
        for (const bool ShownWhileGrouped : {false, true}) {
            SCOPED_TRACE(
                std::string(FirstFirst ? "its first row hidden first" : "its first row hidden last") +
                (ShownWhileGrouped ? ", shown while grouped" : ", shown after UnGroup"));
            const auto Make = [this] {
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(4);
                G->SetRowCount(4);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                G->SetFilterType(ftSuppress);
                G->SortSettings()->SetAutoSortForGrouping(false);
                const char16_t* Groups[] = {u"a", u"b", u"c"};
                for (Integer r = 1; r <= 3; ++r) {
                    G->SetGridCells(1, r, Groups[r - 1]);
                    G->SetGridCells(2, r, u"o" + IntToStr(r));
                    G->SetGridCells(3, r, u"r" + IntToStr(r));
                }
                G->SetGridCells(2, 1, u"M");
                G->MergeCells(2, 1, 1, 2);
                return G;
            };
            const auto Hide = [&](TTestCore* G, Integer IdCol) {
                for (const char16_t* Id : {FirstFirst ? u"r1" : u"r2", FirstFirst ? u"r2" : u"r1"})
                    G->HideRow(G->RealRowIndex(RowOf(G, IdCol, Id)));
            };
            TTestCore* Plain = Make();
            TTestCore* G = Make();
            Hide(Plain, 3);
            Plain->UnHideRowsAll();
            G->Group(1);
            ASSERT_EQ(G->GroupColumn(), 1);
            Hide(G, 2);
            if (ShownWhileGrouped) G->UnHideRowsAll();
            G->UnGroup();
            G->UnHideRowsAll();
            EXPECT_EQ(WholeGrid(G), WholeGrid(Plain));
            EXPECT_EQ(G->CellSpan(2, 1), TPoint(0, 1));
            EXPECT_EQ(Utf8(OwnText(G, 2, 2)), "o2");
            Free(G);
            Free(Plain);
        }
}

namespace {

// A merge down column 3 over rows r3, r4 and r5, showing "M"; r4 hidden.
// The merge's first row r3 is removed: r4, hidden, is now the merge's first
// row, and r5 on display stands in for it, showing "M" over its own text.
// However the rows come back (r5 hidden meanwhile or not; on a plain grid,
// grouped with either filter type, r3 to r5 in one group or in several,
// sub-grouped so that header rows stand between them), the merge stands
// over r4 and r5 showing "M", each keeping its own text.
TEST_F(GroupedMergesTest, AMergesFirstRowRemovedBeforeAHiddenRowOfItGivesThatRowTheFirstPlace) {
    const Integer Rows = 8, MergeCol = 3;
    enum TGrouped { Plain, Grouped, SubGrouped };
    const struct {
        const char* Name;
        TGrouped Grouping;
        bool Suppress; // FilterType ftSuppress: hidden rows stay hidden through grouping
        bool Filtered; // a suppressing filter puts every data row at height 0
        bool OneGroup; // r3 to r5 fall into one group
    } Cases[] = {
        {"plain", Plain, false, false, false},
        {"plain, suppressing", Plain, true, false, false},
        {"grouped, hiding", Grouped, false, false, false},
        {"grouped, suppressing", Grouped, true, false, false},
        {"grouped, suppressing, one group", Grouped, true, false, true},
        {"grouped, suppressed by a filter", Grouped, true, true, false},
        {"sub-grouped, suppressing", SubGrouped, true, false, true},
    };
    for (const auto& Case : Cases)
        for (const bool HideStandIn : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (HideStandIn ? ", the standing-in row hidden" : ""));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(Rows);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            G->SortSettings()->SetAutoSortForGrouping(false);
            for (Integer r = 0; r < Rows; ++r)
                for (Integer c = 0; c < 4; ++c)
                    G->SetGridCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
            for (Integer r = 1; r < Rows; ++r)
                G->SetGridCells(1, r, Case.OneGroup && r >= 3 && r <= 5 ? u"a" : r % 2 ? u"a" : u"b");
            G->MergeCells(MergeCol, 3, 1, 3);
            G->SetCells(MergeCol, 3, u"M");
            if (Case.Suppress) G->SetFilterType(ftSuppress);
            G->HideRow(4);
            if (Case.Filtered) {
                G->Filter()->Add(2, u"none", foNONE);
                G->SetFilterActive(true);
            }
            if (Case.Grouping != Plain) G->Group(1);
            if (Case.Grouping == SubGrouped) G->SubGroup(1);
            // The merge's column is the last one, also while grouped.
            auto RowShowingM = [&] { return RowOf(G, G->AllColCount() - 1, u"M"); };
            const Integer First = RowShowingM();
            ASSERT_GE(First, 0);
            G->RemoveRows(First, 1);
            if (HideStandIn) {
                const Integer StandIn = RowShowingM();
                ASSERT_GE(StandIn, 0);
                EXPECT_TRUE(G->CellProperties(G->AllColCount() - 1, StandIn)->HoldsOwnText());
                G->HideRow(G->RealRowIndex(StandIn));
            }
            if (Case.Grouping != Plain) G->UnGroup();
            if (Case.Filtered) G->SetFilterActive(false);
            G->UnHideRowsAll();
            ASSERT_EQ(G->RowCount(), Rows - 1);
            for (Integer r = 1; r < Rows - 1; ++r) {
                const Integer Named = r < 3 ? r : r + 1; // r3 went
                EXPECT_EQ(Utf8(G->GridCells(0, r)), "r" + std::to_string(Named) + "c0") << r;
                const bool Merged = Named == 4 || Named == 5;
                EXPECT_EQ(G->IsMergedCell(MergeCol, r), Merged) << r;
                EXPECT_EQ(G->BaseCell(MergeCol, r), Merged ? TPoint(MergeCol, 3) : TPoint(MergeCol, r)) << r;
                EXPECT_EQ(Utf8(G->Cells(MergeCol, r)), Merged ? "M" : "r" + std::to_string(Named) + "c3")
                    << r;
                EXPECT_EQ(Utf8(OwnText(G, MergeCol, r)), "r" + std::to_string(Named) + "c3") << r;
            }
            Free(G);
        }
}

// A merge over columns 2..4 and rows 2..3, split by grouping on column 6
// (rows 2 and 3 fall into different groups). A column edit while grouped
// that reorders its columns or moves another in among them tears it as on
// a grid never grouped: when its first row hides afterwards (its other row
// standing alone), it does not form again, and no cell of a column that
// came in takes the merge's text over its own.
TEST_F(GroupedMergesTest, AColumnEditTearingAMergeSplitByGroupingKeepsItApart) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit; // the merge at columns 2..4 while grouped
    } Edits[] = {
        {"its columns moved out of order", [](TTestCore* G) { G->MoveColumn(2, 4); }},
        {"two of its columns swapped", [](TTestCore* G) { G->SwapColumns(2, 3); }},
        {"another column moved in among them", [](TTestCore* G) { G->MoveColumn(5, 3); }},
    };
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(7);
        G->SetRowCount(5);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        G->SortSettings()->SetAutoSortForGrouping(false);
        const char16_t* Groups[] = {u"a", u"b", u"c", u"c"};
        for (Integer r = 1; r <= 4; ++r)
            for (Integer c = 0; c < 7; ++c)
                G->SetGridCells(c, r,
                                c == 6 ? String(Groups[r - 1]) : u"c" + IntToStr(c) + u"r" + IntToStr(r));
        for (Integer c = 2; c <= 4; ++c)
            for (Integer r = 2; r <= 3; ++r)
                G->SetGridCells(c, r, u"m");
        G->MergeCells(2, 2, 3, 2);
        G->Group(6);
        ASSERT_EQ(G->GroupColumn(), 6);
        Edit.Edit(G);
        G->HideRow(G->RealRowIndex(RowOf(G, 0, u"c0r2")));
        const Integer R = RowOf(G, 0, u"c0r3");
        ASSERT_GE(R, 0);
        const String Own = OwnText(G, 2, R);
        for (Integer c = 1; c < G->AllColCount(); ++c)
            EXPECT_FALSE(G->IsMergedCell(c, R)) << "column " << c;
        // The column count cut to the first of them: its cell keeps its own text.
        G->SetColCount(3);
        EXPECT_EQ(OwnText(G, 2, R), Own);
        G->UnGroup();
        G->UnHideRowsAll();
        for (Integer r = 0; r < G->RowCount(); ++r)
            for (Integer c = 0; c < G->AllColCount(); ++c)
                EXPECT_FALSE(G->IsMergedCell(c, r)) << c << "," << r;
        Free(G);
    }
}

} // namespace

namespace {

// Five rows named c0r1..c0r5 in column 0, grouped on column 1 into a (r1,
// r2), b (r3, r4) and c (r5), and a merge over columns 2..3 and rows r2..r3
// showing "m", each other cell its own text: the grouping splits the merge,
// r2 and r3 standing in different groups. Column 4 holds one value, for a
// sub-group whose captions go into column 5.
TTestCore* MakeSplitMergeGrid(TForm* Owner) {
    TTestCore* G = Create<TTestCore>(Owner);
    G->SetParent(Owner);
    G->SetColCount(7);
    G->SetRowCount(6);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->SortSettings()->SetAutoSortForGrouping(false);
    const char16_t* Groups[] = {u"a", u"a", u"b", u"b", u"c"};
    for (Integer r = 1; r <= 5; ++r)
        for (Integer c = 0; c < 7; ++c)
            G->SetGridCells(c, r,
                            c == 1   ? String(Groups[r - 1])
                            : c == 4 ? String(u"s")
                                     : u"c" + IntToStr(c) + u"r" + IntToStr(r));
    G->SetGridCells(2, 2, u"m");
    G->MergeCells(2, 2, 2, 2);
    return G;
}

// A column inserted at Col, each data row on display writing its own text
// into it (hidden rows' cells stay empty).
void InsertNamedColumn(TTestCore* G, Integer Col) {
    G->InsertCols(Col, 1);
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (!G->IsNode(r) && !G->IsSummary(r) && G->RowHeights(r) > 0)
            G->SetGridCells(Col, r, u"n" + G->GridCells(0, r));
}

void FilterOut(TTestCore* G, const char16_t* Id) {
    G->Filter()->Add(0, u"!" + String(Id), foNONE);
    G->SetFilterActive(true);
}

struct TSplitMergeColumnEdit {
    const char* Name;
    std::function<void(TTestCore*, Integer)> Edit; // Shift: 1 while grouped on column 1, else 0
};

const TSplitMergeColumnEdit SplitMergeColumnEdits[] = {
    {"nothing", [](TTestCore*, Integer) {}},
    {"a column inserted before its columns", [](TTestCore* G, Integer S) { InsertNamedColumn(G, 2 - S); }},
    {"a column inserted among its columns", [](TTestCore* G, Integer S) { InsertNamedColumn(G, 3 - S); }},
    {"a column inserted after its columns", [](TTestCore* G, Integer S) { InsertNamedColumn(G, 4 - S); }},
    {"its first column removed", [](TTestCore* G, Integer S) { G->RemoveCols(2 - S, 1); }},
    {"its last column removed", [](TTestCore* G, Integer S) { G->RemoveCols(3 - S, 1); }},
    {"a column inserted among them, then its own two removed",
     [](TTestCore* G, Integer S) {
         InsertNamedColumn(G, 3 - S);
         G->RemoveCols(2 - S, 1);
         G->RemoveCols(3 - S, 1);
     }},
    {"its columns swapped", [](TTestCore* G, Integer S) { G->SwapColumns(2 - S, 3 - S); }},
    {"its first column moved after the next", [](TTestCore* G, Integer S) { G->MoveColumn(2 - S, 3 - S); }},
};

// Ungrouped, every row back, G is Plain.
void ExpectUngroupedAsPlain(TTestCore* G, TTestCore* Plain) {
    G->UnGroup();
    ASSERT_EQ(G->GroupColumn(), -1);
    for (TTestCore* Grid : {G, Plain}) {
        Grid->SetFilterActive(false);
        Grid->UnHideRowsAll();
    }
    EXPECT_EQ(WholeGrid(G), WholeGrid(Plain));
    EXPECT_EQ(FirstTornMerge(G), "");
}

} // namespace

// The merge the grouping split forms again over r3 once its first row r2
// leaves the display (removed, hidden, filtered out, or under its contracted
// group), sub-grouped or not: a column edit among its columns then takes it
// as on the grid never grouped, where the same row left: a column coming in
// joins it (its cell keeping its own text under the merge, and the merge's
// text as its own when it is the one cell left), a removed column narrows
// it, a swap or move tears it.
TEST_F(GroupedMergesTest, ASplitMergeFormedAgainOverOneRowTakesAColumnEditAsWithoutGrouping) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Grouped, Plain;
    } Leaves[] = {
        {"its first row removed", [](TTestCore* G) { G->RemoveRows(RowOf(G, 0, u"c0r2"), 1); },
         [](TTestCore* P) { P->RemoveRows(2, 1); }},
        {"its first row hidden", [](TTestCore* G) { G->HideRow(G->RealRowIndex(RowOf(G, 0, u"c0r2"))); },
         [](TTestCore* P) { P->HideRow(2); }},
        {"its first row filtered out", [](TTestCore* G) { FilterOut(G, u"c0r2"); },
         [](TTestCore* P) { FilterOut(P, u"c0r2"); }},
        {"its first row's group contracted",
         [](TTestCore* G) { G->ContractNode(G->RealRowIndex(RowOf(G, 0, u"c0r1") - 1)); },
         [](TTestCore* P) { P->HideRows(1, 2); }},
    };
    for (const bool SubGrouped : {false, true})
        for (const auto& Leave : Leaves)
            for (const auto& Edit : SplitMergeColumnEdits) {
                SCOPED_TRACE(std::string(Leave.Name) + ", " + Edit.Name +
                             (SubGrouped ? ", sub-grouped" : ""));
                TTestCore* Plain = MakeSplitMergeGrid(Form);
                TTestCore* G = MakeSplitMergeGrid(Form);
                Leave.Plain(Plain);
                Edit.Edit(Plain, 0);
                G->Group(1);
                ASSERT_EQ(G->GroupColumn(), 1);
                if (SubGrouped) G->SubGroup(3);
                Leave.Grouped(G);
                // r3 alone of the merge on display: the merge stands whole there.
                const Integer R3 = RowOf(G, 0, u"c0r3");
                ASSERT_GE(R3, 0);
                EXPECT_EQ(G->BaseCell(2, R3), TPoint(1, R3));
                EXPECT_EQ(G->CellSpan(1, R3), TPoint(1, 0));
                Edit.Edit(G, 1);
                ExpectUngroupedAsPlain(G, Plain);
                Free(G);
                Free(Plain);
            }
}

// The merge the grouping split, laid over r2 alone while r3 is out of the
// display (hidden, filtered out, or under its contracted group), is split
// again when r3 comes back into its own group: r2's cells stand apart again,
// and a later edit (a column edit among its columns, its first column
// removed, moved out or hidden, its first row removed, or both gone: the
// next cell in the row taking the first place) leaves it as on the grid
// never grouped once the grouping goes, sub-grouped or not; so does the
// edit on the merge split by the grouping alone.
TEST_F(GroupedMergesTest, ASplitMergeLaidOverSomeOfItsRowsSplitsAgainWhenTheOthersComeBack) {
    Integer Header = -1; // the contracted group's, real
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Out, Back;
    } Routes[] = {
        {"on display throughout", nullptr, nullptr},
        {"hidden", [](TTestCore* G) { G->HideRow(G->RealRowIndex(RowOf(G, 0, u"c0r3"))); },
         [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"filtered out", [](TTestCore* G) { FilterOut(G, u"c0r3"); },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"under its contracted group",
         [&](TTestCore* G) {
             Header = G->RealRowIndex(RowOf(G, 0, u"c0r3") - 1);
             G->ContractNode(Header);
         },
         [&](TTestCore* G) { G->ExpandNode(Header); }},
    };
    // Every column edit among its columns, its first row removed, its first
    // column hidden, and its first row and first column both gone.
    std::vector<TSplitMergeColumnEdit> Edits(std::begin(SplitMergeColumnEdits),
                                             std::end(SplitMergeColumnEdits));
    Edits.insert(
        Edits.end(),
        {
            {"its first row removed", [](TTestCore* G, Integer) { G->RemoveRows(RowOf(G, 0, u"c0r2"), 1); }},
            {"its first column hidden", [](TTestCore* G, Integer S) { G->HideColumns(2 - S, 2 - S); }},
            {"its first column moved out of it",
             [](TTestCore* G, Integer S) { G->MoveColumn(2 - S, 5 - S); }},
            {"its first row, then its first column removed",
             [](TTestCore* G, Integer S) {
                 G->RemoveRows(RowOf(G, 0, u"c0r2"), 1);
                 G->RemoveCols(2 - S, 1);
             }},
            {"its first column, then its first row removed",
             [](TTestCore* G, Integer S) {
                 G->RemoveCols(2 - S, 1);
                 G->RemoveRows(RowOf(G, 0, u"c0r2"), 1);
             }},
        });
    for (const bool SubGrouped : {false, true})
        for (const auto& Route : Routes)
            for (const auto& Edit : Edits) {
                SCOPED_TRACE(std::string("r3 ") + Route.Name + ", " + Edit.Name +
                             (SubGrouped ? ", sub-grouped" : ""));
                TTestCore* Plain = MakeSplitMergeGrid(Form);
                TTestCore* G = MakeSplitMergeGrid(Form);
                Edit.Edit(Plain, 0);
                G->Group(1);
                ASSERT_EQ(G->GroupColumn(), 1);
                if (SubGrouped) G->SubGroup(3);
                if (Route.Out) {
                    Route.Out(G);
                    // r2 alone of the merge on display: the merge stands whole there.
                    ASSERT_EQ(G->CellSpan(1, RowOf(G, 0, u"c0r2")), TPoint(1, 0));
                    Route.Back(G);
                }
                for (const char16_t* Id : {u"c0r2", u"c0r3"})
                    for (const Integer Col : {1, 2})
                        EXPECT_FALSE(G->IsMergedCell(Col, RowOf(G, 0, Id))) << Utf8(Id) << ", column " << Col;
                Edit.Edit(G, 1);
                ExpectUngroupedAsPlain(G, Plain);
                Free(G);
                Free(Plain);
            }
}
