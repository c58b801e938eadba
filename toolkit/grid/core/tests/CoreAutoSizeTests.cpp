// Auto-size, numbering, the exchange of columns and rows (with the sort's
// row exchange) and the selection of a rectangle of cells with its text.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

class AutoSizeTest : public CoreTest {
protected:
    // Cell (c, r) holds "c<c>r<r>".
    void Fill(Integer Cols, Integer Rows) {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetGridCells(c, r, Name(c, r));
    }
    static String Name(Integer c, Integer r) { return u"c" + IntToStr(c) + u"r" + IntToStr(r); }
};

// ---- The sort's row exchange ----

TEST_F(AutoSizeTest, SortSwapRowsMovesWholeRowsWithObjectsHeightsAndFlags) {
    Fill(4, 6);
    Grid->HideColumn(3); // its cells sit past the displayed columns and move too
    Grid->AddCheckBox(1, 2, true, false);
    TCellGraphic* Box = Grid->GetCellGraphic(1, 2);
    ASSERT_NE(Box, nullptr);
    Grid->SetRowHeights(2, 40);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->Navigation()->PlainSettings().MoveRowOnSort = true;
    Grid->ShowModified()->SetEnabled(true);
    Grid->SetRowSelect(2, true);
    Grid->SetRowModified(2, true);
    Grid->SetRowEnabled(5, false);
    for (Integer r = 0; r < 6; ++r) Grid->SortRowXRef()->Add(r);
    Grid->SetSortRow(5);

    Grid->SortSwapRows(2, 5);

    for (Integer c = 0; c < 4; ++c) {
        EXPECT_EQ(Grid->GridCells(c, 5), Name(c, 2));
        EXPECT_EQ(Grid->GridCells(c, 2), Name(c, 5));
    }
    EXPECT_EQ(Grid->GetCellGraphic(1, 5), Box); // the same object, not a copy
    EXPECT_EQ(Grid->GetCellGraphic(1, 2), nullptr);
    ASSERT_NE(Grid->GetRawObject(1, 5), nullptr);
    EXPECT_EQ(Grid->GetRawObject(1, 5)->OwnerRow(), 5);
    bool State = false;
    EXPECT_TRUE(Grid->GetCheckBoxState(1, 5, State));
    EXPECT_TRUE(State);
    EXPECT_EQ(Grid->RowHeights(5), 40);
    EXPECT_EQ(Grid->RowHeights(2), Grid->DefaultRowHeight());
    EXPECT_TRUE(Grid->RowSelect(5));
    EXPECT_FALSE(Grid->RowSelect(2));
    EXPECT_TRUE(Grid->RowModified(5));
    EXPECT_FALSE(Grid->RowModified(2));
    EXPECT_FALSE(Grid->RowEnabled(2));
    EXPECT_TRUE(Grid->RowEnabled(5));
    EXPECT_EQ(Grid->SortRowXRef()->Items(2), 5);
    EXPECT_EQ(Grid->SortRowXRef()->Items(5), 2);
    EXPECT_EQ(Grid->SortRow(), 2);
    EXPECT_EQ(Grid->Swaps(), 1);

    // Swapping back restores everything; an index past the cross-reference
    // leaves it alone and the counter still counts.
    Grid->SortSwapRows(5, 2);
    EXPECT_EQ(Grid->GridCells(0, 2), Name(0, 2));
    EXPECT_EQ(Grid->GetCellGraphic(1, 2), Box);
    Grid->SortSwapRows(1, 7);
    EXPECT_EQ(Grid->SortRowXRef()->Items(1), 1);
    EXPECT_EQ(Grid->Swaps(), 3);
}

TEST_F(AutoSizeTest, SortSwapRowsMovesTheFlagsOfTheRealRowsPastAHiddenRow) {
    Fill(2, 6);
    Grid->ShowModified()->SetEnabled(true);
    Grid->SetRowModified(3, true); // real row 3 shows as row 2 once row 1 hides
    Grid->SetRowEnabled(5, false); // real row 5 shows as row 4
    Grid->HideRow(1);
    ASSERT_EQ(Grid->GridCells(0, 2), Name(0, 3));

    Grid->SortSwapRows(2, 4);

    EXPECT_EQ(Grid->GridCells(0, 4), Name(0, 3));
    EXPECT_EQ(Grid->GridCells(0, 2), Name(0, 5));
    // The flags went with the texts: displayed row 4 holds real row 5's place.
    EXPECT_TRUE(Grid->RowModified(Grid->RealRowIndex(4)));
    EXPECT_FALSE(Grid->RowModified(Grid->RealRowIndex(2)));
    EXPECT_FALSE(Grid->RowEnabled(Grid->RealRowIndex(2)));
    EXPECT_TRUE(Grid->RowEnabled(Grid->RealRowIndex(4)));
    EXPECT_FALSE(Grid->RowModified(1)); // the hidden row keeps its own flags
    EXPECT_TRUE(Grid->RowEnabled(1));
}

TEST_F(AutoSizeTest, SortSwapRowsInSingleColumnModeMovesOnlyTheSortColumn) {
    Fill(4, 6);
    Grid->SortSettings()->SetSingleColumn(true);
    Grid->SortSettings()->SetColumn(2);
    Grid->SetColors(2, 1, 0x00FF00);
    Grid->SetRowHeights(1, 40);
    Grid->SetRowEnabled(1, false);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->Navigation()->PlainSettings().MoveRowOnSort = true;
    Grid->SetRowSelect(1, true);
    for (Integer r = 0; r < 6; ++r) Grid->SortRowXRef()->Add(r);
    Grid->SetSortRow(1);

    Grid->SortSwapRows(1, 4);

    EXPECT_EQ(Grid->GridCells(2, 4), Name(2, 1));
    EXPECT_EQ(Grid->GridCells(2, 1), Name(2, 4));
    EXPECT_EQ(Grid->Colors(2, 4), 0x00FF00);
    EXPECT_EQ(Grid->GetRawObject(2, 4)->OwnerRow(), 4);
    for (const Integer c : {0, 1, 3}) EXPECT_EQ(Grid->GridCells(c, 1), Name(c, 1));
    EXPECT_EQ(Grid->RowHeights(1), 40);
    EXPECT_FALSE(Grid->RowEnabled(1)); // the enabled flags stay with their rows
    EXPECT_TRUE(Grid->RowEnabled(4));
    EXPECT_TRUE(Grid->RowSelect(1));
    EXPECT_EQ(Grid->SortRow(), 1);
    EXPECT_EQ(Grid->SortRowXRef()->Items(1), 4); // the cross-reference follows the sort column
    EXPECT_EQ(Grid->Swaps(), 1);

    // With the index shown and no sort column, the first index entry names it.
    Grid->SortSettings()->SetColumn(-1);
    Grid->SortSettings()->SetIndexShow(true);
    Grid->SortIndexes()->AddIndex(0, true);
    Grid->SortSwapRows(2, 3);
    EXPECT_EQ(Grid->GridCells(0, 2), Name(0, 3));
    EXPECT_EQ(Grid->GridCells(1, 2), Name(1, 2));
}

// ---- Sizing (text measured as 7 pixels a character, 14 a line) ----

class TMeasuredCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    TSize CalcCellTextSize(Integer ACol, Integer RealCol, Integer ARow, bool ForWidth, bool WordWrap) override {
        (void)ACol, (void)ForWidth, (void)WordWrap;
        const String Text = Cells(RealCol, ARow);
        if (Text.empty()) return TSize{0, 0};
        Integer Lines = 1, Longest = 0, Run = 0;
        for (const Char ch : Text) {
            if (ch == u'\n') {
                ++Lines;
                Run = 0;
            } else {
                Longest = std::max(Longest, ++Run);
            }
        }
        return TSize{7 * Longest, 14 * Lines};
    }
    std::map<std::pair<Integer, Integer>, TPoint> ObjectSizes;

protected:
    TPoint GetCellGraphicSizeEx(Integer ACol, Integer ARow, Integer HeightReserve) override {
        (void)HeightReserve;
        const auto It = ObjectSizes.find({ACol, ARow});
        return It == ObjectSizes.end() ? TPoint(0, 0) : It->second;
    }
};

class SizingTest : public AutoSizeTest {
protected:
    void SetUp() override {
        AutoSizeTest::SetUp();
        Fresh();
    }
    // A new measured grid of 4 columns and 5 rows in place of the last one.
    void Fresh() {
        if (Sized) Free(Sized);
        Sized = Create<TMeasuredCore>(Form);
        Sized->SetParent(Form);
        Sized->SetColCount(4);
        Sized->SetRowCount(5);
    }
    TMeasuredCore* Sized = nullptr;
};

TEST_F(SizingTest, AutoSizeCellsFitsColumnsToTheirWidestCellAndOnlyGrowsRows) {
    Sized->SetCells(1, 1, u"abcdefghij"); // 70 wide
    Sized->SetCells(1, 2, u"ab");         // 14 high: less than the row
    Sized->SetCells(2, 1, u"x\ny\nz");    // 42 high, 7 wide
    Sized->SetColWidths(2, 200);
    Sized->AutoSizeCells(false, 0, 0);
    EXPECT_EQ(Sized->ColWidths(0), 64); // fixed column left alone
    EXPECT_EQ(Sized->ColWidths(1), 72); // text + XYOffset.X once
    EXPECT_EQ(Sized->ColWidths(2), 9);  // shrinks without SizeGrowOnly
    EXPECT_EQ(Sized->RowHeights(1), 44);
    EXPECT_EQ(Sized->RowHeights(2), 22); // keeps its height
    EXPECT_EQ(Sized->UpdateCount(), 0);

    Sized->SetColWidths(2, 200);
    Sized->SetSizeGrowOnly(true);
    Sized->SetMaxColWidth(50);
    Sized->AutoSizeCells(false, 0, 0);
    EXPECT_EQ(Sized->ColWidths(1), 72);  // 50 is below the current width
    EXPECT_EQ(Sized->ColWidths(2), 200); // grow only
    Sized->SetSizeGrowOnly(false);
    Sized->AutoSizeCells(false, 0, 0);
    EXPECT_EQ(Sized->ColWidths(1), 50);
}

TEST_F(SizingTest, AutoSizeCellsMeasuresTheObjectOfTheDisplayedColumnsOwnCell) {
    // With column 1 hidden, displayed column 1 is real column 2: its object
    // counts, not the hidden column's.
    Sized->SetCells(2, 1, u"ab");
    Sized->ObjectSizes[{2, 1}] = TPoint(50, 10);
    Sized->ObjectSizes[{1, 1}] = TPoint(90, 10);
    Sized->HideColumn(1);
    Sized->AutoSizeCells(false, 0, 0);
    EXPECT_EQ(Sized->ColWidths(1), 66);
}

TEST_F(SizingTest, AutoSizeColFollowsContentLimitsPaddingAndFullWidthObjects) {
    // Width = 2 x XYOffset.X + widest + 2 x grid line + 2.
    struct Case {
        const char* Name;
        std::function<void(TMeasuredCore*)> Setup;
        Integer Padding;
        Integer Width;
    };
    const std::vector<Case> Cases = {
        {"plain", [](TMeasuredCore*) {}, 0, 78},
        {"padding", [](TMeasuredCore*) {}, 6, 84},
        {"minimum", [](TMeasuredCore* G) { G->SetMinColWidth(90); }, 0, 90},
        {"maximum", [](TMeasuredCore* G) { G->SetMaxColWidth(40); }, 0, 40},
        {"grow only keeps a wider column",
         [](TMeasuredCore* G) {
             G->SetSizeGrowOnly(true);
             G->SetColWidths(1, 100);
         },
         0, 100},
        {"fixed rows only", [](TMeasuredCore* G) { G->ColumnSize()->SetRows(arFixed); }, 0, 8 + 21},
        {"full-width object replaces the text",
         [](TMeasuredCore* G) {
             G->SetCells(1, 3, u"abc");
             G->CreateCellGraphic(1, 3)->SetCellHAlign(haFull);
             G->ObjectSizes[{1, 3}] = TPoint(30, 20);
             G->SetCells(1, 2, String());
         },
         0, 32},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fresh();
        Sized->SetCells(1, 0, u"abc");        // 21
        Sized->SetCells(1, 2, u"abcdefghij"); // 70
        C.Setup(Sized);
        Sized->AutoSizeCol(1, C.Padding);
        EXPECT_EQ(Sized->ColWidths(1), C.Width);
    }
}

TEST_F(SizingTest, NodeIndentIsAFloorThatTheContentCanOnlyRaise) {
    Sized->CellNode()->SetNodeIndent(30);
    Sized->AddNode(1, 2);
    const Integer Floor = 4 + Sized->GetNodeLevel(1) * 30; // cnXP: 4
    ASSERT_GT(Floor, 24);
    Sized->SetSizeGrowOnly(true);
    Sized->SetCells(0, 3, u"ab"); // content: 2 x 2 + 16 (node row) + 2 + 2
    Sized->AutoSizeCol(0, 0);
    EXPECT_EQ(Sized->ColWidths(0), Floor);
    Sized->SetCells(0, 3, u"abcdefghijklmn");
    Sized->AutoSizeCol(0, 0);
    EXPECT_EQ(Sized->ColWidths(0), 4 + 98 + 2 + 2);
}

TEST_F(SizingTest, RowContentCountsControlsByTheLargerSizeAndDataCheckBoxesByTheirOwn) {
    // Height = 2 x XYOffset.Y + highest + 2 x grid line. The text is 42 high,
    // the object 18.
    struct Case {
        const char* Name;
        std::function<void(TMeasuredCore*)> Add;
        Integer Height;
    };
    const std::vector<Case> Cases = {
        {"check box: the larger", [](TMeasuredCore* G) { G->AddCheckBox(1, 1, true, false); }, 48},
        {"data check box: the object", [](TMeasuredCore* G) { G->AddCheckBox(1, 1, true, true); }, 24},
        {"other object: the sum", [](TMeasuredCore* G) { G->CreateCellGraphic(1, 1)->SetCellType(ctComment); }, 66},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fresh();
        Sized->SetCells(1, 1, u"a\nb\nc");
        C.Add(Sized);
        Sized->ObjectSizes[{1, 1}] = TPoint(16, 18);
        Sized->AutoSizeRow(1, 0);
        EXPECT_EQ(Sized->RowHeights(1), C.Height);
    }
}

// A padding of any size is added to the measured size without overflow:
// the row or column takes the measured size plus the padding (a negative
// one takes that much off) within the size limits, and the grid keeps it
// within 0 .. TCustomGrid::MaxSize. Rows wrapped or sized by their lines
// (their offset added after the limits), one or all, columns one or all,
// growing or not, without limits and with limits the content lies within.
TEST_F(SizingTest, APaddingOfAnySizeIsAddedToTheMeasuredSizeWithinTheGridsSizes) {
    constexpr Integer MaxSize = TCustomGrid::MaxSize;
    struct TOp {
        const char* Name;
        std::function<void(TMeasuredCore*, Integer)> Run;
        bool Rows, ByLines;
        std::vector<Integer> Lines; // the rows (columns) padded
    };
    const TOp Ops[] = {
        {"AutoSizeRows wrapped",
         [](TMeasuredCore* G, Integer P) { G->AutoSizeRows(false, P); },
         true,
         false,
         {1, 2, 3, 4}},
        {"AutoSizeRows by lines",
         [](TMeasuredCore* G, Integer P) {
             G->SetWordWrap(false);
             G->AutoSizeRows(false, P);
         },
         true,
         true,
         {1, 2, 3, 4}},
        {"AutoSizeRow", [](TMeasuredCore* G, Integer P) { G->AutoSizeRow(2, P); }, true, false, {2}},
        {"AutoSizeColumns",
         [](TMeasuredCore* G, Integer P) { G->AutoSizeColumns(false, P); },
         false,
         false,
         {1, 2, 3}},
        {"AutoGrowColumns",
         [](TMeasuredCore* G, Integer P) { G->AutoGrowColumns(false, P); },
         false,
         false,
         {1, 2, 3}},
        {"AutoSizeCol", [](TMeasuredCore* G, Integer P) { G->AutoSizeCol(3, P); }, false, false, {3}},
        {"AutoGrowCol", [](TMeasuredCore* G, Integer P) { G->AutoGrowCol(1, P); }, false, false, {1}},
    };
    const Integer Paddings[] = {INT_MIN, INT_MIN + 1, -40000, -1000, -7,          -1,
                                1,       7,           1000,   40000, INT_MAX - 1, INT_MAX};
    struct TLimits {
        Integer Min, Max;
    };
    for (const TLimits Limits : {TLimits{0, 0}, TLimits{5, 100}})
        for (const TOp& Op : Ops) {
            const auto Run = [&](Integer Padding) {
                Fresh();
                Sized->SetWordWrap(true);
                Sized->SetCells(1, 1, u"abc");
                Sized->SetCells(2, 2, u"a\nb");
                Sized->SetCells(3, 3, u"abcdefgh");
                Sized->SetCells(2, 4, u"x");
                if (Op.Rows)
                    Sized->SetMinRowHeight(Limits.Min), Sized->SetMaxRowHeight(Limits.Max);
                else
                    Sized->SetMinColWidth(Limits.Min), Sized->SetMaxColWidth(Limits.Max);
                Op.Run(Sized, Padding);
                std::vector<Integer> Sizes;
                for (const Integer Line : Op.Lines)
                    Sizes.push_back(Op.Rows ? Sized->RowHeights(Line) : Sized->ColWidths(Line));
                return Sizes;
            };
            const std::vector<Integer> Measured = Run(0);
            // The offset of rows sized by their lines comes after the limits.
            const Int64 Offset = Op.ByLines ? Sized->XYOffset().Y : 0;
            for (const Integer Padding : Paddings) {
                SCOPED_TRACE(testing::Message() << Op.Name << " padding " << Padding << " limits "
                                                << Limits.Min << ".." << Limits.Max);
                const std::vector<Integer> Sizes = Run(Padding);
                for (size_t k = 0; k < Sizes.size(); ++k) {
                    ASSERT_GT(Measured[k] - Offset, Limits.Min);
                    ASSERT_LT(Measured[k] - Offset, Limits.Max == 0 ? MaxSize : Limits.Max);
                    Int64 Padded = Int64(Measured[k]) - Offset + Padding;
                    if (Limits.Min > 0) Padded = std::clamp<Int64>(Padded, Limits.Min, Limits.Max);
                    EXPECT_EQ(Sizes[k], std::clamp<Int64>(Offset + Padded, 0, MaxSize))
                        << "line " << Op.Lines[k];
                }
            }
        }
}

TEST_F(AutoSizeTest, AutoFitColumnsFillsTheControlWidth) {
    Grid->SetScrollBars(ssNone);
    Grid->SetBorderStyle(bsSingle);
    Grid->SetCtl3D(true); // 4 border pixels

    // One column: the whole width less the border.
    Grid->SetFixedCols(0);
    Grid->SetColCount(1);
    Grid->SetBounds(0, 0, 300, 200);
    Grid->AutoFitColumns(false);
    EXPECT_EQ(Grid->ColWidths(0), 296);

    // A fixed first column wider than the fitted ones keeps its width; the
    // rounding remainder goes to the widest fitted column.
    Grid->SetColCount(3);
    Grid->SetFixedCols(1);
    Grid->SetBounds(0, 0, 400, 200);
    Grid->SetColWidths(0, 150);
    Grid->SetColWidths(1, 40);
    Grid->SetColWidths(2, 60);
    Grid->AutoFitColumns(false);
    EXPECT_EQ(Grid->ColWidths(0), 150);
    EXPECT_EQ(Grid->ColWidths(1), 98);
    EXPECT_EQ(Grid->ColWidths(2), 148);

    // Columns that fit already stay as they are.
    Grid->SetColWidths(1, 100);
    Grid->SetColWidths(2, 146);
    Grid->AutoFitColumns(false);
    EXPECT_EQ(Grid->ColWidths(1), 100);
    EXPECT_EQ(Grid->ColWidths(2), 146);
}

TEST_F(AutoSizeTest, SizeToCellsFitsTheClientAreaToTheCellsAndKeepsTheScrollBars) {
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    for (Integer c = 0; c < 3; ++c) Grid->SetColWidths(c, 50 + c);
    for (Integer r = 0; r < 4; ++r) Grid->SetRowHeights(r, 20 + r);
    Grid->SetScrollBars(ssBoth);
    Grid->SizeToCells();
    EXPECT_EQ(Grid->ClientWidth(), 153);
    EXPECT_EQ(Grid->ClientHeight(), 86);
    EXPECT_EQ(Grid->ScrollBars(), ssBoth);
}

// ---- Numbering ----

TEST_F(AutoSizeTest, AutoNumberLeavesOutTheStartCellsAndCountsEitherWay) {
    struct Case {
        TSortDirection Direction;
        std::vector<String> Column; // rows 0 .. 5
    };
    const std::vector<Case> Cases = {
        {sdAscending, {u"", u"", u"", u"13", u"14", u"15"}},
        {sdDescending, {u"", u"15", u"14", u"13", u"", u""}},
    };
    for (const Case& C : Cases) {
        Grid->ClearAll();
        Grid->SetColCount(3);
        Grid->SetRowCount(6);
        Grid->SetFixedRows(1);
        Grid->SetAutoNumberStart(2);
        Grid->SetAutoNumberOffset(10);
        Grid->SetAutoNumberDirection(C.Direction);
        Grid->AutoNumberCol(1);
        for (Integer r = 0; r < 6; ++r) EXPECT_EQ(Grid->Cells(1, r), C.Column[size_t(r)]) << r;
    }
    Grid->SetAutoNumberStart(0);
    Grid->SetAutoNumberOffset(0);
    Grid->SetAutoNumberDirection(sdAscending);
    Grid->AutoNumberRow(2);
    EXPECT_EQ(Grid->Cells(0, 2), u"");
    EXPECT_EQ(Grid->Cells(1, 2), u"1");
    EXPECT_EQ(Grid->Cells(2, 2), u"2");
}

// ---- Exchanging columns and rows ----

TEST_F(AutoSizeTest, SwapColumnsCarriesCellsWidthsTheSortColumnAndHiddenRows) {
    Fill(5, 6);
    Grid->AddCheckBox(1, 2, true, false);
    TCellGraphic* Box = Grid->GetCellGraphic(1, 2);
    Grid->SetColWidths(1, 30);
    Grid->SetColWidths(3, 90);
    Grid->SortSettings()->SetColumn(3);
    Grid->HideRow(4);

    Grid->SwapColumns(1, 3);

    EXPECT_EQ(Grid->GridCells(1, 1), Name(3, 1));
    EXPECT_EQ(Grid->GridCells(3, 1), Name(1, 1));
    EXPECT_EQ(Grid->GetCellGraphic(3, 2), Box);
    EXPECT_EQ(Grid->GetRawObject(3, 2)->OwnerCol(), 3);
    EXPECT_EQ(Grid->ColWidths(1), 90);
    EXPECT_EQ(Grid->ColWidths(3), 30);
    EXPECT_EQ(Grid->SortSettings()->Column(), 1);
    Grid->UnHideRowsAll();
    EXPECT_EQ(Grid->GridCells(1, 4), Name(3, 4)); // the hidden row's cells moved along
    EXPECT_EQ(Grid->GridCells(3, 4), Name(1, 4));
}

// The sort column and filter conditions name real columns: with a hidden
// column before them, the displayed and real indexes differ.
TEST_F(AutoSizeTest, SwapColumnsBesideAHiddenColumnTakesTheSortColumnAndFilterConditionsAlong) {
    Fill(6, 6);
    Grid->SetGridCells(2, 3, u"keep");
    Grid->HideColumn(1); // displayed 1 is real 2, displayed 3 is real 4
    Grid->SortSettings()->SetColumn(4);
    Grid->Filter()->Add(2, u"keep", foNONE);

    Grid->SwapColumns(1, 3);

    EXPECT_EQ(Grid->Cells(4, 3), u"keep"); // cells are addressed by real column
    EXPECT_EQ(Grid->SortSettings()->Column(), 2) << "the sorted cells now stand in real column 2";
    ASSERT_EQ(Grid->Filter()->Count(), 1);
    EXPECT_EQ(Grid->Filter()->Items(0)->Column(), 4) << "the condition's cells now stand in real column 4";
    Grid->ApplyFilter();
    Grid->UnHideColumnsAll();
    for (Integer r = 1; r < Grid->RowCount(); ++r) EXPECT_EQ(Grid->Cells(4, r), u"keep") << r;
}

TEST_F(AutoSizeTest, SwapRowsExchangesCellsHeightsAndTheRowFlags) {
    Fill(4, 6);
    Grid->HideColumn(3);
    Grid->SetRowHeights(1, 50);
    Grid->SetRowModified(1, true);
    Grid->SwapRows(1, 4);
    for (Integer c = 0; c < 4; ++c) EXPECT_EQ(Grid->GridCells(c, 4), Name(c, 1));
    EXPECT_EQ(Grid->RowHeights(4), 50);
    EXPECT_EQ(Grid->RowHeights(1), 22);
    EXPECT_TRUE(Grid->RowModified(4)) << "the flag belongs to the row";
    EXPECT_FALSE(Grid->RowModified(1));
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

// Two rows far apart change places at the cost of the two: a program
// reversing a long grid by swaps goes through it once. The rows between
// keep their cells, records, heights, flags and merges; the remembered
// height of a suppressed row goes with its row.
TEST_F(AutoSizeTest, ReversingALongGridBySwapsLoads) {
    constexpr Integer Rows = 200001; // odd: the middle row stays
    constexpr Integer Middle = (Rows + 1) / 2;
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    for (Integer r = 1; r <= Rows; ++r)
        Grid->SetGridCells(1, r, IntToStr(r));
    for (const Integer r : {1, 7, Middle, Rows - 2})
        Grid->CellProperties(2, r)->SetOwnerRow(r);
    Grid->SetRowHeights(3, 41);
    Grid->SetRowModified(5, true);
    Grid->MergeCells(1, Middle, 2, 1);
    Grid->SuppressRow(9);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer k = 0; k < Rows / 2; ++k)
                Grid->SwapRows(1 + k, Rows - k);
            for (Integer r = 1; r <= Rows; ++r)
                if (Grid->GridCells(1, r) != IntToStr(Rows + 1 - r) && r != Middle) return 1;
            for (const Integer r : {1, 7, Middle, Rows - 2}) {
                const Integer Now = Rows + 1 - r;
                if (!Grid->HasCellProperties(2, Now) || Grid->CellProperties(2, Now)->OwnerRow() != Now)
                    return 2;
            }
            if (Grid->RowHeights(Rows - 2) != 41 || Grid->RowHeights(3) == 41) return 3;
            if (!Grid->RowModified(Rows - 4) || Grid->RowModified(5)) return 4;
            if (Grid->CellSpan(1, Middle).X != 1 || Grid->Cells(1, Middle) != IntToStr(Middle)) return 5;
            if (Grid->RowHeights(Rows - 8) != 0 || Grid->RowHeights(9) == 0) return 6;
            Grid->UnSuppressAllRows();
            return Grid->RowHeights(Rows - 8) == Grid->DefaultRowHeight() ? 0 : 7;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Merges through swaps: two rows exchanged leave the merges as a reordering
// of every row between them would (one inside a merge tears it, one
// beside it leaves it alone). Seeded swaps on grids with merges of every
// shape, against the same grid reordered whole.
TEST_F(AutoSizeTest, SwappedRowsTakeTheirMergesAsAReorderingOfTheRowsBetween) {
    auto* Whole = Create<TTestCore>(Form);
    Whole->SetParent(Form);
    for (unsigned Seed = 1; Seed <= 60; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        for (TTestCore* G : {Grid, Whole}) {
            G->SplitAllCells();
            G->SetColCount(5);
            G->SetRowCount(16);
            for (Integer r = 0; r < 16; ++r)
                for (Integer c = 0; c < 5; ++c)
                    G->SetGridCells(c, r, Name(c, r));
        }
        for (Integer m = Pick(1, 5); m > 0; --m) {
            const Integer c = Pick(1, 3), r = Pick(1, 13), X = Pick(0, 4 - c), Y = Pick(0, 14 - r);
            if (X + Y == 0 || Grid->IsMergedCell(c, r)) continue;
            bool Free = true;
            for (Integer i = c; i <= c + X; ++i)
                for (Integer j = r; j <= r + Y; ++j)
                    Free = Free && !Grid->IsMergedCell(i, j);
            if (!Free) continue;
            Grid->MergeCells(c, r, X + 1, Y + 1);
            Whole->MergeCells(c, r, X + 1, Y + 1);
        }
        for (Integer Step = 0; Step < 8; ++Step) {
            const Integer A = Pick(1, 15), B = Pick(1, 15);
            if (A == B) continue;
            Grid->SwapRows(A, B);
            const Integer First = std::min(A, B);
            std::vector<Integer> Order(size_t(std::max(A, B) - First + 1));
            for (Integer i = 0; i < Integer(Order.size()); ++i)
                Order[size_t(i)] = i;
            std::swap(Order.front(), Order.back());
            Whole->PermuteRows(First, Order);
            for (Integer r = 0; r < 16; ++r)
                for (Integer c = 0; c < 5; ++c) {
                    ASSERT_EQ(Grid->GridCells(c, r), Whole->GridCells(c, r))
                        << "seed " << Seed << " step " << Step << " cell " << c << "," << r;
                    ASSERT_EQ(Grid->IsMergedCell(c, r), Whole->IsMergedCell(c, r))
                        << "seed " << Seed << " step " << Step << " cell " << c << "," << r;
                    ASSERT_EQ(Grid->CellSpan(c, r).X, Whole->CellSpan(c, r).X) << "seed " << Seed;
                    ASSERT_EQ(Grid->CellSpan(c, r).Y, Whole->CellSpan(c, r).Y) << "seed " << Seed;
                    ASSERT_EQ(Grid->Cells(c, r), Whole->Cells(c, r)) << "seed " << Seed;
                }
        }
    }
}

// ---- Range selection ----

TEST_F(AutoSizeTest, SelectCellsMovesTheCurrentCellOrSelectsTheRectangle) {
    Fill(5, 6);
    Grid->FocusCell(4, 1);
    Grid->SelectCells(2, 3, 2, 3); // current cell in the last column
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 3, 2, 3}));
    Grid->FocusCell(1, 1);
    Grid->SelectCells(2, 3, 2, 3);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    Grid->SelectCells(1, 2, 3, 4);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 4}));

    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->SelectCells(1, 1, 2, 2);
    EXPECT_EQ(Grid->SelectedCellsCount(), 4);
    EXPECT_TRUE(Grid->IsSelected(2, 2));
    Grid->SelectCells(3, 1, 2, 2); // ToCol < FromCol
    EXPECT_EQ(Grid->SelectedCellsCount(), 0);
}

TEST_F(AutoSizeTest, SelectedTextJoinsCellsWithTabsAndRowsWithLineBreaks) {
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SetCells(1, 1, u"a");
    Grid->SetCells(2, 1, u"b");
    Grid->SetCells(1, 2, u"c");
    Grid->SetCells(2, 2, u"d");
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    EXPECT_EQ(Grid->SelectedText(), u"a\tb\r\nc\td");
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetRowSelect(1, true);
    Grid->SetRowSelect(2, true);
    EXPECT_EQ(Grid->SelectedText(), u"a\tb\r\nc\td\r\n");
}

TEST_F(AutoSizeTest, IsSelectedIsFalseForFixedCellsWhateverTheSelection) {
    Fill(5, 6);
    Grid->SetSelection(TGridRect{1, 1, 3, 3});
    EXPECT_TRUE(Grid->IsSelected(2, 2));
    EXPECT_FALSE(Grid->IsSelected(4, 2));
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetRowSelect(0, true);
    Grid->SetRowSelect(2, true);
    EXPECT_FALSE(Grid->IsSelected(2, 0));
    EXPECT_FALSE(Grid->IsSelected(0, 2));
    EXPECT_TRUE(Grid->IsSelected(4, 2));
}

} // namespace
