// Putting a saved column order back in one step: what a whole layout load
// leaves must be what the same load leaves when the columns travel one move
// at a time, and a load of many columns must end.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"
#include "vcl/ExtCtrls.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Everything a column rearrangement can touch, as text, for comparing two
// grids and for the failure message.
std::string Picture(TTestColumnGrid* G) {
    std::ostringstream Out;
    Out << "states " << Utf8(G->ColumnStatesToString()) << "\norder";
    for (Integer k = 0; k < G->ColumnOrder()->Count(); ++k)
        Out << ' ' << G->ColumnOrder()->Items(k);
    Out << "\ncurrent " << G->Col() << ' ' << G->Row() << " sort " << G->SortSettings()->Column()
        << "\nfilters";
    for (Integer i = 0; i < G->Filter()->Count(); ++i)
        Out << ' ' << G->Filter()->Items(i)->Column() << '=' << Utf8(G->Filter()->Items(i)->Condition());
    Out << "\nselected";
    for (Integer i = 0; i < G->SelectedCellsCount(); ++i)
        Out << ' ' << G->SelectedCell(i).X << ',' << G->SelectedCell(i).Y;
    Out << "\ncontrols";
    for (Integer i = 0; i < G->ControlList()->Count(); ++i) {
        const TControlItem* Item = G->ControlList()->GetControl(i);
        Out << ' ' << Item->X << ',' << Item->Y << '@' << Item->Control()->Left();
    }
    Out << "\nitems";
    for (Integer i = 0; i < G->Columns()->Count(); ++i)
        Out << ' ' << Utf8(G->Columns()->Items(i)->Header()) << ':' << G->Columns()->Items(i)->Width();
    Out << "\nwidths";
    for (Integer c = 0; c < G->ColCount(); ++c)
        Out << ' ' << G->ColWidths(c);
    // The cells of every column, shown or hidden, and of the hidden rows.
    Out << "\ncells";
    for (Integer r = 0; r < G->RowCount(); ++r) {
        Out << "\n ";
        for (Integer c = 0; c < G->AllColCount(); ++c)
            Out << ' ' << Utf8(G->AllCells(c, r));
    }
    G->UnHideRowsAll();
    Out << "\nall rows";
    for (Integer r = 0; r < G->RowCount(); ++r) {
        Out << "\n ";
        for (Integer c = 0; c < G->AllColCount(); ++c)
            Out << ' ' << Utf8(G->AllCells(c, r));
    }
    return Out.str();
}

// A random saved layout of N columns: an order, widths and the shown ones
// (the fixed ones always shown).
String RandomState(Integer N, Integer Fixed, std::mt19937& Random) {
    std::vector<Integer> Order(static_cast<size_t>(N));
    std::iota(Order.begin(), Order.end(), 0);
    std::shuffle(Order.begin() + Fixed, Order.end(), Random);
    String Widths, Positions, Shown;
    for (Integer c = 0; c < N; ++c) {
        const String Sep = c ? u"," : u"";
        Widths += Sep + IntToStr(20 + Integer(Random() % 60));
        Positions += Sep + IntToStr(Order[size_t(c)]);
        Shown += Sep + (c < Fixed || c == N - 1 || Random() % 3 ? u"1" : u"0");
    }
    return IntToStr(N) + u"#" + Widths + u"#" + Positions + u"#" + Shown;
}

} // namespace

class ColumnArrangeTest : public ColumnGridTest {
protected:
    // A grid of N titled columns with what follows a column: cells, a hidden
    // row's parked cells, a sort column, a filter condition, a selected cell,
    // a control placed in a cell, hidden columns and a user's moves.
    TTestColumnGrid* MakeGrid(bool OneMoveAtATime, Integer N, Integer Fixed, std::mt19937& Random) {
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 600, 200);
        // A program watching single moves gets them one by one.
        if (OneMoveAtATime) G->OnAfterColumnMoved = [](TObject*, Integer, Integer) {};
        G->SetColCount(N);
        G->SetRowCount(6);
        G->SetFixedCols(Fixed);
        G->MouseActions()->SetDisjunctCellSelect(true);
        for (Integer c = 0; c < N; ++c) {
            G->Columns()->Items(c)->SetHeader(u"T" + IntToStr(c));
            for (Integer r = 0; r < G->RowCount(); ++r)
                G->SetCells(c, r, String(1, Char(u'A' + c)) + IntToStr(r));
        }
        G->SetCellControls(Fixed + Integer(Random() % (N - Fixed)), 2, Create<TPanel>(Form));
        G->SetCol(Fixed + Integer(Random() % (N - Fixed)));
        G->SetSelectedCells(Fixed + Integer(Random() % (N - Fixed)), 3, true);
        G->SortSettings()->SetColumn(Fixed + Integer(Random() % (N - Fixed)));
        G->Filter()->Add(Fixed + Integer(Random() % (N - Fixed)), u"x", foNONE);
        G->HideRow(4);
        for (int Step = 0; Step < 6; ++Step) {
            const Integer Shown = G->ColCount() - Fixed;
            switch (Random() % 3) {
            case 0:
                G->MoveColumn(Fixed + Integer(Random() % Shown), Fixed + Integer(Random() % Shown));
                break;
            case 1:
                if (Shown > 2) G->HideColumn(Fixed + Integer(Random() % Shown));
                break;
            default:
                G->SetColWidths(Integer(Random() % G->ColCount()), 10 + Integer(Random() % 90));
            }
        }
        return G;
    }
};

// Seeded random layouts, each loaded from a state string and then put back
// to the first order, on a grid that moves its columns one at a time and on
// one that arranges them at once: both end alike in every list a column
// carries.
TEST_F(ColumnArrangeTest, ArrangingAtOnceLeavesWhatMovingOneByOneLeaves) {
    for (int Seed = 0; Seed < 200; ++Seed) {
        const Integer N = 3 + Seed % 9, Fixed = Seed % 2;
        std::mt19937 Setup(Seed);
        const String State = RandomState(N, Fixed, Setup);
        std::mt19937 RandomA(Seed), RandomB(Seed);
        TTestColumnGrid* A = MakeGrid(false, N, Fixed, RandomA);
        TTestColumnGrid* B = MakeGrid(true, N, Fixed, RandomB);
        A->StringToColumnStates(State);
        B->StringToColumnStates(State);
        const std::string Loaded = Picture(A);
        ASSERT_EQ(Loaded, Picture(B)) << "seed " << Seed << ", state " << Utf8(State);
        A->ResetColumnOrder();
        B->ResetColumnOrder();
        ASSERT_EQ(Picture(A), Picture(B)) << "seed " << Seed << " reset, after " << Loaded;
        Free(A);
        Free(B);
    }
}

// A program arranging the shown columns of a grid with hidden ones in one
// step (the platform grid's route, which knows only shown columns): the
// hidden columns stay at their places, the shown ones take the shown places
// in the new order, and everything kept by real column (cells, hidden rows'
// parked cells, the order list, column items, the sort column, filter
// conditions) follows its column, against a twin grid left as it was.
TEST_F(ColumnArrangeTest, ArrangingShownColumnsAtOnceAmongHiddenOnesTakesAlongWhatFollowsAColumn) {
    for (int Seed = 0; Seed < 100; ++Seed) {
        const Integer N = 4 + Seed % 8, Fixed = Seed % 2;
        std::mt19937 RandomA(Seed), RandomB(Seed);
        TTestColumnGrid* A = MakeGrid(false, N, Fixed, RandomA);
        TTestColumnGrid* Was = MakeGrid(false, N, Fixed, RandomB);
        if (A->NumHiddenColumns() == 0) {
            A->HideColumn(Fixed + 1);
            Was->HideColumn(Fixed + 1);
        }
        std::vector<Integer> Order(static_cast<size_t>(A->ColCount()));
        std::iota(Order.begin(), Order.end(), 0);
        std::mt19937 Shuffle(Seed);
        std::shuffle(Order.begin(), Order.end(), Shuffle);
        A->ArrangeColumns(Order);
        // Source[c]: the real column of the twin whose contents real column c
        // of the arranged grid must hold.
        const Integer All = A->AllColCount();
        std::vector<Integer> Source(static_cast<size_t>(All));
        std::iota(Source.begin(), Source.end(), 0);
        for (Integer k = 0; k < Integer(Order.size()); ++k)
            Source[size_t(Was->RealColIndex(k))] = Was->RealColIndex(Order[size_t(k)]);
        auto Where = [&](Integer WasColumn) {
            return WasColumn < 0
                       ? WasColumn
                       : Integer(std::find(Source.begin(), Source.end(), WasColumn) - Source.begin());
        };
        const std::string At = "seed " + std::to_string(Seed);
        for (Integer k = 0; k < A->ColCount(); ++k)
            ASSERT_EQ(A->ColWidths(k), Was->ColWidths(Order[size_t(k)])) << At << " width " << k;
        ASSERT_EQ(A->SortSettings()->Column(), Where(Was->SortSettings()->Column())) << At;
        ASSERT_EQ(A->Filter()->Items(0)->Column(), Where(Was->Filter()->Items(0)->Column())) << At;
        ASSERT_EQ(A->ColumnOrder()->Count(), Was->ColumnOrder()->Count()) << At;
        A->UnHideRowsAll();
        Was->UnHideRowsAll();
        for (Integer c = 0; c < All; ++c) {
            const Integer From = Source[size_t(c)];
            ASSERT_EQ(A->IsHiddenColumn(c), Was->IsHiddenColumn(From)) << At << " column " << c;
            if (From < Was->ColumnOrder()->Count()) {
                ASSERT_EQ(A->ColumnOrder()->Items(c), Was->ColumnOrder()->Items(From))
                    << At << " column " << c;
            }
            ASSERT_EQ(A->Columns()->Items(c)->Header(), Was->Columns()->Items(From)->Header())
                << At << " column " << c;
            for (Integer r = 0; r < A->RowCount(); ++r)
                ASSERT_EQ(A->AllCells(c, r), Was->AllCells(From, r)) << At << " column " << c << " row " << r;
        }
        Free(A);
        Free(Was);
    }
}

// A state string of many columns in reversed order loads in a child whose
// processor-time limit only catches a load that does not end.
TEST_F(ColumnArrangeTest, AReversedOrderOfManyColumnsLoads) {
    constexpr Integer N = 20000;
    String Widths, Order, Shown;
    for (Integer c = 0; c < N; ++c) {
        const String Sep = c ? u"," : u"";
        Widths += Sep + u"50";
        Order += Sep + IntToStr(N - 1 - c);
        Shown += Sep + u"1";
    }
    const String Text = IntToStr(N) + u"#" + Widths + u"#" + Order + u"#" + Shown;
    for (Integer c = 0; c < 4; ++c)
        Grid->SetCells(c, 0, IntToStr(c));
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->StringToColumnStates(Text);
            if (Grid->ColCount() != N || Grid->Columns()->Count() != N) return 1;
            for (Integer c = 0; c < 4; ++c)
                if (Grid->Cells(N - 1 - c, 0) != IntToStr(c)) return 2;
            return Grid->ColumnStatesToString() == Text ? 0 : 3;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}
