// Rows, columns and their records through edits, sorts and searches on
// grids whose rows are partly out of view.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/FormatSettings.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace {

// Column Col of every displayed row, joined with "|".
String ColumnText(TTestCore* G, Integer Col) {
    String S;
    for (Integer r = 0; r < G->RowCount(); ++r) S += (r ? u"|" : u"") + G->Cells(Col, r);
    return S;
}
// Column Col of every real row, joined with "|".
[[maybe_unused]] String AllColumnText(TTestCore* G, Integer Col) {
    String S;
    for (Integer r = 0; r < G->TotalRowCount(); ++r) S += (r ? u"|" : u"") + G->AllCells(Col, r);
    return S;
}
Integer RowHolding(TTestCore* G, const String& Text) {
    for (Integer r = 0; r < G->RowCount(); ++r)
        if (G->Cells(1, r) == Text) return r;
    return -1;
}

}  // namespace

// --- Fixed areas while no normal column or row is left ---

TEST_F(CoreTest, RowHeaderColumnStaysFixedThroughGroupingTheLastColumn) {
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (Integer r = 0; r < 6; ++r) Grid->SetCells(0, r, u"r" + IntToStr(r));
    Grid->HideColumns(1, 1);
    Grid->HideColumns(3, 3);
    Grid->Group(2);
    Grid->UnGroup();
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->TBaseGrid::FixedCols(), 1);
    EXPECT_EQ(Grid->Replace(u"r", u"R", TFindParams{fnIncludeHiddenColumns}), 0);
}

TEST_F(CoreTest, RemovingTheLastNormalColumnKeepsTheFixedColumnFixed) {
    Grid->SetColCount(2);
    Grid->RemoveCols(1, 1);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->TBaseGrid::FixedCols(), 1);
    Grid->AddColumn();
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_NE(Grid->Col(), 0);
}

TEST_F(CoreTest, AddedRowGoesAboveTheFixedFooter) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    const char16_t* Texts[] = {u"H", u"b", u"c", u"a", u"TOTAL"};
    for (Integer r = 0; r < 5; ++r) Grid->SetCells(1, r, Texts[r]);
    Grid->SetFixedFooters(1);
    Grid->AddRow();
    EXPECT_EQ(ColumnText(Grid, 1), u"H|b|c|a||TOTAL");
    Grid->SetCells(1, Grid->RowCount() - 2, u"d");
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(Grid, 1), u"H|a|b|c|d|TOTAL");
}

TEST_F(CoreTest, HidingTheLastNormalColumnKeepsEveryColumn) {
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->HideColumns(1, 1);
    EXPECT_NO_THROW(Grid->HideColumns(2, 2));
    EXPECT_EQ(Grid->ColCount() + Grid->NumHiddenColumns(), 3);
    Grid->UnHideColumnsAll();
    EXPECT_EQ(Grid->ColCount(), 3);
}

TEST_F(CoreTest, HeaderRowStaysFixedWhileEveryRowIsFilteredOut) {
    Grid->SetColCount(4);
    Grid->SetRowCount(7);
    for (Integer c = 1; c < 4; ++c) Grid->SetCells(c, 0, u"Head" + IntToStr(c));
    for (Integer r = 1; r < 7; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
    Grid->Filter()->Add(1, u"zzz", foNONE);
    Grid->SetFilterActive(true);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->TBaseGrid::FixedRows(), 1);
    EXPECT_NE(Grid->Row(), 0);
}

TEST_F(CoreTest, ShrinkingRowCountKeepsHiddenRowsReachable) {
    Grid->SetColCount(3);
    Grid->SetRowCount(11);
    for (Integer r = 1; r <= 10; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
    Grid->HideRows(8, 9);
    Grid->SetRowCount(5);
    EXPECT_EQ(Grid->TotalRowCount(), 7);
    EXPECT_EQ(Grid->AllCells(1, 5), u"r8");
    EXPECT_EQ(Grid->AllCells(1, 6), u"r9");
    Integer N = 0;
    Grid->FindAll(u"r", TFindParams{fnIncludeHiddenRows}, N);
    EXPECT_EQ(N, 6);
    EXPECT_EQ(Grid->Replace(u"r", u"R", TFindParams{fnIncludeHiddenRows, fnMatchCase}), 6);
}

TEST_F(CoreTest, ExpandingANodeKeepsRowsHiddenByHideRows) {
    Grid->SetColCount(3);
    Grid->SetRowCount(11);
    for (Integer r = 1; r <= 10; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
    Grid->HideRows(4, 4);
    Grid->AddNode(2, 5);
    Grid->ContractNode(2);
    Grid->ExpandNode(2);
    EXPECT_EQ(RowHolding(Grid, u"r4"), -1);
    EXPECT_EQ(ColumnText(Grid, 1), u"|r1|r2|r3|r5|r6|r7|r8|r9|r10");
}

TEST_F(CoreTest, SuppressedRowsComeBackWithTheirOwnHeightsAfterEdits) {
    for (int Way = 0; Way < 3; ++Way) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(9);
        for (Integer r = 0; r < 9; ++r) {
            G->SetRowHeights(r, 20 + r);
            G->SetCells(1, r, u"r" + IntToStr(r));
            G->SetCells(2, r, r == 3 || r == 6 ? u"x" : u"o");
        }
        G->SetFilterType(ftSuppress);
        G->Filter()->Add(2, u"o", foNONE);
        G->SetFilterActive(true);
        if (Way == 0) G->InsertRows(2, 1);
        if (Way == 1) G->RemoveRows(1, 1);
        if (Way == 2) G->MoveRow(1, 8);
        G->SetFilterActive(false);
        EXPECT_EQ(G->RowHeights(RowHolding(G, u"r3")), 23) << Way;
        EXPECT_EQ(G->RowHeights(RowHolding(G, u"r6")), 26) << Way;
        Free(G);
    }
}

TEST_F(CoreTest, SortingATreeOrdersEveryLevelOfIt) {
    Grid->SetColCount(2);
    Grid->SetRowCount(11);
    Grid->SetCells(1, 0, u"h");
    for (Integer r = 1; r <= 10; ++r) Grid->SetCells(1, r, IntToStr(11 - r));
    Grid->AddNode(1, 3);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(Grid, 1), u"h|1|2|3|4|5|6|7|10|8|9");
}

TEST_F(CoreTest, SortReadsNumbersAsFloatsReadsThem) {
    const TFormatSettings Saved = FormatSettings;
    Grid->SetColCount(2);
    Grid->SetCells(1, 0, u"h");
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.ThousandSeparator = u',';
    Grid->SetRowCount(4);
    const char16_t* Plain[] = {u"2,000", u"1,234.5", u"30"};
    for (Integer r = 1; r <= 3; ++r) Grid->SetCells(1, r, Plain[r - 1]);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(Grid, 1), u"h|30|1,234.5|2,000");
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    Grid->SetRowCount(5);
    const char16_t* Comma[] = {u"2.000", u"1.234,5", u"30", u"7,5"};
    for (Integer r = 1; r <= 4; ++r) Grid->SetCells(1, r, Comma[r - 1]);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(Grid, 1), u"h|7,5|30|1.234,5|2.000");
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.ThousandSeparator = u',';
    const char16_t* Signs[] = {u"5", u" 42", u"(12)", u"-"};
    for (Integer r = 1; r <= 4; ++r) Grid->SetCells(1, r, Signs[r - 1]);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(Grid, 1), u"h|(12)|-|5| 42");
    FormatSettings = Saved;
}

TEST_F(CoreTest, CheckBoxesAmongTextsSortOneWayWhateverTheInputOrder) {
    struct TItem { const char16_t* Text; int Box; const char16_t* Id; };
    std::vector<TItem> Items = {{u"a", -1, u"a"}, {u"b", -1, u"b"}, {u"c", -1, u"c"}, {u"", 0, u"U"}, {u"", 1, u"K"}};
    std::mt19937 Random(1);
    std::set<String> Orders;
    for (int i = 0; i < 100; ++i) {
        std::shuffle(Items.begin(), Items.end(), Random);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(6);
        for (Integer r = 1; r <= 5; ++r) {
            const TItem& It = Items[size_t(r - 1)];
            G->SetCells(1, r, It.Text);
            G->SetCells(2, r, It.Id);
            if (It.Box >= 0) G->AddCheckBox(1, r, It.Box == 1, false);
        }
        G->Sort(1, sdAscending);
        String Order;
        for (Integer r = 1; r <= 5; ++r) Order += G->Cells(2, r);
        Orders.insert(Order);
        Free(G);
    }
    EXPECT_EQ(Orders.size(), 1u);
}

// Unselecting rows one at a time costs about as much per row at 4n rows as at n.
TEST_F(CoreTest, UnselectingRowsOneByOneStaysLinear) {
    auto Time = [&](Integer N) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(2);
        G->SetRowCount(N + 1);
        G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        for (Integer r = 1; r <= N; ++r) G->SetRowSelect(r, true);
        const auto T0 = std::chrono::steady_clock::now();
        for (Integer r = 1; r <= N; ++r) G->SetRowSelect(r, false);
        const double S = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
        Free(G);
        return S;
    };
    const double Small = Time(20000), Large = Time(80000);
    EXPECT_LT(Large, 8 * Small + 0.05) << Small << " " << Large;
}

// --- Rows out of view by either filter type fare alike ---

namespace {

// Ten data rows under a header: column 1 "r1".."r10", column 2 a number,
// column 3 "x" on the rows a filter keeps out ("o" kept).
TTestCore* FilledGrid(TForm* Form, TGridFilterType Type, bool Filtered) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(4);
    G->SetRowCount(11);
    const char16_t* Numbers[] = {u"5", u"3", u"9", u"1", u"7", u"3", u"8", u"2", u"6", u"4"};
    for (Integer r = 1; r <= 10; ++r) {
        G->SetCells(1, r, u"r" + IntToStr(r));
        G->SetCells(2, r, Numbers[r - 1]);
        G->SetCells(3, r, r % 3 == 0 ? u"x" : u"o");
        G->SetRowHeights(r, 20 + r);
    }
    if (Filtered) {
        G->SetFilterType(Type);
        G->Filter()->Add(3, u"o", foNONE);
        G->SetFilterActive(true);
    }
    return G;
}

void ShowEverything(TTestCore* G) {
    G->SetFilterActive(false);
    G->ExpandAll();
    G->UnHideRowsAll();
    G->UnHideColumnsAll();
}

}  // namespace

// A sort leaves the rows kept out by a filter where they were, whichever way
// the filter keeps them out.
TEST_F(CoreTest, SortingAFilteredGridGivesOneOrderForBothFilterTypes) {
    TTestCore* H = FilledGrid(Form, ftHide, true);
    TTestCore* S = FilledGrid(Form, ftSuppress, true);
    H->Sort(2, sdDescending);
    S->Sort(2, sdDescending);
    ShowEverything(H);
    ShowEverything(S);
    EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1));
}

// Calculations over a column count only the rows in view, whichever way the
// others are kept out.
TEST_F(CoreTest, ColumnCalculationsLeaveSuppressedRowsOutLikeHiddenOnes) {
    TTestCore* H = FilledGrid(Form, ftHide, true);
    TTestCore* S = FilledGrid(Form, ftSuppress, true);
    EXPECT_EQ(S->ColumnSum(2), H->ColumnSum(2));
    EXPECT_EQ(S->ColumnMin(2), H->ColumnMin(2));
    EXPECT_EQ(S->ColumnMax(2), H->ColumnMax(2));
    EXPECT_EQ(S->ColumnAvg(2), H->ColumnAvg(2));
}

// A search without fnIncludeHiddenRows finds only the rows in view.
TEST_F(CoreTest, SearchLeavesSuppressedRowsOutLikeHiddenOnes) {
    TTestCore* H = FilledGrid(Form, ftHide, true);
    TTestCore* S = FilledGrid(Form, ftSuppress, true);
    Integer NH = 0, NS = 0;
    H->FindAll(u"r", TFindParams{}, NH);
    S->FindAll(u"r", TFindParams{}, NS);
    EXPECT_EQ(NS, NH);
    EXPECT_EQ(S->Replace(u"r", u"R", TFindParams{fnMatchCase}), H->Replace(u"r", u"R", TFindParams{fnMatchCase}));
    ShowEverything(H);
    ShowEverything(S);
    EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1));
}

TEST_F(CoreTest, RemovingDuplicatesLeavesSuppressedRowsLikeHiddenOnes) {
    TTestCore* H = FilledGrid(Form, ftHide, true);
    TTestCore* S = FilledGrid(Form, ftSuppress, true);
    H->RemoveDuplicates(2, false);
    S->RemoveDuplicates(2, false);
    ShowEverything(H);
    ShowEverything(S);
    EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1));
}

TEST_F(CoreTest, SelectAllAndRemoveSelectedLeaveSuppressedRowsLikeHiddenOnes) {
    for (bool Disjunct : {false, true}) {
        TTestCore* H = FilledGrid(Form, ftHide, true);
        TTestCore* S = FilledGrid(Form, ftSuppress, true);
        for (TTestCore* G : {H, S}) {
            G->MouseActions()->PlainSettings().DisjunctRowSelect = Disjunct;
            if (Disjunct)
                for (Integer r = 1; r < G->RowCount(); ++r) G->SetRowSelect(G->RowSelectIndex(r), true);
            else
                G->SelectAll();
        }
        EXPECT_EQ(S->SelectedRowCount(), H->SelectedRowCount()) << Disjunct;
        H->RemoveSelectedRows();
        S->RemoveSelectedRows();
        ShowEverything(H);
        ShowEverything(S);
        EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1)) << Disjunct;
        EXPECT_EQ(ColumnText(H, 1), u"|r3|r6|r9") << Disjunct;
    }
}

// Shrinking the row count under a suppressing filter keeps the rows that stay
// with their own heights.
TEST_F(CoreTest, ShrinkingRowCountUnderASuppressingFilterKeepsHeights) {
    TTestCore* S = FilledGrid(Form, ftSuppress, true);
    S->SetRowCount(8);
    ShowEverything(S);
    std::vector<Integer> Heights;
    for (Integer r = 1; r < S->RowCount(); ++r) Heights.push_back(S->RowHeights(r));
    TTestCore* H = FilledGrid(Form, ftHide, true);
    H->SetRowCount(6);   // six displayed rows under the hide filter: r1 r2 r4 r5 r7, the x rows r3 r6 kept
    ShowEverything(H);
    EXPECT_EQ(ColumnText(S, 1), u"|r1|r2|r3|r4|r5|r6|r7");
    EXPECT_EQ(Heights, (std::vector<Integer>{21, 22, 23, 24, 25, 26, 27}));
}

// Moving and swapping columns carries the cells of hidden and suppressed
// rows with them.
TEST_F(CoreTest, ColumnMovesCarryRowsOutOfView) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = FilledGrid(Form, Type, true);
        G->HideRows(1, 1);
        G->MoveColumn(1, 2);
        G->SwapColumns(1, 3);
        ShowEverything(G);
        EXPECT_EQ(ColumnText(G, 2), u"|r1|r2|r3|r4|r5|r6|r7|r8|r9|r10") << int(Type);
        EXPECT_EQ(ColumnText(G, 3), u"|5|3|9|1|7|3|8|2|6|4") << int(Type);
        EXPECT_EQ(ColumnText(G, 1), u"|o|o|x|o|o|x|o|o|x|o") << int(Type);
    }
}

// A row hidden with HideRows inside a contracted node stays hidden and under
// its node through a sort, and comes back there.
TEST_F(CoreTest, HiddenChildOfAContractedNodeStaysUnderItThroughASort) {
    TTestCore* G = FilledGrid(Form, ftHide, false);
    G->AddNode(7, 4);         // r7 over r8 r9 r10
    G->HideRows(9, 9);        // r9
    G->ContractNode(7);
    G->Sort(2, sdAscending);
    G->ExpandNode(RowHolding(G, u"r7"));
    EXPECT_EQ(RowHolding(G, u"r9"), -1);
    const Integer N = RowHolding(G, u"r7");
    EXPECT_EQ(G->Cells(1, N + 1) + G->Cells(1, N + 2), u"r8r10");
    G->UnHideRowsAll();
    const Integer M = RowHolding(G, u"r7");
    std::set<String> Under{G->Cells(1, M + 1), G->Cells(1, M + 2), G->Cells(1, M + 3)};
    EXPECT_EQ(Under, (std::set<String>{u"r8", u"r9", u"r10"}));
    EXPECT_EQ(G->RowHeights(RowHolding(G, u"r9")), 29);
}

// Rows put in right after a contracted node go after its children; its
// children come back under it.
TEST_F(CoreTest, InsertingBelowAContractedNodeKeepsItsChildren) {
    TTestCore* G = FilledGrid(Form, ftHide, false);
    G->AddNode(2, 3);         // r2 over r3 r4
    G->ContractNode(2);
    G->InsertRows(3, 1);      // displayed row 3 is r5
    G->SetCells(1, 3, u"new");
    G->ExpandNode(2);
    EXPECT_EQ(ColumnText(G, 1), u"|r1|r2|r3|r4|new|r5|r6|r7|r8|r9|r10");
}

// A tree contracted the suppressing way, sorted as a whole: every row comes
// back under its node at its own height.
TEST_F(CoreTest, SortingATreeContractedTheSuppressingWayKeepsHeights) {
    TTestCore* G = FilledGrid(Form, ftSuppress, false);
    G->SetFilterType(ftSuppress);
    G->AddNode(2, 3);         // r2 over r3 r4
    G->AddNode(6, 3);         // r6 over r7 r8
    G->ContractNode(2);
    G->ContractNode(6);
    G->Sort(2, sdDescending);
    G->ExpandAll();
    for (Integer r = 1; r <= 10; ++r)
        EXPECT_EQ(G->RowHeights(RowHolding(G, u"r" + IntToStr(r))), 20 + r) << r;
    const Integer A = RowHolding(G, u"r2"), B = RowHolding(G, u"r6");
    EXPECT_EQ((std::set<String>{G->Cells(1, A + 1), G->Cells(1, A + 2)}), (std::set<String>{u"r3", u"r4"}));
    EXPECT_EQ((std::set<String>{G->Cells(1, B + 1), G->Cells(1, B + 2)}), (std::set<String>{u"r7", u"r8"}));
}

namespace {

// Seconds of CPU-bound work taken by Work on a grid of N data rows.
template <class F> double Timed(TForm* Form, Integer N, F Work) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(3);
    G->SetRowCount(N + 1);
    for (Integer r = 1; r <= N; ++r) G->SetCells(1, r, IntToStr(r % 97));
    const auto T0 = std::chrono::steady_clock::now();
    Work(G, N);
    const double S = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    Free(G);
    return S;
}

}  // namespace

// Showing hidden rows one at a time costs about the same per row at 4n rows
// as at n.
TEST_F(CoreTest, ShowingHiddenRowsOneByOneStaysLinear) {
    auto Work = [](TTestCore* G, Integer N) {
        for (Integer r = N - 2; r >= 1; r -= 3) G->HideRows(r, r);
        for (Integer r = 1; r < G->RowCount(); r += 2) G->UnHideRows(r, r);
    };
    const double Small = Timed(Form, 10000, Work), Large = Timed(Form, 40000, Work);
    EXPECT_LT(Large, 8 * Small + 0.1) << Small << " " << Large;
}

// Contracting and expanding nodes one at a time likewise.
TEST_F(CoreTest, ContractingAndExpandingNodesOneByOneStaysLinear) {
    auto Work = [](TTestCore* G, Integer N) {
        for (Integer r = 1; r + 3 <= N; r += 4) G->AddNode(r, 3);
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->IsNode(r)) G->ContractNode(r);
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->IsNode(r)) G->ExpandNode(r);
    };
    const double Small = Timed(Form, 10000, Work), Large = Timed(Form, 40000, Work);
    EXPECT_LT(Large, 8 * Small + 0.1) << Small << " " << Large;
}

// Removing rows one at a time under a filter likewise.
TEST_F(CoreTest, RemovingRowsOneByOneUnderAFilterStaysLinear) {
    auto Work = [](TTestCore* G, Integer) {
        G->Filter()->Add(1, u"<50", foNONE);
        G->SetFilterActive(true);
        while (G->RowCount() > 2) G->RemoveRows(1, 1);
    };
    const double Small = Timed(Form, 10000, Work), Large = Timed(Form, 40000, Work);
    EXPECT_LT(Large, 8 * Small + 0.1) << Small << " " << Large;
}

// Moving rows one place at a time under a hiding filter likewise.
TEST_F(CoreTest, MovingRowsUnderAFilterStaysLinear) {
    auto Work = [](TTestCore* G, Integer) {
        G->Filter()->Add(1, u"<50", foNONE);
        G->SetFilterActive(true);
        for (Integer r = 1; r + 1 < G->RowCount(); ++r) G->MoveRow(r, r + 1);
    };
    const double Small = Timed(Form, 2500, Work), Large = Timed(Form, 10000, Work);
    EXPECT_LT(Large, 8 * Small + 0.1) << Small << " " << Large;
}

// The same moves among rows hidden with HideRows, and with nothing hidden.
TEST_F(CoreTest, MovingRowsAmongHiddenRowsStaysLinear) {
    for (int Hidden = 0; Hidden < 2; ++Hidden) {
        auto Work = [Hidden](TTestCore* G, Integer N) {
            if (Hidden)
                for (Integer r = N - 1; r >= 1; r -= 2) G->HideRows(r, r);
            for (Integer r = 1; r + 1 < G->RowCount(); ++r) G->MoveRow(r, r + 1);
        };
        const double Small = Timed(Form, 2500, Work), Large = Timed(Form, 10000, Work);
        EXPECT_LT(Large, 8 * Small + 0.1) << Hidden << ": " << Small << " " << Large;
    }
}

// Every edit named by the rows it works on does the same to a grid whose
// filter hides the rows it keeps out as to one whose filter suppresses them:
// once both show everything again they hold the same rows in the same order,
// each at its own height.
TEST_F(CoreTest, EditsByNamedRowsAgreeForBothFilterTypes) {
    struct TEdit { const char* Name; std::function<void(TTestCore*)> Run; };
    const auto At = [](TTestCore* G, const char16_t* Text) { return RowHolding(G, Text); };
    const std::vector<TEdit> Edits = {
        {"SwapRows", [&](TTestCore* G) { G->SwapRows(At(G, u"r2"), At(G, u"r7")); }},
        {"MoveRow down", [&](TTestCore* G) { G->MoveRow(At(G, u"r1"), At(G, u"r5")); }},
        {"MoveRow up", [&](TTestCore* G) { G->MoveRow(At(G, u"r8"), At(G, u"r2")); }},
        {"MoveRows", [&](TTestCore* G) { G->MoveRows(At(G, u"r1"), At(G, u"r7"), 2); }},
        {"InsertRows", [&](TTestCore* G) { G->InsertRows(At(G, u"r4"), 1); }},
        {"RemoveRows", [&](TTestCore* G) { G->RemoveRows(At(G, u"r4"), 1); }},
        {"RemoveRows two", [&](TTestCore* G) { G->RemoveRows(At(G, u"r2"), 2); }},
        {"Clear", [&](TTestCore* G) { G->ClearNormalCells(); }},
        {"AddRow", [&](TTestCore* G) { G->AddRow(); }},
        {"Sort", [&](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"HideRows", [&](TTestCore* G) { G->HideRows(At(G, u"r2"), At(G, u"r4")); }},
        {"HideSelectedRows", [&](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r2")), true);
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r4")), true);
             G->HideSelectedRows();
         }},
        {"RemoveSelectedRows", [&](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r2")), true);
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r4")), true);
             G->RemoveSelectedRows();
         }},
        {"Replace", [&](TTestCore* G) { G->Replace(u"r", u"q", TFindParams{fnMatchCase}); }},
    };
    const auto State = [](TTestCore* G) {
        String S;
        for (Integer r = 0; r < G->RowCount(); ++r)
            S += G->Cells(1, r) + u":" + IntToStr(G->RowHeights(r)) + u" ";
        return S;
    };
    for (const TEdit& E : Edits) {
        TTestCore* H = FilledGrid(Form, ftHide, true);
        TTestCore* S = FilledGrid(Form, ftSuppress, true);
        E.Run(H);
        E.Run(S);
        ShowEverything(H);
        ShowEverything(S);
        EXPECT_EQ(Utf8(State(S)), Utf8(State(H))) << E.Name;
        Free(H);
        Free(S);
    }
}

// Taking out two rows in view under a suppressing filter leaves the 0 high row
// between them, as the hiding filter leaves its hidden row and as clearing the
// same rows leaves it.
TEST_F(CoreTest, RemovingRowsUnderASuppressingFilterLeavesTheRowsOutOfView) {
    TTestCore* S = FilledGrid(Form, ftSuppress, true);
    S->RemoveRows(RowHolding(S, u"r2"), 2);    // r2, then r3 out of view
    ShowEverything(S);
    EXPECT_NE(RowHolding(S, u"r3"), -1);
    EXPECT_EQ(RowHolding(S, u"r2"), -1);
}

// Nodes contracted the hiding way and the suppressing way meet the same edits
// named by rows: once everything is shown they hold the same rows in the same
// order, each at its own height.
TEST_F(CoreTest, EditsByNamedRowsAgreeForBothWaysOfContracting) {
    struct TEdit { const char* Name; std::function<void(TTestCore*)> Run; };
    const auto At = [](TTestCore* G, const char16_t* Text) { return RowHolding(G, Text); };
    const std::vector<TEdit> Edits = {
        {"SwapRows", [&](TTestCore* G) { G->SwapRows(At(G, u"r1"), At(G, u"r8")); }},
        {"MoveRow node down", [&](TTestCore* G) { G->MoveRow(At(G, u"r2"), At(G, u"r9")); }},
        {"MoveRow over node", [&](TTestCore* G) { G->MoveRow(At(G, u"r1"), At(G, u"r6")); }},
        {"MoveRow up over node", [&](TTestCore* G) { G->MoveRow(At(G, u"r9"), At(G, u"r1")); }},
        {"MoveRows", [&](TTestCore* G) { G->MoveRows(At(G, u"r5"), At(G, u"r1"), 2); }},
        {"InsertRows after node", [&](TTestCore* G) { G->InsertRows(At(G, u"r5"), 1); }},
        {"RemoveRows node", [&](TTestCore* G) { G->RemoveRows(At(G, u"r2"), 1); }},
        {"RemoveRows after node", [&](TTestCore* G) { G->RemoveRows(At(G, u"r5"), 2); }},
        {"Clear", [&](TTestCore* G) { G->ClearNormalCells(); }},
        {"Sort", [&](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"Sort down", [&](TTestCore* G) { G->Sort(2, sdDescending); }},
        {"HideRows", [&](TTestCore* G) { G->HideRows(At(G, u"r1"), At(G, u"r5")); }},
        {"SetRowCount", [&](TTestCore* G) { G->SetRowCount(At(G, u"r6")); }},
        {"AddNode", [&](TTestCore* G) { G->AddNode(At(G, u"r6"), 2); }},
        {"RemoveSelectedRows", [&](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r2")), true);
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r6")), true);
             G->RemoveSelectedRows();
         }},
        {"RemoveUnSelectedRows", [&](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r2")), true);
             G->SetRowSelect(G->RowSelectIndex(At(G, u"r6")), true);
             G->RemoveUnSelectedRows();
         }},
        {"Replace", [&](TTestCore* G) { G->Replace(u"r", u"q", TFindParams{fnMatchCase}); }},
        {"Replace all", [&](TTestCore* G) { G->Replace(u"r", u"q", TFindParams{fnMatchCase, fnIncludeHiddenRows}); }},
    };
    const auto State = [](TTestCore* G) {
        String S;
        for (Integer r = 0; r < G->RowCount(); ++r)
            S += G->Cells(1, r) + (G->IsNode(r) ? u"*" : u"") + u":" + IntToStr(G->RowHeights(r)) + u" ";
        return S;
    };
    for (const TEdit& E : Edits) {
        TTestCore* H = FilledGrid(Form, ftHide, false);
        TTestCore* S = FilledGrid(Form, ftSuppress, false);
        S->SetFilterType(ftSuppress);
        for (TTestCore* G : {H, S}) {
            G->AddNode(2, 3);     // r2 over r3 r4
            G->AddNode(7, 2);     // r7 over r8
            G->ContractNode(2);
            G->ContractNode(7);
        }
        Integer NH = 0, NS = 0;
        H->FindAll(u"r", TFindParams{}, NH);
        S->FindAll(u"r", TFindParams{}, NS);
        EXPECT_EQ(NS, NH) << "FindAll before " << E.Name;
        E.Run(H);
        E.Run(S);
        ShowEverything(H);
        ShowEverything(S);
        EXPECT_EQ(Utf8(State(S)), Utf8(State(H))) << E.Name;
        Free(H);
        Free(S);
    }
}

// A node over a plain row and the head of a contracted node would cut that
// node's span in two: it is refused when the children are hidden, and so it
// is when they are kept in place 0 high.
TEST_F(CoreTest, ANodeCuttingThroughAContractedNodeIsRefusedEitherWay) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = FilledGrid(Form, Type, false);
        G->SetFilterType(Type);
        G->AddNode(2, 3);     // r2 over r3 r4
        G->AddNode(7, 2);     // r7 over r8
        G->ContractNode(2);
        G->ContractNode(7);
        G->AddNode(RowHolding(G, u"r6"), 2);
        EXPECT_FALSE(G->IsNode(RowHolding(G, u"r6"))) << int(Type);
        G->ExpandAll();
        EXPECT_EQ(ColumnText(G, 1), u"|r1|r2|r3|r4|r5|r6|r7|r8|r9|r10") << int(Type);
    }
}

// Column edits while a filter is active: the condition follows its column,
// so applying the filter again keeps the same rows out.
TEST_F(CoreTest, FilterConditionFollowsItsColumnThroughColumnEdits) {
    struct TEdit { const char* Name; std::function<void(TTestCore*)> Run; };
    const std::vector<TEdit> Edits = {
        {"RemoveCols", [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"InsertCols", [](TTestCore* G) { G->InsertCols(1, 1); }},
        {"MoveColumn", [](TTestCore* G) { G->MoveColumn(3, 1); }},
        {"SwapColumns", [](TTestCore* G) { G->SwapColumns(3, 2); }},
        {"HideColumns", [](TTestCore* G) { G->HideColumns(1, 1); }},
    };
    for (TGridFilterType Type : {ftHide, ftSuppress})
        for (const TEdit& E : Edits) {
            TTestCore* G = FilledGrid(Form, Type, true);
            E.Run(G);
            G->SetFilterActive(false);
            G->SetFilterActive(true);
            Integer Shown = 0;
            for (Integer r = 1; r < G->RowCount(); ++r)
                if (G->RowHeights(r) > 0) ++Shown;
            EXPECT_EQ(Shown, 7) << E.Name << " " << int(Type);
            Free(G);
        }
}

// A sort of a grid with a fixed footer and a suppressing filter leaves the
// footer last and the rows kept out where the hiding filter leaves them.
TEST_F(CoreTest, SortWithFooterAndSuppressedRowsKeepsTheFooterLast) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = FilledGrid(Form, Type, false);
        G->SetCells(1, 10, u"TOTAL");
        G->SetCells(2, 10, u"0");
        G->SetFixedFooters(1);
        G->SetFilterType(Type);
        G->Filter()->Add(3, u"o", foNONE);
        G->SetFilterActive(true);
        G->Sort(2, sdAscending);
        ShowEverything(G);
        EXPECT_EQ(G->Cells(1, G->RowCount() - 1), u"TOTAL") << int(Type);
        EXPECT_EQ(ColumnText(G, 1), u"|r4|r8|r3|r2|r1|r6|r5|r7|r9|TOTAL") << int(Type);
    }
}

// Saving and loading a grid whose rows are partly out of view gives every
// row back by real index.
TEST_F(CoreTest, StreamOfAGridPartlyOutOfViewHoldsEveryRow) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = FilledGrid(Form, Type, true);
        G->SetFilterType(Type);
        G->AddNode(1, 2);
        G->ContractNode(1);
        G->HideRows(RowHolding(G, u"r4"), RowHolding(G, u"r4"));
        TMemoryStream Stream;
        G->SaveToStream(&Stream);
        Stream.SetPosition(0);
        TTestCore* L = Create<TTestCore>(Form);
        L->SetParent(Form);
        L->LoadFromStream(&Stream);
        EXPECT_EQ(ColumnText(L, 1), u"|r1|r2|r3|r4|r5|r6|r7|r8|r9|r10") << int(Type);
        EXPECT_EQ(ColumnText(L, 3), u"|o|o|x|o|o|x|o|o|x|o") << int(Type);
    }
}

// Clear takes every node away and empties every cell: those of hidden
// columns, and those of rows filtered out or under a contracted node; only
// the row HideRows hid keeps its cells.
TEST_F(CoreTest, ClearEmptiesEveryCellOfRowsOutOfView) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = FilledGrid(Form, Type, true);
        G->SetFilterType(Type);
        G->AddNode(1, 3);
        G->ContractNode(1);
        G->HideRows(RowHolding(G, u"r5"), RowHolding(G, u"r5"));
        G->HideColumns(2, 2);
        G->Clear();
        ShowEverything(G);
        EXPECT_EQ(G->RowCount(), 11) << int(Type);
        const char16_t* Kept[] = {u"||||||||||", u"|||||r5|||||", u"|||||7|||||", u"|||||o|||||"};
        for (Integer c = 0; c < G->ColCount(); ++c)
            EXPECT_EQ(AllColumnText(G, c), Kept[c]) << c << " " << int(Type);
        for (Integer r = 0; r < G->RowCount(); ++r) EXPECT_FALSE(G->IsNode(r)) << r;
    }
}

// Clearing whole rows clears their hidden-column cells too.
TEST_F(CoreTest, ClearRowsEmptiesTheHiddenColumnsOfThoseRows) {
    TTestCore* G = FilledGrid(Form, ftHide, false);
    G->HideColumns(2, 2);
    G->ClearRows(2, 2);
    G->UnHideColumnsAll();
    EXPECT_EQ(ColumnText(G, 2), u"|5|||1|7|3|8|2|6|4");
    EXPECT_EQ(ColumnText(G, 1), u"|r1|||r4|r5|r6|r7|r8|r9|r10");
}

// Clear on a grid with nodes shows the rows a filter or a contraction kept
// out and empties them, while the row HideRows hid keeps its cells and stays
// hidden: it is that row that stays, not another one.
TEST_F(CoreTest, ClearWithNodesKeepsTheRowHideRowsHidAndNoOther) {
    TTestCore* G = FilledGrid(Form, ftHide, true);   // r3 r6 r9 filtered out
    G->AddNode(1, 3);                                 // r1 over r2 and filtered r3
    G->ContractNode(1);
    G->HideRows(RowHolding(G, u"r5"), RowHolding(G, u"r5"));
    G->Clear();
    EXPECT_EQ(G->RowCount(), 10);
    EXPECT_EQ(G->AllCells(1, 5), u"r5");
    EXPECT_EQ(G->AllCells(1, 3), u"");
    G->UnHideRowsAll();
    EXPECT_EQ(ColumnText(G, 1), u"||||||r5|||||");
    EXPECT_EQ(ColumnText(G, 3), u"||||||o|||||");
}

// Grouping a grid with a filter, a contracted node and a row HideRows hid
// keeps that row hidden, and only that row.
TEST_F(CoreTest, GroupingKeepsTheRowHideRowsHidAndNoOther) {
    TTestCore* G = FilledGrid(Form, ftHide, true);   // r3 r6 r9 filtered out
    for (Integer r = 1; r <= 10; ++r) G->SetAllCells(2, r, r <= 5 ? u"A" : u"B");
    G->AddNode(1, 3);                                 // r1 over r2 and filtered r3
    G->ContractNode(1);
    G->HideRows(RowHolding(G, u"r5"), RowHolding(G, u"r5"));
    G->Group(2);
    G->SetFilterActive(false);
    G->ExpandAll();
    EXPECT_EQ(RowHolding(G, u"r5"), -1);
    EXPECT_NE(RowHolding(G, u"r3"), -1);
}

// The smallest case: a contracted node above the row HideRows hid. Clear
// keeps that row hidden with its cells; the node's children are shown and
// emptied.
TEST_F(CoreTest, ClearKeepsTheRowHideRowsHidBelowAContractedNode) {
    TTestCore* G = FilledGrid(Form, ftHide, false);
    G->AddNode(1, 3);                                 // r1 over r2 r3
    G->ContractNode(1);
    G->HideRows(RowHolding(G, u"r5"), RowHolding(G, u"r5"));
    G->Clear();
    EXPECT_TRUE(G->IsHiddenRow(5));                   // real row 3 is hidden instead
    EXPECT_FALSE(G->IsHiddenRow(3));
    EXPECT_EQ(G->AllCells(1, 5), u"r5");              // cleared
    EXPECT_EQ(G->AllCells(1, 3), u"");                // keeps "r3"
}

// Swapping neighbouring rows one pair at a time down the grid costs about the
// same per pair at 4n rows as at n.
TEST_F(CoreTest, SwappingNeighbouringRowsOneByOneStaysLinear) {
    auto Work = [](TTestCore* G, Integer) {
        for (Integer r = 1; r + 1 < G->RowCount(); ++r) G->SwapRows(r, r + 1);
    };
    const double Small = Timed(Form, 2500, Work), Large = Timed(Form, 10000, Work);
    EXPECT_LT(Large, 8 * Small + 0.1) << Small << " " << Large;
}
