// Putting a saved column order back in one step: what a whole layout load
// leaves must be what the same load leaves when the columns travel one move
// at a time, and a load of many columns must end.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"
#include "vcl/ExtCtrls.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>
#include <set>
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

// A column-order section of the column grid's INI format: position k holds
// the item whose default place is Order[k].
void WritePositions(const String& File, const std::vector<Integer>& Order) {
    TMemIniFile Ini(File);
    Ini.EraseSection(u"Cols");
    for (size_t k = 0; k < Order.size(); ++k)
        Ini.WriteInteger(u"Cols", u"CP" + IntToStr(Integer(k)), Order[k]);
    Ini.UpdateFile();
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
    const String Text = ReversedState(N, 0);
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

// The column grid's own saved positions (an INI section naming each item's
// default place) put the columns and their items in place in one step too,
// and leave what moving them one at a time leaves.
TEST_F(ColumnArrangeTest, ColumnItemsPutInTheirSavedPlacesAtOnceEndAsMovedOneByOne) {
    TTempFolder Folder;
    const String File = Folder / u"cols.ini";
    for (int Seed = 0; Seed < 100; ++Seed) {
        const Integer N = 3 + Seed % 9, Fixed = Seed % 2;
        std::mt19937 Setup(Seed);
        std::vector<Integer> Order(static_cast<size_t>(N));
        std::iota(Order.begin(), Order.end(), 0);
        std::shuffle(Order.begin() + Fixed, Order.end(), Setup);
        WritePositions(File, Order);
        std::mt19937 RandomA(Seed), RandomB(Seed);
        TTestColumnGrid* A = MakeGrid(false, N, Fixed, RandomA);
        TTestColumnGrid* B = MakeGrid(true, N, Fixed, RandomB);
        A->LoadColumnPositions(File, u"Cols");
        B->LoadColumnPositions(File, u"Cols");
        ASSERT_EQ(Picture(A), Picture(B)) << "seed " << Seed;
        std::vector<Integer> DefIdx;
        for (Integer c = 0; c < N; ++c)
            DefIdx.push_back(A->Columns()->Items(c)->DefIdx());
        EXPECT_EQ(DefIdx, Order) << "seed " << Seed;
        Free(A);
        Free(B);
    }
}

// A column grid's saved positions of many columns in reversed order load in
// a child whose processor-time limit only catches a load that does not end.
TEST_F(ColumnArrangeTest, ReversedSavedPositionsOfManyColumnItemsLoad) {
    constexpr Integer N = 20000;
    TTempFolder Folder;
    std::vector<Integer> Order(static_cast<size_t>(N));
    for (Integer k = 0; k < N; ++k)
        Order[size_t(k)] = N - 1 - k;
    WritePositions(Folder / u"cols.ini", Order);
    Grid->SetColCount(N);
    for (Integer c = 0; c < 4; ++c)
        Grid->SetCells(c, 1, IntToStr(c));
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->LoadColumnPositions(Folder / u"cols.ini", u"Cols");
            if (Grid->ColCount() != N || Grid->Columns()->Count() != N) return 1;
            for (Integer c = 0; c < 4; ++c)
                if (Grid->Cells(N - 1 - c, 1) != IntToStr(c)) return 2;
            for (Integer k = 0; k < N; ++k)
                if (Grid->Columns()->Items(k)->DefIdx() != N - 1 - k) return 3;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Every kind of saved order that takes the current cell's column to the
// right fixed place (a state string, the grid's positions, the column
// items' positions, the first order put back) leaves the current cell on a
// normal column, on the one-step route and on the route of single moves.
TEST_F(ColumnArrangeTest, NoSavedOrderMakesARightFixedColumnCurrent) {
    TTempFolder Folder;
    const String File = Folder / u"grid.ini";
    WritePositions(File, {0, 1, 3, 4, 2});
    {
        TMemIniFile Ini(File);
        for (Integer k = 0; k < 5; ++k)
            Ini.WriteInteger(u"Cols", u"Pos" + IntToStr(k), std::vector{0, 1, 3, 4, 2}[k]);
        Ini.UpdateFile();
    }
    const struct {
        const char* Name;
        std::function<void(TTestColumnGrid*)> Load;
        const char16_t* Last; // the column that ends in the right fixed place
    } Routes[] = {
        {"state string",
         [](TTestColumnGrid* G) { G->StringToColumnStates(u"5#50,50,50,50,50#0,1,3,4,2#1,1,1,1,1"); }, u"2"},
        {"grid positions", [](TTestColumnGrid* G) { G->TZirOvararIzaz::LoadColPositions(); }, u"2"},
        {"column items' positions", [&](TTestColumnGrid* G) { G->LoadColumnPositions(File, u"Cols"); }, u"2"},
        {"first order put back",
         [](TTestColumnGrid* G) {
             G->ArrangeColumn(4, 2); // the right fixed column among the others,
             G->SetCol(2);           // the current cell on it
             G->ResetColumnOrder();
         },
         u"4"},
    };
    for (const auto& Route : Routes)
        for (const bool OneMoveAtATime : {false, true}) {
            auto* G = Create<TTestColumnGrid>(Form);
            G->SetParent(Form);
            G->SetColCount(5);
            G->SetFixedRightCols(1);
            G->ColumnSize()->SetLocation(clIniFile);
            G->ColumnSize()->SetKey(File);
            G->ColumnSize()->SetSection(u"Cols");
            if (OneMoveAtATime) G->OnAfterColumnMoved = [](TObject*, Integer, Integer) {};
            for (Integer c = 0; c < 5; ++c)
                G->SetCells(c, 1, IntToStr(c));
            G->SetCol(2);
            Route.Load(G);
            EXPECT_EQ(G->Cells(4, 1), Route.Last) << Route.Name << (OneMoveAtATime ? ", moves" : "");
            EXPECT_EQ(G->Col(), 3) << Route.Name << (OneMoveAtATime ? ", moves" : "");
            Free(G);
        }
}

// A saved order moves the cells each row stores, shown or hidden, and grows
// no row past the last place one of them lands on: a wide grid whose rows
// hold a few cells keeps them short when the order moves columns past them.
// (A hidden row is kept as wide as the grid, order or not.)
TEST_F(ColumnArrangeTest, ASavedOrderGrowsNoRowPastItsLastStoredCell) {
    constexpr Integer N = 2000;
    Grid->SetColCount(N);
    Grid->SetRowCount(6);
    for (Integer r = 0; r < 6; ++r) {
        Grid->SetCells(0, r, u"a" + IntToStr(r));
        Grid->SetCells(1, r, u"b" + IntToStr(r));
    }
    Grid->HideRow(3);
    String Widths, Order, Shown;
    for (Integer c = 0; c < N; ++c) {
        const String Sep = c ? u"," : u"";
        Widths += Sep + u"40";
        Order += Sep + IntToStr(c < N - 2 ? c : 2 * N - 3 - c);
        Shown += Sep + u"1";
    }
    Grid->StringToColumnStates(IntToStr(N) + u"#" + Widths + u"#" + Order + u"#" + Shown);
    ASSERT_EQ(Grid->ColumnOrder()->Items(N - 1), N - 2);
    Grid->UnHideRowsAll();
    for (Integer r = 0; r < 6; ++r) {
        if (r != 3) {
            EXPECT_EQ(Grid->StoredColCount(r), 2) << "row " << r;
        }
        EXPECT_EQ(Grid->Cells(0, r), u"a" + IntToStr(r));
        EXPECT_EQ(Grid->Cells(1, r), u"b" + IntToStr(r));
        EXPECT_EQ(Grid->Cells(N - 1, r), u"");
    }
}

// A handler that watches each move of a saved order (the platform grid's
// OnColumnMoved or the column grid's OnAfterColumnMoved) may edit the cells
// meanwhile: what it did is there after the order is in place, at whichever
// move it acted. A merge it wrote into shows its text, a cell it wrote reads
// it back, a merge it split stays split, one it made stays made; untouched,
// the merge the order keeps together is merged as before.
TEST_F(ColumnArrangeTest, AHandlersCellEditsDuringASavedOrderStay) {
    TTempFolder Folder;
    const String File = Folder / u"cols.ini";
    // A C D E B F: the merge over C, D and E stays together, while its first
    // column moves away from the others and back.
    const std::vector<Integer> Final = {0, 2, 3, 4, 1, 5};
    WritePositions(File, Final);
    {
        TMemIniFile Ini(File);
        for (Integer k = 0; k < 6; ++k)
            Ini.WriteInteger(u"Cols", u"Pos" + IntToStr(k), Final[size_t(k)]);
        Ini.UpdateFile();
    }
    // The column whose header is Name ("A" .. "F").
    auto ColumnOf = [](TTestColumnGrid* G, const char16_t* Name) {
        for (Integer c = 0; c < G->ColCount(); ++c)
            if (G->Cells(c, 0) == Name) return c;
        return Integer(-1);
    };
    // Row 2 of C, D and E: each cell's text and the header of its merge's
    // first cell.
    auto MergeRow = [&](TTestColumnGrid* G) {
        std::string S;
        for (const char16_t* Name : {u"C", u"D", u"E"}) {
            const Integer C = ColumnOf(G, Name);
            S += " " + Utf8(G->Cells(C, 2)) + "@" + Utf8(G->Cells(G->BaseCell(C, 2).X, 0));
        }
        return S;
    };
    // An edit leaves either row 2 of C, D and E as Expected, or the cell of
    // column Written in row 2 reading what it read right after the edit.
    const struct {
        const char* Name;
        std::function<void(TTestColumnGrid*)> Edit;
        const char* Expected;
        const char16_t* Written;
    } Edits[] = {
        {"nothing", [](TTestColumnGrid*) {}, " C2@C C2@C C2@C", nullptr},
        {"write the first cell", [&](TTestColumnGrid* G) { G->SetCells(ColumnOf(G, u"C"), 2, u"X"); },
         nullptr, u"C"},
        {"write another cell", [&](TTestColumnGrid* G) { G->SetCells(ColumnOf(G, u"E"), 2, u"Y"); }, nullptr,
         u"E"},
        {"split it", [&](TTestColumnGrid* G) { G->SplitCells(ColumnOf(G, u"D"), 2); }, " C2@C D2@D E2@E",
         nullptr},
        {"merge A and C", [&](TTestColumnGrid* G) { G->MergeCells(ColumnOf(G, u"A"), 2, 2, 1); },
         " A2@A D2@D E2@E", nullptr},
    };
    const struct {
        const char* Name;
        std::function<void(TTestColumnGrid*)> Load;
    } Routes[] = {
        {"state string",
         [](TTestColumnGrid* G) { G->StringToColumnStates(u"6#50,50,50,50,50,50#0,2,3,4,1,5#1,1,1,1,1,1"); }},
        {"column items' positions", [&](TTestColumnGrid* G) { G->LoadColumnPositions(File, u"Cols"); }},
        {"grid positions", [](TTestColumnGrid* G) { G->TZirOvararIzaz::LoadColPositions(); }},
    };
    for (const bool AfterItems : {true, false})
        for (const auto& Route : Routes)
            for (const auto& Edit : Edits)
                for (const Integer Moment : {1, 2, 3}) {
                    const std::string Where =
                        std::string(AfterItems ? "OnAfterColumnMoved, " : "OnColumnMoved, ") + Route.Name +
                        ", " + Edit.Name + " at move " + std::to_string(Moment);
                    auto* G = Create<TTestColumnGrid>(Form);
                    G->SetParent(Form);
                    G->SetColCount(6);
                    G->SetRowCount(4);
                    G->ColumnSize()->SetLocation(clIniFile);
                    G->ColumnSize()->SetKey(File);
                    G->ColumnSize()->SetSection(u"Cols");
                    for (Integer c = 0; c < 6; ++c) {
                        const String Name(1, Char(u'A' + c));
                        G->SetCells(c, 0, Name);
                        for (Integer r = 1; r < 4; ++r)
                            G->SetCells(c, r, Name + IntToStr(r));
                    }
                    G->MergeCells(2, 2, 3, 1);
                    Integer Moves = 0;
                    String Written; // what the written cell read right after
                    auto Handler = [&](TObject*, Integer, Integer) {
                        if (++Moves != Moment) return;
                        Edit.Edit(G);
                        if (Edit.Written) Written = G->Cells(ColumnOf(G, Edit.Written), 2);
                    };
                    if (AfterItems)
                        G->OnAfterColumnMoved = Handler;
                    else
                        G->OnColumnMoved = Handler;
                    Route.Load(G);
                    ASSERT_GE(Moves, Moment) << Where;
                    for (Integer k = 0; k < 6; ++k)
                        ASSERT_EQ(G->Cells(k, 0), String(1, Char(u'A' + Final[size_t(k)]))) << Where;
                    if (Edit.Expected)
                        EXPECT_EQ(MergeRow(G), Edit.Expected) << Where;
                    else
                        EXPECT_EQ(G->Cells(ColumnOf(G, Edit.Written), 2), Written)
                            << Where << ":" << MergeRow(G);
                    Free(G);
                }
}

// Seeded grids with merges over neighbouring columns, a saved order put back
// one move at a time, and a handler (either event) that edits the cells at
// one of the moves: it writes a cell, splits the merge under it or merges it
// with its right neighbour. The cell written reads the text after (or,
// when the order tears the merge it was written into apart, that merge's
// first cell does), the cells standing alone after a split stay alone with
// their texts, a merge made keeps its text; every cell the edit did not
// reach reads and merges as in a twin grid whose handler did nothing. Cells
// are known by their column's header and their row.
TEST_F(ColumnArrangeTest, AHandlersEditAtAnyMoveOfASavedOrderStays) {
    constexpr Integer Rows = 5;
    using TCellId = std::pair<Char, Integer>; // the column's header, the row
    auto ColumnOf = [](TTestColumnGrid* G, Char Header) {
        for (Integer c = 0; c < G->ColCount(); ++c)
            if (G->Cells(c, 0) == String(1, Header)) return c;
        return Integer(-1);
    };
    // Each cell: its text and its merge's first cell.
    using TCells = std::map<TCellId, std::pair<String, TCellId>>;
    auto ReadCells = [](TTestColumnGrid* G) {
        TCells Cells;
        for (Integer c = 0; c < G->ColCount(); ++c)
            for (Integer r = 1; r < Rows; ++r) {
                const TPoint B = G->BaseCell(c, r);
                Cells[{G->Cells(c, 0)[0], r}] = {G->Cells(c, r), {G->Cells(B.X, 0)[0], B.Y}};
            }
        return Cells;
    };
    for (int Seed = 0; Seed < 500; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&Random](Integer Low, Integer High) {
            return Low + Integer(Random() % Cardinal(High - Low + 1));
        };
        const Integer N = Pick(5, 8), Fixed = Pick(0, 1);
        const bool AfterItems = Pick(0, 1) == 1;
        std::vector<std::array<Integer, 4>> Merges;
        for (Integer r = 1; r < Rows; r += 2)
            if (Pick(0, 3) > 0) {
                const Integer SpanX = Pick(2, 3), SpanY = Pick(1, 2);
                Merges.push_back({Pick(Fixed, N - SpanX), r, SpanX, SpanY});
            }
        // The order mostly keeps runs of columns together, so that some
        // merges stay whole and others are torn.
        std::vector<Integer> Order(static_cast<size_t>(N));
        std::iota(Order.begin(), Order.end(), 0);
        std::rotate(Order.begin() + Fixed, Order.begin() + Pick(Fixed, N - 1), Order.end());
        if (Pick(0, 1)) std::swap(Order[size_t(Pick(Fixed, N - 1))], Order[size_t(Pick(Fixed, N - 1))]);
        if (Pick(0, 3) == 0) std::shuffle(Order.begin() + Fixed, Order.end(), Random);
        String Widths, Positions, Shown;
        for (Integer c = 0; c < N; ++c) {
            const String Sep = c ? u"," : u"";
            Widths += Sep + u"50";
            Positions += Sep + IntToStr(Order[size_t(c)]);
            Shown += Sep + u"1";
        }
        const String State = IntToStr(N) + u"#" + Widths + u"#" + Positions + u"#" + Shown;
        const Integer Kind = Pick(0, 2), Moment = Pick(1, 3);
        // Mostly a cell of a merge.
        Char Header = Char(u'A' + Pick(Fixed, N - 1));
        Integer Row = Pick(1, Rows - 1);
        if (!Merges.empty() && Pick(0, 2) > 0) {
            const auto& M = Merges[size_t(Pick(0, Integer(Merges.size()) - 1))];
            Header = Char(u'A' + Pick(M[0], M[0] + M[2] - 1));
            Row = Pick(M[1], M[1] + M[3] - 1);
        }
        static const char* const Kinds[] = {"writes", "splits", "merges"};
        std::string Where = "seed " + std::to_string(Seed) + ": " +
                            (AfterItems ? "OnAfterColumnMoved " : "OnColumnMoved ") + Kinds[Kind] + " " +
                            Utf8(String(1, Header)) + std::to_string(Row) + " at move " +
                            std::to_string(Moment) + ", state " + Utf8(State) + ", merges";
        for (const auto& M : Merges)
            Where += " " + std::to_string(M[0]) + "," + std::to_string(M[1]) + "," + std::to_string(M[2]) +
                     "," + std::to_string(M[3]);
        auto Make = [&] {
            auto* G = Create<TTestColumnGrid>(Form);
            G->SetParent(Form);
            G->SetColCount(N);
            G->SetRowCount(Rows);
            G->SetFixedCols(Fixed);
            for (Integer c = 0; c < N; ++c) {
                const String Name(1, Char(u'A' + c));
                G->SetCells(c, 0, Name);
                for (Integer r = 1; r < Rows; ++r)
                    G->SetCells(c, r, Name + IntToStr(r));
            }
            for (const auto& M : Merges)
                G->MergeCells(M[0], M[1], M[2], M[3]);
            return G;
        };
        TTestColumnGrid* Twin = Make();
        TTestColumnGrid* G = Make();
        const TCells Before = ReadCells(G);
        TCells AtEdit, AfterEdit;
        Integer Moves = 0;
        auto Handler = [&](TObject*, Integer, Integer) {
            if (++Moves != Moment) return;
            const Integer C = ColumnOf(G, Header);
            // (The last column has no right neighbour to merge with.)
            if (Kind == 2 && C + 1 >= G->ColCount()) return;
            AtEdit = ReadCells(G);
            if (Kind == 0)
                G->SetCells(C, Row, u"X");
            else if (Kind == 1)
                G->SplitCells(C, Row);
            else
                G->MergeCells(C, Row, 2, 1);
            AfterEdit = ReadCells(G);
        };
        auto Quiet = [](TObject*, Integer, Integer) {};
        if (AfterItems) {
            G->OnAfterColumnMoved = Handler;
            Twin->OnAfterColumnMoved = Quiet;
        } else {
            G->OnColumnMoved = Handler;
            Twin->OnColumnMoved = Quiet;
        }
        G->StringToColumnStates(State);
        Twin->StringToColumnStates(State);
        for (Integer k = 0; k < N; ++k)
            ASSERT_EQ(G->Cells(k, 0), String(1, Char(u'A' + Order[size_t(k)]))) << Where;
        const TCells After = ReadCells(G), TwinAfter = ReadCells(Twin);
        // The cells the edit reached: those it changed, and every cell of
        // a merge (as it stood before the series or at the edit) holding one.
        std::set<TCellId> Reached;
        const std::array<const TCells*, 3> Stages = {&Before, &AtEdit, &AfterEdit};
        if (!AtEdit.empty()) {
            Reached.insert({Header, Row});
            for (const auto& [Id, Cell] : AfterEdit)
                if (AtEdit.at(Id) != Cell) Reached.insert(Id);
            for (const TCells* Merged : Stages)
                for (const auto& [Id, Cell] : *Merged)
                    if (Reached.count(Cell.second)) Reached.insert(Id);
            std::set<TCellId> Bases;
            for (const TCells* Merged : Stages)
                for (const TCellId& Id : Reached)
                    Bases.insert(Merged->at(Id).second);
            for (const TCells* Merged : Stages)
                for (const auto& [Id, Cell] : *Merged)
                    if (Bases.count(Cell.second)) Reached.insert(Id);
        }
        for (const auto& [Id, Cell] : After) {
            const std::string At = Where + ", cell " + Utf8(String(1, Id.first)) + std::to_string(Id.second);
            if (!Reached.count(Id)) {
                EXPECT_EQ(Utf8(Cell.first), Utf8(TwinAfter.at(Id).first)) << At;
                EXPECT_EQ(Cell.second, TwinAfter.at(Id).second) << At << " merge";
            } else if (Kind == 0) {
                // The cell written reads the text, or it stands apart from
                // the merge it was written into, whose first cell has it.
                const TCellId Holder = AfterEdit.at({Header, Row}).second;
                if (Id == TCellId{Header, Row}) {
                    EXPECT_TRUE(Cell.first == u"X" ||
                                (Cell.second == Id && Holder != Id && After.at(Holder).first == u"X"))
                        << At << " reads " << Utf8(Cell.first) << ", written into the merge of "
                        << Utf8(String(1, Holder.first)) << Holder.second;
                }
            } else if (Kind == 1) {
                if (AfterEdit.at(Id).second != Id) continue;
                EXPECT_EQ(Utf8(Cell.first), Utf8(AfterEdit.at(Id).first)) << At;
                EXPECT_EQ(Cell.second, Id) << At << " stands alone";
            } else if (AfterEdit.at(Id).second == Id) {
                EXPECT_EQ(Utf8(Cell.first), Utf8(AfterEdit.at(Id).first)) << At;
            }
        }
        Free(G);
        Free(Twin);
        if (HasFailure()) break;
    }
}
