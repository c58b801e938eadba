// The order of the columns through every column edit: the cells stay with
// their column, the grouped column's place moves as a column standing there
// unseen would, the column-order list keeps telling an order of all columns
// (so that every state written reads back), and a saved order puts the same
// grid in place whether the columns travel at once or one move at a time.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// A plain model of the columns: their identities in real order, the place
// of the grouped one among them, and the first-order stamp each column got
// when the order list was last started.
struct TColumnModel {
    struct TColumn {
        Integer Id;
        bool HasData; // the data rows hold "<id>.<row>"; else empty
        std::optional<Integer> Stamp;
    };
    std::vector<TColumn> Columns;
    std::optional<TColumn> Grouped;
    Integer Place = -1;
    Integer NextId = 0;

    Integer Size() const { return Integer(Columns.size()); }
    void Stamp() {
        for (Integer c = 0; c < Size(); ++c)
            Columns[size_t(c)].Stamp = c;
    }
    void Insert(Integer At, Integer Count) {
        for (Integer k = 0; k < Count; ++k)
            Columns.insert(Columns.begin() + At + k, {NextId++, false, {}});
        if (Grouped && Place > At) Place += Count;
    }
    void Remove(Integer At, Integer Count) {
        Count = std::min(Count, Size() - At);
        Columns.erase(Columns.begin() + At, Columns.begin() + At + Count);
        if (Grouped && Place > At) Place -= std::min(Place, At + Count) - At;
    }
    void Resize(Integer N) {
        if (N < Size())
            Columns.resize(size_t(N));
        else
            Insert(Size(), N - Size());
        if (Grouped) Place = std::min(Place, N);
    }
    // A move of one column; the grouped column's place is carried as an
    // unseen column standing there would be.
    void Move(Integer From, Integer To) {
        if (From == To) return;
        auto Rotate = [](auto& V, Integer F, Integer T) {
            auto Item = V[size_t(F)];
            V.erase(V.begin() + F);
            V.insert(V.begin() + T, Item);
        };
        if (Grouped) {
            std::vector<Integer> Full(size_t(Size() + 1));
            std::iota(Full.begin(), Full.end(), 0); // Size() stands for the grouped column
            Full.erase(Full.end() - 1);
            Full.insert(Full.begin() + Place, Size());
            const Integer F = From + (From >= Place), T = To + (To >= Place);
            Rotate(Full, F, T);
            Place = Integer(std::find(Full.begin(), Full.end(), Size()) - Full.begin());
        }
        Rotate(Columns, From, To);
    }
};

String Header(Integer Id) {
    return u"H" + IntToStr(Id);
}
String Data(Integer Id, Integer Row) {
    return IntToStr(Id) + u"." + IntToStr(Row);
}

constexpr Integer DataRows = 4;

} // namespace

// Seeded chains of column edits (inserts, removals, count changes, moves,
// arrangements, grouping and ungrouping, column items deleted, state strings
// written and read back, the order list started and put back), each checked
// against the plain model: every column with its header and cells, the
// grouped column's place and, after ungrouping, its cells; the order list an
// order of all columns that keeps the columns it knew in their first order;
// and every state written reads back to the grid it came from.
TEST_F(ColumnGridTest, ColumnEditsKeepCellsGroupPlaceAndOrderListWithTheirColumns) {
    for (unsigned Seed = 1; Seed <= 60; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return Hi < Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 500, 200);
        G->SetFixedCols(1);
        G->SetRowCount(1 + DataRows);
        TColumnModel M;
        M.Resize(Pick(4, 10));
        G->SetColCount(M.Size());
        // New columns get their headers, as a program names them; the data
        // of the first columns is written before anything else.
        auto NameNewColumns = [&] {
            for (Integer c = 0; c < M.Size(); ++c)
                G->SetCells(c, 0, Header(M.Columns[size_t(c)].Id));
        };
        NameNewColumns();
        for (Integer c = 0; c < M.Size(); ++c) {
            M.Columns[size_t(c)].HasData = true;
            for (Integer r = 1; r <= DataRows; ++r)
                G->SetCells(c, r, Data(M.Columns[size_t(c)].Id, r));
        }
        std::string Trail;
        auto Where = [&] { return "seed " + std::to_string(Seed) + ":" + Trail; };
        for (int Step = 0; Step < 60; ++Step) {
            const Integer All = M.Size();
            const bool Listed = G->ColumnOrder()->Count() > 0;
            std::string What;
            try {
                switch (Pick(0, 11)) {
                case 0: {
                    const Integer At = Pick(1, All), Count = Pick(1, 2);
                    What = "InsertCols " + std::to_string(At) + " " + std::to_string(Count);
                    if (All > 14) break;
                    G->InsertCols(At, Count);
                    M.Insert(At, Count);
                    NameNewColumns();
                    break;
                }
                case 1: {
                    const Integer At = Pick(1, All - 1), Count = Pick(1, 2);
                    What = "RemoveCols " + std::to_string(At) + " " + std::to_string(Count);
                    if (All <= 3) break;
                    G->RemoveCols(At, Count);
                    M.Remove(At, Count);
                    break;
                }
                case 2: {
                    const Integer N = Pick(2, 14);
                    What = "SetColCount " + std::to_string(N);
                    G->SetColCount(N);
                    M.Resize(N);
                    NameNewColumns();
                    break;
                }
                case 3:
                case 4: {
                    const bool Arrange = Pick(0, 1) == 1;
                    const Integer From = Pick(1, All - 1), To = Pick(1, All - 1);
                    What = (Arrange ? "ArrangeColumn " : "MoveColumn ") + std::to_string(From) + " " +
                           std::to_string(To);
                    // The first move starts the order list.
                    if (!Listed && From != To) M.Stamp();
                    if (Arrange)
                        G->ArrangeColumn(From, To);
                    else
                        G->MoveColumn(From, To);
                    M.Move(From, To);
                    break;
                }
                case 5: {
                    const Integer C = Pick(1, All - 1);
                    What = "Group " + std::to_string(C);
                    if (M.Grouped || All < 3) break;
                    G->Group(C);
                    M.Grouped = M.Columns[size_t(C)];
                    M.Grouped->Stamp.reset();
                    M.Columns.erase(M.Columns.begin() + C);
                    M.Place = C;
                    break;
                }
                case 6:
                    What = "UnGroup";
                    G->UnGroup();
                    if (!M.Grouped) break;
                    M.Columns.insert(M.Columns.begin() + M.Place, *M.Grouped);
                    M.Grouped.reset();
                    M.Place = -1;
                    break;
                case 7: {
                    const Integer I = Pick(1, All - 1);
                    What = "Columns Delete " + std::to_string(I);
                    if (All <= 3) break;
                    G->Columns()->Delete(I);
                    M.Remove(I, 1);
                    break;
                }
                case 8:
                case 9: {
                    // A state written reads back to the grid it came from,
                    // and is written again the same.
                    const String State = G->ColumnStatesToString();
                    What = "state " + Utf8(State) + " read back";
                    const String List = G->ColumnOrder()->StrValue();
                    G->StringToColumnStates(State);
                    ASSERT_EQ(Utf8(G->ColumnStatesToString()), Utf8(State)) << Where() << " " << What;
                    if (Listed) {
                        ASSERT_EQ(Utf8(G->ColumnOrder()->StrValue()), Utf8(List)) << Where() << " " << What;
                    } else {
                        M.Stamp();
                    }
                    break;
                }
                case 10:
                    What = "SetColumnOrder";
                    G->SetColumnOrder();
                    M.Stamp();
                    break;
                default: {
                    // Back to the first order: the columns the list knew
                    // stand in their first order; the model takes the grid's
                    // order, checked by identity below.
                    What = "ResetColumnOrder";
                    G->ResetColumnOrder();
                    if (!Listed) M.Stamp();
                    std::vector<TColumnModel::TColumn> Now;
                    for (Integer c = 0; c < G->AllColCount(); ++c) {
                        const auto Found =
                            std::find_if(M.Columns.begin(), M.Columns.end(),
                                         [&](const auto& K) { return Header(K.Id) == G->AllCells(c, 0); });
                        ASSERT_NE(Found, M.Columns.end()) << Where() << " " << What << ": column " << c;
                        Now.push_back(*Found);
                    }
                    ASSERT_EQ(Now.size(), M.Columns.size()) << Where() << " " << What;
                    std::vector<Integer> Stamps;
                    for (const auto& K : Now)
                        if (K.Stamp) Stamps.push_back(*K.Stamp);
                    ASSERT_TRUE(std::is_sorted(Stamps.begin(), Stamps.end())) << Where() << " " << What;
                    M.Columns = Now;
                    M.Stamp();
                }
                }
            } catch (const std::exception& E) {
                FAIL() << Where() << " " << What << " raised " << E.what();
            }
            Trail += " " + What + ";";
            // Every column with its header and cells, in the model's order.
            ASSERT_EQ(G->AllColCount(), M.Size()) << Where();
            ASSERT_EQ(G->Columns()->Count(), M.Size()) << Where();
            ASSERT_EQ(G->GroupColumn(), M.Grouped ? M.Place : -1) << Where();
            for (Integer c = 0; c < M.Size(); ++c) {
                const auto& K = M.Columns[size_t(c)];
                ASSERT_EQ(Utf8(G->AllCells(c, 0)), Utf8(Header(K.Id)))
                    << Where() << " header of column " << c;
                // The data rows; while grouped the group header rows stand
                // among them.
                Integer Row = 0;
                for (Integer r = 1; r < G->RowCount(); ++r) {
                    if (M.Grouped && G->IsNode(r)) continue;
                    ++Row;
                    ASSERT_EQ(Utf8(G->AllCells(c, r)), Utf8(K.HasData ? Data(K.Id, Row) : u""))
                        << Where() << " cell " << c << "," << r;
                }
                ASSERT_EQ(Row, DataRows) << Where();
            }
            // The order list tells an order of all columns, the columns it
            // knew keeping their first order.
            const TIntList* List = G->ColumnOrder();
            if (List->Count() > 0) {
                ASSERT_EQ(List->Count(), M.Size()) << Where() << " order " << Utf8(List->StrValue());
                std::vector<Integer> Entries;
                for (Integer p = 0; p < List->Count(); ++p)
                    Entries.push_back(List->Items(p));
                std::vector<Integer> Sorted = Entries;
                std::sort(Sorted.begin(), Sorted.end());
                for (Integer p = 0; p < M.Size(); ++p) {
                    ASSERT_EQ(Sorted[size_t(p)], p) << Where() << " order " << Utf8(List->StrValue());
                }
                for (Integer a = 0; a < M.Size(); ++a)
                    for (Integer b = 0; b < M.Size(); ++b) {
                        const auto &A = M.Columns[size_t(a)], &B = M.Columns[size_t(b)];
                        if (A.Stamp && B.Stamp && *A.Stamp < *B.Stamp) {
                            ASSERT_LT(Entries[size_t(a)], Entries[size_t(b)])
                                << Where() << " order " << Utf8(List->StrValue());
                        }
                    }
            }
        }
        // Ungrouped at the end, the grouped column is back with its cells.
        G->UnGroup();
        if (M.Grouped) M.Columns.insert(M.Columns.begin() + M.Place, *M.Grouped);
        ASSERT_EQ(G->AllColCount(), M.Size()) << Where() << " UnGroup";
        for (Integer c = 0; c < M.Size(); ++c) {
            const auto& K = M.Columns[size_t(c)];
            ASSERT_EQ(Utf8(G->AllCells(c, 0)), Utf8(Header(K.Id))) << Where() << " UnGroup: header of " << c;
            for (Integer r = 1; r <= DataRows; ++r) {
                ASSERT_EQ(Utf8(G->AllCells(c, r)), Utf8(K.HasData ? Data(K.Id, r) : u""))
                    << Where() << " UnGroup: cell " << c << "," << r;
            }
        }
        Free(G);
    }
}

namespace {

// The cells, their merges and the state string of a grid, as text.
std::string CellsAndMerges(TTestColumnGrid* G) {
    std::string S = Utf8(G->ColumnStatesToString());
    for (Integer r = 0; r < G->RowCount(); ++r) {
        S += "\n";
        for (Integer c = 0; c < G->ColCount(); ++c) {
            const TPoint B = G->BaseCell(c, r);
            S += " " + Utf8(G->Cells(c, r)) + "@" + std::to_string(B.X) + "," + std::to_string(B.Y);
        }
    }
    return S;
}

} // namespace

// A saved order puts the same grid in place whether the columns travel at
// once or, for a program that watches each move, one move at a time: the
// merges whose columns the order keeps together stay merged on both routes.
TEST_F(ColumnGridTest, ASavedOrderKeepsTheSameMergesOnBothRoutes) {
    auto Make = [&](bool OneMoveAtATime, Integer N) {
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 600, 200);
        if (OneMoveAtATime) G->OnAfterColumnMoved = [](TObject*, Integer, Integer) {};
        G->SetColCount(N);
        G->SetRowCount(6);
        for (Integer c = 0; c < N; ++c)
            for (Integer r = 0; r < G->RowCount(); ++r)
                G->SetCells(c, r, String(1, Char(u'A' + c)) + IntToStr(r));
        return G;
    };
    // The case first met, then seeded layouts of merges and orders.
    {
        TTestColumnGrid* A = Make(false, 6);
        TTestColumnGrid* B = Make(true, 6);
        for (TTestColumnGrid* G : {A, B}) {
            G->MergeCells(2, 2, 2, 1);
            G->StringToColumnStates(u"6#64,64,64,64,64,64#0,2,3,1,4,5#1,1,1,1,1,1");
        }
        EXPECT_EQ(A->BaseCell(2, 2), (TPoint{1, 2}));
        EXPECT_EQ(CellsAndMerges(B), CellsAndMerges(A));
        Free(A);
        Free(B);
    }
    for (int Seed = 0; Seed < 150; ++Seed) {
        std::mt19937 Random(Seed);
        const Integer N = 4 + Seed % 8, Fixed = Seed % 2;
        TTestColumnGrid* A = Make(false, N);
        TTestColumnGrid* B = Make(true, N);
        // Merges over two or three columns in some rows, of one or two rows.
        std::vector<std::array<Integer, 4>> Merges;
        for (Integer r = 1; r + 1 < 6; r += 2) {
            const Integer SpanX = 1 + Integer(Random() % 2), SpanY = Integer(Random() % 2);
            const Integer C = Fixed + Integer(Random() % std::max<Integer>(1, N - Fixed - SpanX));
            if (C + SpanX < N) Merges.push_back({C, r, SpanX + 1, SpanY + 1});
        }
        // The order mostly keeps runs of columns together, so that some
        // merges stay and others are torn.
        std::vector<Integer> Order(static_cast<size_t>(N));
        std::iota(Order.begin(), Order.end(), 0);
        const Integer Cut = Fixed + Integer(Random() % (N - Fixed));
        std::rotate(Order.begin() + Fixed, Order.begin() + Cut, Order.end());
        if (Random() % 2) std::swap(Order[size_t(Fixed + Random() % (N - Fixed))], Order[size_t(N - 1)]);
        String State = IntToStr(N) + u"#", Positions, Widths, Shown;
        for (Integer c = 0; c < N; ++c) {
            const String Sep = c ? u"," : u"";
            Widths += Sep + u"50";
            Positions += Sep + IntToStr(Order[size_t(c)]);
            Shown += Sep + u"1";
        }
        State += Widths + u"#" + Positions + u"#" + Shown;
        for (TTestColumnGrid* G : {A, B}) {
            G->SetFixedCols(Fixed);
            for (const auto& Area : Merges)
                G->MergeCells(Area[0], Area[1], Area[2], Area[3]);
            G->StringToColumnStates(State);
        }
        ASSERT_EQ(CellsAndMerges(B), CellsAndMerges(A)) << "seed " << Seed << ", state " << Utf8(State);
        for (TTestColumnGrid* G : {A, B})
            G->ResetColumnOrder();
        ASSERT_EQ(CellsAndMerges(B), CellsAndMerges(A)) << "seed " << Seed << " reset";
        Free(A);
        Free(B);
    }
    // Grouped grids, whose saved orders also go in one step where nothing
    // watches single moves: the group rows stay merged, the captions and
    // the grouped column's place stay, and ungrouping gives the same grid.
    for (int Seed = 0; Seed < 60; ++Seed) {
        std::mt19937 Random(Seed);
        const Integer N = 5 + Seed % 6;
        TTestColumnGrid* A = Make(false, N);
        TTestColumnGrid* B = Make(true, N);
        const Integer Grouped = 1 + Integer(Random() % (N - 2));
        const String State = RandomState(N - 1, 1, Random);
        for (TTestColumnGrid* G : {A, B}) {
            G->SetFixedCols(1);
            G->Grouping()->SetMergeHeader(Seed % 2 == 0);
            G->Group(Grouped);
            G->StringToColumnStates(State);
        }
        const std::string Where = "grouped seed " + std::to_string(Seed) + ", state " + Utf8(State);
        ASSERT_EQ(A->GroupColumn(), Grouped) << Where;
        ASSERT_EQ(B->GroupColumn(), Grouped) << Where;
        ASSERT_EQ(CellsAndMerges(B), CellsAndMerges(A)) << Where;
        for (TTestColumnGrid* G : {A, B})
            G->ResetColumnOrder();
        ASSERT_EQ(CellsAndMerges(B), CellsAndMerges(A)) << Where << " reset";
        for (TTestColumnGrid* G : {A, B})
            G->UnGroup();
        ASSERT_EQ(CellsAndMerges(B), CellsAndMerges(A)) << Where << " ungrouped";
        Free(A);
        Free(B);
    }
}

// A state string of many columns in reversed order loads on a grouped grid
// in a child whose processor-time limit only catches a load that does not
// end (moved one column at a time, it did not).
TEST_F(ColumnGridTest, AReversedOrderOfManyColumnsLoadsWhileGrouped) {
    constexpr Integer N = 20000;
    // Column 0 stays first: it holds the group rows' nodes.
    const String Text = ReversedState(N, 1);
    Grid->SetColCount(N + 1);
    Grid->SetRowCount(4);
    for (Integer c = 1; c < 4; ++c)
        Grid->SetCells(c, 0, IntToStr(c));
    for (Integer r = 1; r < 4; ++r)
        Grid->SetCells(N, r, u"G" + IntToStr(r % 2));
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->Group(N);
            Grid->StringToColumnStates(Text);
            if (Grid->ColCount() != N || Grid->GroupColumn() != N) return 1;
            for (Integer c = 1; c < 4; ++c)
                if (Grid->Cells(N - c, 0) != IntToStr(c)) return 2;
            return Grid->ColumnStatesToString() == Text ? 0 : 3;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}
