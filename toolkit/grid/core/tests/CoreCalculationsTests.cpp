// Calculations over columns, rows, rectangles and the selection.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

#include <bit>
#include <cmath>
#include <functional>
#include <set>

namespace {

const char16_t* const NoFloat = u"Cell does not contain a float value";

// A grid whose node and summary rows are chosen by the test, and which
// records the export notifications.
class TCalcGrid : public TTestCore {
public:
    using TTestCore::TTestCore;
    bool IsNode(Integer ARow) override { return Nodes.count(ARow) > 0; }
    bool IsSummary(Integer ARow) override { return Summaries.count(ARow) > 0; }
    void GroupBy(Integer ACol) { FGroupColumn = ACol; }
    void ExportNotification(Integer AState, Integer ARow) override { Notes.emplace_back(AState, ARow); }
    std::set<Integer> Nodes, Summaries;
    std::vector<std::pair<Integer, Integer>> Notes;
};

class CalcTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        G = Create<TCalcGrid>(Form);
        G->SetParent(Form);
    }
    // Column 1 from row 1 on, one text per row; the row count follows.
    void FillColumn(std::initializer_list<const char16_t*> Texts) {
        G->SetRowCount(Integer(Texts.size()) + 1);
        Integer r = 1;
        for (const char16_t* Text : Texts) G->SetCells(1, r++, Text);
    }
    static void ExpectNoFloat(const std::function<void()>& Call, const char* Label) {
        try {
            Call();
            ADD_FAILURE() << Label << " did not raise";
        } catch (const EKelGridError& E) {
            EXPECT_EQ(E.Message(), NoFloat) << Label;
        }
    }
    TCalcGrid* G = nullptr;
};

TEST_F(CalcTest, ColumnFunctionsSkipTextThatIsNoNumberExceptWhereTheyMustRead) {
    FillColumn({u"1", u"x", u"3"});
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 1, 3), 4);
    EXPECT_DOUBLE_EQ(G->ColumnAvg(1, 1, 3), 4.0 / 3.0) << "every row of the range divides";
    EXPECT_DOUBLE_EQ(G->ColumnMin(1, 1, 3), 1);
    EXPECT_DOUBLE_EQ(G->ColumnMax(1, 1, 3), 3);
    EXPECT_DOUBLE_EQ(G->ColumnCount(1, 1, 3), 3);
    EXPECT_DOUBLE_EQ(G->ColumnSum(1), 4) << "-1 takes the normal rows";
    EXPECT_DOUBLE_EQ(G->ColumnCount(1), 3);
    ExpectNoFloat([&] { G->ColumnStdDev(1, 1, 3); }, "StdDev over x");

    G->SetCells(1, 1, u"abc");
    ExpectNoFloat([&] { G->ColumnMin(1, 1, 3); }, "Min starting at abc");
    ExpectNoFloat([&] { G->ColumnMax(1, 1, 3); }, "Max starting at abc");
    G->SetCells(1, 1, u"");
    EXPECT_LE(G->ColumnMin(1, 1, 3), 0) << "an empty first cell starts at 0";
}

TEST_F(CalcTest, StatisticsAndEmptyRanges) {
    FillColumn({u"2", u"4", u"4", u"4", u"5", u"5", u"7", u"9"});
    EXPECT_DOUBLE_EQ(G->ColumnStdDev(1, 1, 8), 2);
    EXPECT_DOUBLE_EQ(G->ColumnStdDev(1, 3, 2), 0) << "an empty range has no deviation";
    EXPECT_DOUBLE_EQ(G->ColumnStdDev(1, 5, 2), 0);
    EXPECT_DOUBLE_EQ(G->ColumnAvg(1, 4, 2), 0);
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 4, 2), 0);
    EXPECT_DOUBLE_EQ(G->ColumnDistinct(1, 4, 2), 0);
    EXPECT_DOUBLE_EQ(G->ColumnMin(1, 4, 2), 4) << "an empty range answers its first cell";
    EXPECT_DOUBLE_EQ(G->ColumnMax(1, 8, 7), 9);
    EXPECT_DOUBLE_EQ(G->RowAvg(1, 3, 2), 0);
    EXPECT_DOUBLE_EQ(G->RowSum(1, 3, 2), 0);

    FillColumn({u"a", u"A", u"b", u""});
    EXPECT_DOUBLE_EQ(G->ColumnDistinct(1, 1, 4), 3) << "case is ignored, the empty text counts";
}

TEST_F(CalcTest, RowFunctionsTakeBaseCells) {
    G->SetColCount(6);
    const char16_t* Texts[] = {u"9", u"2", u"note", u"6", u"4", u"1"};
    for (Integer c = 0; c < 6; ++c) G->SetCells(c, 2, Texts[c]);
    EXPECT_DOUBLE_EQ(G->RowSum(2, 1, 4), 12);
    EXPECT_DOUBLE_EQ(G->RowAvg(2, 1, 4), 3);
    EXPECT_DOUBLE_EQ(G->RowMin(2, 1, 4), 2);
    EXPECT_DOUBLE_EQ(G->RowMax(2, 1, 4), 6);
    ExpectNoFloat([&] { G->RowMax(2, 2, 4); }, "RowMax starting at text");
    G->MergeCells(3, 2, 2, 1);
    EXPECT_DOUBLE_EQ(G->RowSum(2, 1, 5), 9) << "the covered cell 4 is left out";
}

TEST_F(CalcTest, RectanglesReadEveryCellAndTheSelectionItsDisplayedCells) {
    G->SetCells(1, 1, u"1");
    G->SetCells(2, 1, u"2");
    G->SetCells(1, 2, u"3");
    G->SetCells(2, 2, u"");
    struct {
        TCalcType Type;
        Double Value;
    } const Cases[] = {{ctSum, 6}, {ctAvg, 1.5}, {ctMin, 0}, {ctMax, 3}};
    for (const auto& Case : Cases) {
        EXPECT_DOUBLE_EQ(G->RectCalc(TGridRect{1, 1, 2, 2}, Case.Type), Case.Value) << Case.Type;
        EXPECT_DOUBLE_EQ(G->RectCalc(TGridRect{2, 2, 1, 1}, Case.Type), Case.Value) << "reversed " << Case.Type;
    }
    EXPECT_DOUBLE_EQ(G->RectAvg(TGridRect{1, 1, 2, 2}), 1.5);

    G->SetCells(2, 3, u"10");
    G->SetCells(1, 3, u"20");
    G->SetSelection(TGridRect{1, 1, 2, 3});
    EXPECT_DOUBLE_EQ(G->SelectionSum(), 36);
    // With row 2 hidden the selection of displayed rows 1 .. 2 shows real
    // rows 1 and 3.
    G->HideRows(2, 2);
    G->SetSelection(TGridRect{1, 1, 2, 2});
    EXPECT_DOUBLE_EQ(G->SelectionSum(), 33);
    EXPECT_DOUBLE_EQ(G->SelectionMax(), 20);
    EXPECT_DOUBLE_EQ(G->SelectionMin(), 1);
    EXPECT_DOUBLE_EQ(G->SelectionAvg(), 33.0 / 4);

    G->SetCells(1, 1, u"n/a");
    ExpectNoFloat([&] { G->RectSum(TGridRect{1, 1, 2, 2}); }, "RectSum over text");
}

TEST_F(CalcTest, RowsTakenByMergesGroupingAndHiding) {
    FillColumn({u"1", u"10", u"100", u"1000", u"10000", u"100000"});
    // A merged cell counts once: rows 2 and 3 share row 2's cell.
    G->MergeCells(1, 2, 1, 2);
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 1, 6), 111011);
    G->SplitCells(1, 2);

    G->Nodes = {1};
    G->Summaries = {4};
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 1, 6), 111111) << "nodes count while the grid is not grouped";
    G->GroupBy(2);
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 1, 6), 110110) << "grouped: node and summary rows are left out";
    EXPECT_DOUBLE_EQ(G->ColumnMax(1, 1, 6), 100000);
    EXPECT_DOUBLE_EQ(G->ColumnMin(1, 2, 6), 10);

    // Real rows: a range past the displayed rows reads the hidden ones,
    // and a hidden node row counts.
    G->Nodes.clear();
    G->Summaries.clear();
    G->HideRows(1, 2);
    ASSERT_EQ(G->RowCount(), 5);
    G->Nodes = {1}; // displayed row 1 is real row 3 now
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 1, 6), 111011) << "real row 3 is a node, rows 1 and 2 are hidden";
    EXPECT_DOUBLE_EQ(G->ColumnSum(1, 1, 4), 111000) << "within the displayed rows";
    EXPECT_DOUBLE_EQ(G->ColumnDistinct(1, 1, 6), 6);
}

TEST_F(CalcTest, NotificationsAndCustomCalculations) {
    FillColumn({u"1", u"2", u"3"});
    G->GroupBy(2);
    G->Nodes = {2};
    G->Notes.clear();
    G->ColumnSum(1, 1, 3);
    using TNotes = std::vector<std::pair<Integer, Integer>>;
    EXPECT_EQ(G->Notes, (TNotes{{esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 3}, {esExportDone, -1}}));
    G->Notes.clear();
    G->ColumnDistinct(1, 1, 3);
    EXPECT_EQ(G->Notes, (TNotes{{esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 2},
                                {esExportNextRow, 3}, {esExportDone, -1}}));

    EXPECT_DOUBLE_EQ(G->ColumnCustomCalc(1, 1, 3), 0);
    EXPECT_DOUBLE_EQ(G->GroupCustomCalc(1, 1, 3), 0);
    G->OnColumnCalc = [](TObject*, Integer ACol, Integer From, Integer To, Double& Res) { Res = ACol * 100 + From * 10 + To; };
    G->OnGroupCalc = [](TObject*, Integer, Integer From, Integer To, Double& Res) { Res = To - From; };
    EXPECT_DOUBLE_EQ(G->ColumnCustomCalc(1, 2, 3), 123);
    EXPECT_DOUBLE_EQ(G->GroupCustomCalc(1, 2, 7), 5);
}

} // namespace

namespace {

TEST_F(CoreTest, GroupedGridLeavesHeaderAndSummaryRowsOutOfColumnSums) {
    Grid->SetColCount(4);
    Grid->SetRowCount(7);
    const char16_t* Keys[] = {u"A", u"A", u"B", u"B", u"B", u"C"};
    for (Integer r = 1; r <= 6; ++r) {
        Grid->SetCells(1, r, Keys[r - 1]);
        Grid->SetCells(3, r, IntToStr(r));
    }
    Grid->Grouping()->SetSummary(true);
    Grid->Group(1);
    ASSERT_NE(Grid->GroupColumn(), -1);
    // The numbers now stand in column 2; header and summary rows get one
    // that must not count.
    Integer Marked = 0;
    for (Integer r = 1; r < Grid->RowCount(); ++r)
        if (Grid->IsNode(r) || Grid->IsSummary(r)) {
            Grid->SetCells(2, r, u"1000");
            ++Marked;
        }
    ASSERT_EQ(Marked, 6);
    EXPECT_DOUBLE_EQ(Grid->ColumnSum(2, 1, Grid->RowCount() - 1), 21);
    EXPECT_DOUBLE_EQ(Grid->ColumnMax(2, 2, Grid->RowCount() - 1), 6);
}

} // namespace

// Over real rows a merge whose rows are partly hidden is still one cell:
// it counts once, by its first cell's number, whichever of its rows are
// hidden, and a cell it covers never counts. Every way of hiding rows of
// seven, for merges down column 1 and across columns 1 and 2.
TEST_F(CalcTest, AMergeCountsOnceOverRealRowsWhicheverOfItsRowsAreHidden) {
    struct TMerge {
        Integer Col, Row, SpanX, SpanY;
    };
    const std::vector<std::vector<TMerge>> Layouts = {
        {{1, 2, 1, 3}},                // rows 2..4 of column 1
        {{1, 1, 1, 2}, {1, 5, 1, 3}},  // rows 1..2 and 5..7
        {{1, 3, 2, 1}},                // row 3 across columns 1 and 2
        {{1, 2, 2, 3}, {2, 6, 1, 2}}}; // a block, and rows 6..7 of column 2
    const Integer Rows = 7;
    for (size_t L = 0; L < Layouts.size(); ++L) {
        // The sums a model gives: a cell counts unless a merge covers it.
        Double Expected[3] = {0, 0, 0};
        for (Integer c = 1; c <= 2; ++c)
            for (Integer r = 1; r <= Rows; ++r) {
                bool Covered = false;
                for (const TMerge& M : Layouts[L])
                    Covered = Covered || (c >= M.Col && c < M.Col + M.SpanX && r >= M.Row &&
                                          r < M.Row + M.SpanY && (c != M.Col || r != M.Row));
                if (!Covered) Expected[c] += std::pow(10.0, r - 1) * c;
            }
        for (unsigned Hidden = 0; Hidden < (1u << Rows); ++Hidden) {
            SCOPED_TRACE("layout " + std::to_string(L) + ", hidden rows mask " + std::to_string(Hidden));
            G->SetColCount(3);
            G->SetRowCount(Rows + 1);
            for (Integer r = 1; r <= Rows; ++r)
                for (Integer c = 1; c <= 2; ++c)
                    G->SetCells(c, r, FloatToStr(std::pow(10.0, r - 1) * c));
            for (const TMerge& M : Layouts[L])
                G->MergeCells(M.Col, M.Row, M.SpanX, M.SpanY);
            // Hidden from the bottom up, so each run keeps its real numbers.
            for (Integer r = Rows; r >= 1; --r)
                if (Hidden & (1u << (r - 1))) G->HideRows(r, r);
            ASSERT_EQ(G->NumHiddenRows(), std::popcount(Hidden));
            for (Integer c = 1; c <= 2; ++c)
                EXPECT_DOUBLE_EQ(G->ColumnSum(c, 1, Rows + 1), Expected[c]) << "column " << c;
            G->UnHideRowsAll();
            for (Integer c = 1; c <= 2; ++c)
                EXPECT_DOUBLE_EQ(G->ColumnSum(c), Expected[c]) << "column " << c << " shown again";
            for (const TMerge& M : Layouts[L])
                G->SplitCells(M.Col, M.Row);
        }
    }
}

namespace {

// A row a filter suppresses takes no part in any calculation, as a row a
// filter hides: every routine answers over a filtered grid what it answers
// over a grid holding only the rows left in view. Rows the program makes
// 0 high itself still count.
TEST_F(CoreTest, CalculationsLeaveOutTheRowsAFilterTakesOutOfView) {
    struct TRow {
        const char16_t *Value, *Tag, *Number, *Key;
    };
    const std::vector<TRow> Rows = {{u"1", u"o", u"10", u"A"}, {u"2", u"e", u"20", u"A"},
                                    {u"x", u"o", u"30", u"A"}, {u"", u"e", u"40", u"B"},
                                    {u"8", u"o", u"50", u"B"}, {u"16", u"e", u"60", u"B"}};
    // Columns: 1 values, 2 tags, 3 numbers, 4 group keys; an empty footer
    // row when not grouped.
    const auto Make = [&](const std::vector<TRow>& Of, bool Grouped) {
        auto* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(5);
        G->SetRowCount(Integer(Of.size()) + (Grouped ? 1 : 2));
        for (Integer r = 1; r <= Integer(Of.size()); ++r) {
            const TRow& Row = Of[size_t(r - 1)];
            G->SetCells(1, r, Row.Value);
            G->SetCells(2, r, Row.Tag);
            G->SetCells(3, r, Row.Number);
            G->SetCells(4, r, Row.Key);
        }
        if (Grouped) {
            G->Group(4);
        } else {
            // The footer row takes part in no filter.
            G->FloatingFooter()->SetVisible(true);
            G->FloatingFooter()->SetCalculateHiddenRows(false);
        }
        return G;
    };
    // Every routine's answer, or the message it raised.
    const auto Answers = [](TTestCore* G, bool Grouped) {
        std::vector<std::string> A;
        const auto Put = [&](const char* Name, const std::function<Double()>& Calc) {
            try {
                A.push_back(std::string(Name) + " " + Utf8(FloatToStr(Calc())));
            } catch (const EKelGridError& E) {
                A.push_back(std::string(Name) + " raised " + Utf8(E.Message()));
            }
        };
        if (Grouped) {
            const std::pair<const char*, std::function<void(Integer)>> Calcs[] = {
                {"GroupSum", [&](Integer C) { G->GroupSum(C); }},
                {"GroupAvg", [&](Integer C) { G->GroupAvg(C); }},
                {"GroupMin", [&](Integer C) { G->GroupMin(C); }},
                {"GroupMax", [&](Integer C) { G->GroupMax(C); }},
                {"GroupCount", [&](Integer C) { G->GroupCount(C); }},
                {"GroupDistinct", [&](Integer C) { G->GroupDistinct(C); }},
                {"GroupStdDev", [&](Integer C) { G->GroupStdDev(C); }}};
            for (const auto& [Name, Calc] : Calcs) {
                Calc(3); // the numbers, the key column having left
                std::string Heads = Name;
                for (Integer r = 1; r < G->RowCount(); ++r)
                    if (G->IsNode(r)) Heads += " " + Utf8(G->Cells(1, r)) + "=" + Utf8(G->Cells(3, r));
                A.push_back(Heads);
            }
            return A;
        }
        const Integer Last = G->RowCount() - 2; // above the footer row
        Put("ColumnSum", [&] { return G->ColumnSum(1, 1, Last); });
        Put("ColumnAvg", [&] { return G->ColumnAvg(1, 1, Last); });
        Put("ColumnCount", [&] { return G->ColumnCount(1, 1, Last); });
        Put("ColumnMin", [&] { return G->ColumnMin(1, 1, Last); });
        Put("ColumnMax", [&] { return G->ColumnMax(1, 1, Last); });
        Put("ColumnDistinct", [&] { return G->ColumnDistinct(1, 1, Last); });
        Put("ColumnStdDev", [&] { return G->ColumnStdDev(3, 1, Last); });
        Put("ColumnStdDev over text", [&] { return G->ColumnStdDev(1, 1, Last); });
        G->SetSelection(TGridRect{3, 1, 3, Last});
        Put("SelectionSum", [&] { return G->SelectionSum(); });
        Put("SelectionAvg", [&] { return G->SelectionAvg(); });
        Put("SelectionMin", [&] { return G->SelectionMin(); });
        Put("SelectionMax", [&] { return G->SelectionMax(); });
        const Integer F = G->RowCount() - 1;
        for (TColumnCalcType Kind : {acSUM, acAVG, acMIN, acMAX, acDISTINCT, acSTDDEV, acCOUNT}) {
            G->CellProperties(3, F)->SetCalcType(Kind);
            G->CalcFooter(3);
            A.push_back("footer " + std::to_string(int(Kind)) + " " + Utf8(G->Cells(3, F)));
        }
        return A;
    };
    std::vector<TRow> Kept;
    for (const TRow& Row : Rows)
        if (String(Row.Tag) == u"o") Kept.push_back(Row);
    for (bool Grouped : {false, true}) {
        const std::vector<std::string> WantKept = Answers(Make(Kept, Grouped), Grouped);
        const std::vector<std::string> WantAll = Answers(Make(Rows, Grouped), Grouped);
        ASSERT_NE(WantKept, WantAll);
        for (TGridFilterType Type : {ftHide, ftSuppress}) {
            SCOPED_TRACE(testing::Message()
                         << (Type == ftHide ? "ftHide" : "ftSuppress") << (Grouped ? ", grouped" : ""));
            TTestCore* G = Make(Rows, Grouped);
            G->SetFilterType(Type);
            G->Filter()->Add(2, u"o", foNONE);
            G->SetFilterActive(true);
            EXPECT_EQ(Answers(G, Grouped), WantKept);
            // Rows the program makes 0 high itself count, under either type.
            G->SetFilterActive(false);
            G->SuppressRows(2, 4);
            EXPECT_EQ(Answers(G, Grouped), WantAll);
        }
    }
}

} // namespace
