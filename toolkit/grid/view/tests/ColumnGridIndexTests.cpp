// The real and displayed column indexes and the column positions a grid
// answers from its maps: after every kind of column edit they are what a
// plain walk of the columns gives, and loops that ask them for every column
// of a wide grid end.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// The plain walks the maps stand in for.
Integer WalkedRealIndex(TTestColumnGrid* G, Integer ACol) {
    const Integer All = G->AllColCount();
    if (G->NumHiddenColumns() == 0 || ACol < 0 || ACol >= All) return ACol;
    Integer Shown = 0;
    for (Integer c = 0; c < All; ++c) {
        if (!G->VisibleCol(c)) continue;
        if (Shown == ACol) return c;
        ++Shown;
    }
    return ACol;
}

Integer WalkedDisplIndex(TTestColumnGrid* G, Integer ACol) {
    const Integer All = G->AllColCount();
    if (G->NumHiddenColumns() == 0 || ACol < 0 || ACol >= All) return ACol;
    Integer Result = ACol;
    for (Integer c = 0; c < ACol; ++c)
        if (!G->VisibleCol(c)) --Result;
    return Result;
}

Integer WalkedPosition(TTestColumnGrid* G, Integer ACol) {
    const TIntList* Order = G->ColumnOrder();
    if (Order->Count() == 0) return ACol;
    Integer P = ACol;
    const Integer N = std::min(Order->Count(), G->AllColCount());
    for (Integer i = 0; i < N; ++i)
        if (Order->Items(i) == ACol) {
            P = i;
            break;
        }
    return G->GroupColumn() != -1 && ACol >= G->GroupColumn() ? P - 1 : P;
}

// The message putting the columns back refuses the list with: the first
// entry standing for a column that is negative or named before; empty when
// there is none.
String RefusalOf(const TIntList* List, Integer Columns) {
    std::vector<Integer> Seen;
    for (Integer i = 0; i < std::min(List->Count(), Columns); ++i) {
        const Integer Entry = List->Items(i);
        if (Entry < 0 || std::find(Seen.begin(), Seen.end(), Entry) != Seen.end())
            return u"List index out of bounds (" + IntToStr(Entry) + u")";
        Seen.push_back(Entry);
    }
    return u"";
}

// Each column's row-0 text, shown or hidden, and the order list.
String Layout(TTestColumnGrid* G) {
    String S;
    for (Integer c = 0; c < G->AllColCount(); ++c)
        S += (G->IsHiddenColumn(c) ? u"[" : u"(") + G->AllCells(c, 0) + u")";
    return S + u" " + G->ColumnOrder()->StrValue();
}

} // namespace

// Seeded chains of every edit that changes the columns or their order (the
// grid's edits, the one-pass arrangement, hide sets, state strings, count
// changes, column items, grouping and a program's own edits of the order
// list), each followed by a full comparison with the plain walks, asked in
// an order that keeps the maps of the step before in use.
TEST_F(ColumnGridTest, ColumnIndexMapsAgreeWithAPlainWalkAfterEveryColumnEdit) {
    for (unsigned Seed = 1; Seed <= 40; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return Hi < Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        auto* G = Create<TTestColumnGrid>(Form);
        // Every index, shown or not and one past each end, against the walks.
        auto Check = [G](unsigned Seed, int Step, const std::string& What) {
            const Integer All = G->AllColCount();
            for (Integer c = -1; c <= All + 1; ++c) {
                const std::string Where = "seed " + std::to_string(Seed) + " step " + std::to_string(Step) +
                                          " after " + What + ": ";
                ASSERT_EQ(G->RealColIndex(c), WalkedRealIndex(G, c)) << Where << "real index of " << c;
                ASSERT_EQ(G->DisplColIndex(c), WalkedDisplIndex(G, c)) << Where << "displayed index of " << c;
                ASSERT_EQ(G->ColumnPosition(c), WalkedPosition(G, c)) << Where << "position of " << c;
            }
        };
        G->SetParent(Form);
        G->SetBounds(0, 0, 500, 200);
        G->SetColCount(Pick(3, 14));
        G->SetRowCount(5);
        G->SetFixedCols(Pick(0, 1));
        for (Integer c = 0; c < G->ColCount(); ++c)
            for (Integer r = 0; r < G->RowCount(); ++r)
                G->SetCells(c, r, IntToStr(c) + u"." + IntToStr(r));
        // The maps are in use before the first edit.
        G->RealColIndex(0);
        G->ColumnPosition(0);
        for (int Step = 0; Step < 150; ++Step) {
            const Integer Shown = G->ColCount(), All = G->AllColCount();
            std::string What;
            try {
                switch (Pick(0, 19)) {
                case 0: {
                    const Integer At = Pick(0, All), Count = Pick(1, 3);
                    What = "InsertCols " + std::to_string(At) + " " + std::to_string(Count);
                    if (All < 40) G->InsertCols(At, Count);
                    break;
                }
                case 1: {
                    const Integer At = Pick(0, All - 1), Count = Pick(1, 3);
                    What = "RemoveCols " + std::to_string(At) + " " + std::to_string(Count);
                    if (All > 3) G->RemoveCols(At, Count);
                    break;
                }
                case 2: {
                    const Integer From = Pick(0, Shown - 1), To = Pick(0, Shown - 1);
                    What = "MoveColumn " + std::to_string(From) + " " + std::to_string(To);
                    G->MoveColumn(From, To);
                    break;
                }
                case 3: {
                    const Integer From = Pick(0, Shown - 1), To = Pick(0, Shown - 1);
                    What = "ArrangeColumn " + std::to_string(From) + " " + std::to_string(To);
                    G->ArrangeColumn(From, To);
                    break;
                }
                case 4: {
                    const Integer A = Pick(0, Shown - 1), B = Pick(0, Shown - 1);
                    What = "SwapColumns " + std::to_string(A) + " " + std::to_string(B);
                    G->SwapColumns(A, B);
                    break;
                }
                case 5: {
                    const Integer C = Pick(-1, All);
                    What = "HideColumn " + std::to_string(C);
                    G->HideColumn(C);
                    break;
                }
                case 6: {
                    std::vector<Integer> Set;
                    for (Integer k = Pick(0, All); k > 0; --k)
                        Set.push_back(Pick(-1, All));
                    What = "HideColumnSet of " + std::to_string(Set.size());
                    G->HideColumnSet(Set);
                    break;
                }
                case 7: {
                    const Integer A = Pick(-1, All), B = Pick(A, All + 1);
                    What = "UnHideColumns " + std::to_string(A) + " " + std::to_string(B);
                    G->UnHideColumns(A, B);
                    break;
                }
                case 8:
                    What = "UnHideColumnsAll";
                    G->UnHideColumnsAll();
                    break;
                case 9: {
                    const Integer N = Pick(G->FixedCols() + 1, 30);
                    What = "SetColCount " + std::to_string(N);
                    G->SetColCount(N);
                    break;
                }
                case 10: {
                    const String State = RandomState(Pick(G->FixedCols() + 2, 25), G->FixedCols(), Random);
                    What = "StringToColumnStates " + Utf8(State);
                    G->StringToColumnStates(State);
                    break;
                }
                case 11: {
                    // A list naming a column twice or holding a negative
                    // entry is refused, naming the first such entry, with
                    // nothing changed; any other list is taken.
                    What = "ResetColumnOrder of " + Utf8(G->ColumnOrder()->StrValue());
                    const String Refused = RefusalOf(G->ColumnOrder(), G->AllColCount());
                    const String Before = Layout(G);
                    try {
                        G->ResetColumnOrder();
                        ASSERT_EQ(Refused, u"") << "seed " << Seed << " step " << Step << ": " << What;
                    } catch (const EListError& E) {
                        ASSERT_EQ(E.Message(), Refused)
                            << "seed " << Seed << " step " << Step << ": " << What;
                        ASSERT_EQ(Layout(G), Before) << "seed " << Seed << " step " << Step << ": " << What;
                    }
                    break;
                }
                case 12: {
                    // The platform grid's one-pass arrangement of the shown
                    // columns, hidden ones among them or not.
                    std::vector<Integer> Order(static_cast<size_t>(Shown));
                    std::iota(Order.begin(), Order.end(), 0);
                    std::shuffle(Order.begin(), Order.end(), Random);
                    What = "ArrangeColumns";
                    G->ArrangeColumns(Order);
                    break;
                }
                case 13: {
                    // A program's own edits of the order list, through the
                    // list or through it as a plain list, whatever order
                    // they leave.
                    TIntList* List = G->ColumnOrder();
                    TList* Plain = List;
                    const Integer N = List->Count();
                    What = "order list edit";
                    if (N == 0) {
                        G->SetColumnOrder();
                        break;
                    }
                    switch (Pick(0, 9)) {
                    case 0:
                        List->Move(Pick(0, N - 1), Pick(0, N - 1));
                        break;
                    case 1:
                        List->Exchange(Pick(0, N - 1), Pick(0, N - 1));
                        break;
                    case 2:
                        List->Insert(Pick(0, N), Pick(-1, All));
                        break;
                    case 3:
                        List->SetItems(Pick(0, N - 1), Pick(-1, All));
                        break;
                    case 4:
                        List->Delete(Pick(0, N - 1));
                        break;
                    case 5:
                        List->SetCount(Pick(0, N + 2));
                        break;
                    case 6:
                        Plain->Move(Pick(0, N - 1), Pick(0, N - 1));
                        break;
                    case 7:
                        Plain->Exchange(Pick(0, N - 1), Pick(0, N - 1));
                        break;
                    case 8:
                        Plain->SetItems(Pick(0, N - 1),
                                        reinterpret_cast<void*>(std::intptr_t(Pick(-1, All))));
                        break;
                    default:
                        Plain->Delete(Pick(0, N - 1));
                    }
                    break;
                }
                case 14:
                    What = "SetColumnOrder";
                    G->SetColumnOrder();
                    break;
                case 15:
                    What = "Columns Add";
                    if (All < 40) G->Columns()->Add();
                    break;
                case 16: {
                    const Integer I = Pick(0, G->Columns()->Count() - 1);
                    What = "Columns Delete " + std::to_string(I);
                    if (G->Columns()->Count() > 3) G->Columns()->Delete(I);
                    break;
                }
                case 17: {
                    // Grouped, and left so for the edits that follow.
                    const Integer C = Pick(G->FixedCols() + 1, std::max(G->FixedCols() + 1, Shown - 2));
                    What = "Group " + std::to_string(C);
                    if (Shown <= G->FixedCols() + 2) break;
                    G->Group(C);
                    break;
                }
                case 18:
                    What = "UnGroup";
                    G->UnGroup();
                    ASSERT_EQ(G->GroupColumn(), -1) << "seed " << Seed << " step " << Step;
                    break;
                default: {
                    const Integer Right = Pick(0, 2);
                    What = "SetFixedRightCols " + std::to_string(Right);
                    if (Right < Shown - G->FixedCols() - 1) G->SetFixedRightCols(Right);
                }
                }
            } catch (const std::exception& E) {
                FAIL() << "seed " << Seed << " step " << Step << ": " << What << " raised " << E.what();
            }
            Check(Seed, Step, What);
            if (HasFailure()) return;
        }
        Free(G);
    }
}

// Loops that ask for every column of a wide grid with hidden and moved
// columns (reading each column's original cells, saving the shown columns)
// end in a child whose processor-time limit catches a walk per column.
TEST_F(ColumnGridTest, LoopsOverEveryColumnOfAWideGridWithHiddenColumnsEnd) {
    constexpr Integer N = 300000;
    const std::string File = ::testing::TempDir() + "wide-hidden.csv";
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->SetFixedCols(0);
            Grid->SetRowCount(2);
            Grid->SetColCount(N);
            for (Integer c = 0; c < N; ++c)
                Grid->SetCells(c, 1, IntToStr(c));
            // Reversed, then every other column hidden.
            std::vector<Integer> Reversed(static_cast<size_t>(N));
            for (Integer k = 0; k < N; ++k)
                Reversed[size_t(k)] = N - 1 - k;
            Grid->SetColumnOrder();
            Grid->ArrangeColumns(Reversed);
            std::vector<Integer> Hide;
            for (Integer c = 0; c < N; c += 2)
                Hide.push_back(c);
            Grid->HideColumnSet(Hide);
            if (Grid->ColCount() != N / 2) return 1;
            // Each column's cell as it was before the order changed.
            for (Integer c = 0; c < N; ++c)
                if (Grid->OriginalCells(c, 1) != IntToStr(c)) return 2;
            Grid->SaveToCSV(FromUtf8(File), false);
            std::ifstream In(File, std::ios::binary);
            std::string Line, Last;
            while (std::getline(In, Line))
                if (!Line.empty()) Last = Line;
            // The shown columns only, from the right end of the first order.
            const std::string Expected = std::to_string(N - 2) + ",";
            if (Last.compare(0, Expected.size(), Expected) != 0) return 3;
            return Integer(std::count(Last.begin(), Last.end(), ',')) + 1 == N / 2 ? 0 : 4;
        },
        900);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Setting the width of every column of a wide column grid one by one, and
// fitting every column, each cost what the column takes: a walk over every
// column's item after each width would not end within the limit.
TEST_F(ColumnGridTest, EveryWidthOfAWideColumnGridSetOneByOneEnds) {
    constexpr Integer N = 60000;
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->SetRowCount(2);
            Grid->Columns()->BeginUpdate();
            Grid->SetColCount(N);
            Grid->Columns()->EndUpdate();
            for (Integer c = 0; c < N; ++c)
                Grid->SetColWidths(c, 20 + c % 50);
            for (Integer c = 0; c < N; c += 997)
                if (Grid->Columns()->Items(c)->StoredWidth() != 20 + c % 50) return 1;
            Grid->AutoSizeColumns(false, 4);
            for (Integer c = 0; c < N; c += 997)
                if (Grid->Columns()->Items(c)->StoredWidth() != Grid->ColWidths(c)) return 2;
            return 0;
        },
        900);
    EXPECT_EQ(Run.ExitCode, 0);
}
