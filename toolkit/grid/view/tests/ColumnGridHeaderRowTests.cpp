// The header row of a column grid kept in step with its items on every
// route that changes what row 0 shows: the items' edits, headers set, merges
// laid by the grid or built through the cells' records, records replaced or
// cleared, row-0 cells written, columns hidden and shown, and a whole grid
// assigned.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"

#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

// Cell (ACol, 0) and the W - 1 cells after it made one merge, H rows high,
// through the cells' records alone (no merge tag, as a program or a stream
// builds them). Without Whole the first cell's record tells nothing of the
// merge: only the covered cells name it.
void BuildMergeThroughRecords(TTestColumnGrid* G, Integer ACol, Integer W, Integer H, bool Whole) {
    W = std::min(W, G->AllColCount() - ACol);
    H = std::min(H, G->RowCount());
    if (W < 1 || H < 1 || ACol < 0) return;
    for (Integer c = ACol; c < ACol + W; ++c)
        for (Integer r = 0; r < H; ++r) {
            TCellProperties* P = G->CellProperties(c, r);
            const bool Base = c == ACol && r == 0;
            if (Base && !Whole) continue;
            P->SetIsBaseCell(Base);
            P->SetCellSpanX(Base ? W - 1 : c - ACol);
            P->SetCellSpanY(Base ? H - 1 : r);
        }
}

// A record built apart, saying the cell is covered by the one before it,
// given to cell (ACol, 0).
void PutCoveredRecord(TTestColumnGrid* G, Integer ACol) {
    if (ACol < 1 || ACol >= G->AllColCount()) return;
    auto* P = Create<TCellProperties>(G, ACol, 0);
    P->SetIsBaseCell(false);
    P->SetCellSpanX(1);
    P->SetCellSpanY(0);
    G->SetCellProperties(ACol, 0, P);
}

// A grid to assign from: Columns columns, row 0 texts (some empty), a header
// list and, by the seed, a merge over row 0.
void FillSource(TTestColumnGrid* S, std::mt19937& Random) {
    const Integer Columns = 2 + Integer(Random() % 5);
    S->SetRowCount(3);
    S->SetColCount(Columns);
    for (Integer c = 0; c < Columns; ++c) {
        S->SetCells(c, 0, Random() % 3 ? u"s" + IntToStr(Integer(Random() % 50)) : String());
        S->SetCells(c, 1, u"b" + IntToStr(c));
    }
    if (Random() % 2)
        S->MergeCells(Integer(Random() % unsigned(Columns - 1)), 0, 2, 1 + Integer(Random() % 2));
}

// Whether any cell of row 0 has a record (which may merge it with another).
bool RowZeroHasRecords(TTestColumnGrid* G) {
    for (Integer c = 0; c < G->AllColCount(); ++c)
        if (G->HasCellProperties(c, 0)) return true;
    return false;
}

// What the grid's rules make of the headers after an item route, which ends
// in a synchronisation: every item's line of the header list is its header;
// while no cell of row 0 has a record (so each column shows its own cell),
// an item without a header stands over a row-0 cell that shows nothing (it
// would have taken the text). Empty when they hold.
std::string HeaderRowDisagreement(TTestColumnGrid* G) {
    if (G->FixedRows() <= 0) return {};
    TGridColumnCollection* Items = G->Columns();
    if (G->ColumnHeaders()->Count() != Items->Count())
        return "list of " + std::to_string(G->ColumnHeaders()->Count()) + " lines for " +
               std::to_string(Items->Count()) + " items";
    const bool OwnCells = !RowZeroHasRecords(G);
    for (Integer i = 0; i < Items->Count(); ++i) {
        const String Header = Items->Items(i)->Header();
        if (G->ColumnHeaders()->Strings(i) != Header)
            return "line " + std::to_string(i) + " is not the header";
        if (OwnCells && Header.empty() && !G->Cells(i, 0).empty())
            return "item " + std::to_string(i) + " without a header over row 0 showing [" +
                   Utf8(G->Cells(i, 0)) + "]";
    }
    return {};
}

} // namespace

// Seeded chains of item and row-0 edits on twin grids: one brings its headers
// in step at the cost of what changed, the other synchronises every item
// each time. After every step both show the same items' headers, header
// list and row 0; after every item route (which ends in a synchronisation)
// the header row also agrees with the items as the grid's rules say, and
// (while no merge can make a column show another's cell) a header just set
// shows in row 0. Routes: items added, inserted, deleted and
// moved, headers set, a grid assigned, merges built through the cells'
// records (whole, or named by the covered cells alone; over row 0 and the row
// below), a covered cell's record put in, records cleared, merges laid and
// split, columns hidden and shown, row-0 cells written, rows inserted,
// removed and moved (row 0 among them) and the row count changed, which lay
// the merges reaching below row 0 again. Odd seeds show row 0
// through a display handler that gives the empty cells a text of their own.
// HEADER_ROW_SEEDS runs more seeds, from HEADER_ROW_FIRST_SEED on.
TEST_F(ColumnGridTest, HeaderRowFollowsItsItemsOnEveryRouteThatChangesRowZero) {
    const char* More = std::getenv("HEADER_ROW_SEEDS");
    const char* From = std::getenv("HEADER_ROW_FIRST_SEED");
    const unsigned Seeds = More ? unsigned(std::strtoul(More, nullptr, 10)) : 60;
    const unsigned FirstSeed = From ? unsigned(std::strtoul(From, nullptr, 10)) : 0;
    for (unsigned Seed = FirstSeed; Seed < FirstSeed + Seeds; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) { return Lo + Integer(Random() % unsigned(Hi - Lo + 1)); };
        auto Text = [&]() -> String { return Random() % 4 ? u"t" + IntToStr(Pick(0, 99)) : String(); };
        TTestColumnGrid* Twins[2] = {Create<TTestColumnGrid>(Form), Create<TWholeWidthsGrid>(Form)};
        for (TTestColumnGrid* G : Twins) {
            G->SetParent(Form);
            G->SetRowCount(3);
            G->SetColCount(4);
            if (Seed % 2)
                G->OnGetDisplText = [](TObject*, Integer ACol, Integer ARow, String& Value) {
                    if (ARow == 0 && Value.empty()) Value = u"d" + IntToStr(ACol);
                };
        }
        std::string Steps;
        for (Integer Step = 0; Step < 60; ++Step) {
            const unsigned Kind = Random() % 22;
            const Integer Count = Twins[0]->Columns()->Count(), All = Twins[0]->AllColCount();
            const Integer C = Pick(0, Count - 1), D = Pick(0, Count - 1), Col = Pick(0, All - 1);
            const Integer Span = Pick(1, 3), Rows = Pick(1, 2);
            const Integer RowCount = Twins[0]->RowCount();
            const Integer Row = Pick(0, RowCount - 1), OtherRow = Pick(0, RowCount - 1), NewRows = Pick(2, 4);
            const String T = Text();
            const unsigned SourceSeed = unsigned(Random());
            Steps += " " + std::to_string(Kind);
            bool ItemRoute = false;
            std::string Refused[2];
            for (Integer Twin = 0; Twin < 2; ++Twin) {
                TTestColumnGrid* G = Twins[Twin];
                TGridColumnCollection* Items = G->Columns();
                try {
                    switch (Kind) {
                    case 0:
                    case 1:
                        Items->Add();
                        ItemRoute = true;
                        break;
                    case 2:
                        Items->Insert(C);
                        ItemRoute = true;
                        break;
                    case 3:
                        if (Count <= 3) break;
                        Items->Delete(C);
                        ItemRoute = true;
                        break;
                    case 4:
                        Items->Items(C)->SetIndex(D);
                        ItemRoute = C != D;
                        break;
                    case 5:
                    case 6:
                    case 7:
                        Items->Items(C)->SetHeader(T);
                        ItemRoute = true;
                        break;
                    case 8: {
                        TTestColumnGrid* Source = Create<TTestColumnGrid>(Form);
                        std::mt19937 SourceRandom(SourceSeed);
                        FillSource(Source, SourceRandom);
                        G->Assign(Source);
                        Free(Source);
                        break;
                    }
                    case 9:
                    case 10:
                        if (!G->IsHiddenColumn(Col))
                            BuildMergeThroughRecords(G, Col, Span + 1, Rows, Kind == 9);
                        break;
                    case 11:
                        PutCoveredRecord(G, Col);
                        break;
                    case 12:
                        G->ClearCellProps(Col, 0);
                        break;
                    case 13:
                        if (!G->IsHiddenColumn(Col)) G->MergeCells(Col, 0, Span + 1, Rows);
                        break;
                    case 14:
                        G->SplitCells(Col, 0);
                        break;
                    case 15:
                        if (G->ColCount() > 3 && Col > 0) G->HideColumn(Col);
                        break;
                    case 16:
                        if (G->NumHiddenColumns() > 0) G->UnHideColumns(0, All - 1);
                        break;
                    case 18:
                        G->InsertRows(Row, 1);
                        break;
                    case 19:
                        if (RowCount > 2) G->RemoveRows(Row, 1);
                        break;
                    case 20:
                        G->MoveRow(Row, OtherRow);
                        break;
                    case 21:
                        G->SetRowCount(NewRows);
                        break;
                    default:
                        G->SetCells(Col, 0, T);
                        break;
                    }
                } catch (const Exception& E) {
                    Refused[Twin] = Utf8(E.Message());
                }
            }
            ASSERT_EQ(Refused[0], Refused[1]) << "seed " << Seed << " steps" << Steps;
            ASSERT_EQ(HeaderView(Twins[0]), HeaderView(Twins[1])) << "seed " << Seed << " steps" << Steps;
            if (!ItemRoute) continue;
            ASSERT_EQ(HeaderRowDisagreement(Twins[0]), "") << "seed " << Seed << " steps" << Steps << "\n"
                                                           << HeaderView(Twins[0]);
            if (Kind >= 5 && Kind <= 7 && !T.empty() && !RowZeroHasRecords(Twins[0])) {
                ASSERT_EQ(Utf8(Twins[0]->Columns()->Items(C)->Header()), Utf8(T)) << "seed " << Seed;
                ASSERT_EQ(Utf8(Twins[0]->Cells(C, 0)), Utf8(T)) << "seed " << Seed << " steps" << Steps;
            }
        }
        for (TTestColumnGrid* G : Twins)
            Free(G);
    }
}

// A merge built through the cells' records alone, its first cell's record
// telling nothing of it: a header set on the first column shows in every
// column of the merge, and the items of the covered columns without a
// header of their own take it, as a synchronisation of every item gives.
TEST_F(ColumnGridTest, AHeaderSetOverAMergeBuiltThroughRecordsReachesTheCoveredColumns) {
    Show();
    Grid->SetRowCount(3);
    Grid->SetColCount(5);
    Grid->Columns()->Items(0)->SetHeader(u"A");
    Grid->Columns()->Items(4)->SetHeader(u"E");
    BuildMergeThroughRecords(Grid, 1, 3, 1, false);
    Grid->Columns()->Add();
    Grid->Columns()->Items(1)->SetHeader(u"M");
    for (Integer c = 1; c <= 3; ++c) {
        EXPECT_EQ(Utf8(Grid->Cells(c, 0)), "M") << c;
        EXPECT_EQ(Utf8(Grid->Columns()->Items(c)->Header()), "M") << c;
        EXPECT_EQ(Utf8(Grid->ColumnHeaders()->Strings(c)), "M") << c;
    }
    EXPECT_EQ(Utf8(Grid->Columns()->Items(4)->Header()), "E");
    EXPECT_EQ(Utf8(Grid->Cells(4, 0)), "E");
}

// Every item's header set one by one on a wide grid whose row 0 shows a
// merge over every pair of columns, or holds a record and a text the
// program wrote: in a child whose processor-time limit only a cost growing
// with the square of the columns reaches (every item's header read again
// for every header set). A merge shows the header of its last column; each
// item keeps its own in the header list.
TEST_F(ColumnGridTest, HeadersSetOneByOneOverMergedOrRecordedRowZeroEnd) {
    constexpr Integer Columns = 20000;
    for (const bool Pairs : {true, false}) {
        const TChildRun Run = RunInChild(
            [&] {
                Show();
                Grid->SetRowCount(3);
                Grid->Columns()->BeginUpdate();
                Grid->SetColCount(Columns);
                Grid->Columns()->EndUpdate();
                if (Pairs)
                    for (Integer c = 0; c + 1 < Columns; c += 2)
                        Grid->MergeCells(c, 0, 2, 1);
                else {
                    Grid->CellProperties(2, 0)->SetFontColor(clRed);
                    Grid->SetCells(5, 0, u"x");
                }
                const rlimit Limit{60, 60};
                setrlimit(RLIMIT_CPU, &Limit);
                for (Integer c = 0; c < Columns; ++c)
                    Grid->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
                if (Grid->ColCount() != Columns || Grid->ColumnHeaders()->Count() != Columns) return 1;
                for (Integer c = 0; c < Columns; ++c) {
                    const String Header = u"H" + IntToStr(c);
                    if (Grid->Columns()->Items(c)->Header() != Header) return 2;
                    if (Grid->ColumnHeaders()->Strings(c) != Header) return 3;
                    if (Grid->Cells(c, 0) != (Pairs ? u"H" + IntToStr(c | 1) : Header)) return 4;
                }
                return 0;
            },
            600);
        EXPECT_EQ(Run.ExitCode, 0) << (Pairs ? "merged pairs" : "record");
    }
}

// The last item deleted, and the last item moved one place, over and over on
// a wide grid whose row 0 has a cell showing another's text (a merge laid by
// the grid, over row 0 alone or reaching the row below, or built through the
// cells' records alone, or one cell's record naming the cell before it): in a
// child whose processor-time limit only a cost growing with the columns per
// step reaches (every item's header read again, or every merge of the row
// laid again, for every item deleted or moved). Each column keeps its item's
// header in the header list; row 0 shows the lines, the merge showing its
// last column's.
TEST_F(ColumnGridTest, ItemsDeletedOrMovedAtTheEndOfAWideGridWithCoveredRowZeroCellsLoads) {
    constexpr Integer Columns = 20000, Steps = 1000, Moves = 5000;
    enum TCovering { LaidMerge, TallMerge, MergeThroughRecords, CoveredRecord };
    for (const TCovering Covering : {LaidMerge, TallMerge, MergeThroughRecords, CoveredRecord}) {
        const TChildRun Run = RunInChild(
            [&] {
                Show();
                Grid->SetRowCount(3);
                Grid->Columns()->BeginUpdate();
                Grid->SetColCount(Columns);
                Grid->Columns()->EndUpdate();
                for (Integer c = 0; c < Columns; ++c)
                    Grid->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
                switch (Covering) {
                case LaidMerge:
                    Grid->MergeCells(1, 0, 2, 1);
                    break;
                case TallMerge:
                    Grid->MergeCells(1, 0, 2, 2);
                    break;
                case MergeThroughRecords:
                    BuildMergeThroughRecords(Grid, 1, 2, 1, false);
                    break;
                case CoveredRecord:
                    PutCoveredRecord(Grid, 2);
                    break;
                }
                const rlimit Limit{60, 60};
                setrlimit(RLIMIT_CPU, &Limit);
                TGridColumnCollection* Items = Grid->Columns();
                for (Integer i = 0; i < Steps; ++i)
                    Items->Delete(Items->Count() - 1);
                // The last item moved before its neighbour, and back.
                for (Integer i = 0; i < Moves; ++i)
                    Items->Items(Items->Count() - 1)->SetIndex(Items->Count() - 2);
                const Integer N = Columns - Steps;
                if (Items->Count() != N || Grid->ColCount() != N || Grid->ColumnHeaders()->Count() != N)
                    return 1;
                for (Integer c = 0; c < N; ++c) {
                    const String Header = u"H" + IntToStr(c);
                    if (Items->Items(c)->Header() != Header || Grid->ColumnHeaders()->Strings(c) != Header)
                        return 2;
                    if (Grid->Cells(c, 0) != (c == 1 || c == 2 ? u"H2" : Header)) return 3;
                }
                return 0;
            },
            600);
        EXPECT_EQ(Run.ExitCode, 0) << "covering " << Covering;
    }
}

namespace {

// Columns without a value in row 1 take a name of their own: value "v<n>" in
// row 1 and header "h<n>" on their item.
void NameNewColumns(TTestColumnGrid* G, Integer& Next) {
    for (Integer c = 0; c < G->AllColCount(); ++c)
        if (G->AllCells(c, 1).empty()) {
            const Integer n = Next++;
            G->SetAllCells(c, 1, u"v" + IntToStr(n));
            if (c < G->Columns()->Count()) G->Columns()->Items(c)->SetHeader(u"h" + IntToStr(n));
        }
}

// Where an item, its header line or row 0 has left its column: empty when
// every column's item, line and row-0 text name the column's own value.
std::string ColumnsOutOfStep(TTestColumnGrid* G) {
    std::string Out;
    if (G->Columns()->Count() != G->AllColCount())
        return "items " + std::to_string(G->Columns()->Count()) + " for " + std::to_string(G->AllColCount()) +
               " columns";
    for (Integer c = 0; c < G->AllColCount(); ++c) {
        const String Header = u"h" + G->AllCells(c, 1).substr(1);
        if (G->Columns()->Items(c)->Header() != Header) Out += "item " + std::to_string(c) + "; ";
        if (G->AllCells(c, 0) != Header) Out += "row 0 of " + std::to_string(c) + "; ";
        if (c >= G->ColumnHeaders()->Count() || G->ColumnHeaders()->Strings(c) != Header)
            Out += "line " + std::to_string(c) + "; ";
    }
    return Out;
}

} // namespace

// Seeded chains of the grid's own column routes (moves, swaps, columns put
// in, taken out, hidden, shown and counted anew, a state string and a column
// stream read back) mixed with item moves and inserts: after every step each
// column's item, its line of ColumnHeaders and row 0 still name the column's
// own value, also once the lines are shown again (the filter-edit row
// switched off) or a program rewrites one line (which hands every line to
// the items). COLUMN_ROUTE_SEEDS runs more seeds.
TEST_F(ColumnGridTest, ItemsHeaderLinesAndRowZeroStayWithTheirColumnsOnEveryGridRoute) {
    const char* More = std::getenv("COLUMN_ROUTE_SEEDS");
    const unsigned Seeds = More ? unsigned(std::strtoul(More, nullptr, 10)) : 40;
    for (unsigned Seed = 0; Seed < Seeds; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) { return Lo + Integer(Random() % unsigned(Hi - Lo + 1)); };
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetRowCount(3);
        G->SetColCount(5);
        Integer Next = 0;
        NameNewColumns(G, Next);
        std::string Steps;
        for (Integer Step = 0; Step < 40; ++Step) {
            const Integer Cols = G->ColCount(), Fixed = G->FixedCols();
            const Integer A = Pick(Fixed, Cols - 1), B = Pick(Fixed, Cols - 1);
            const unsigned Kind = Random() % 13;
            Steps += " " + std::to_string(Kind) + ":" + std::to_string(A) + "," + std::to_string(B);
            switch (Kind) {
            case 0:
                G->MoveColumn(A, B);
                break;
            case 1:
                G->SwapColumns(A, B);
                break;
            case 2:
                G->InsertCols(G->RealColIndex(A), 1);
                break;
            case 3:
                if (Cols > 3) G->RemoveCols(G->RealColIndex(A), 1);
                break;
            case 4:
                if (Cols > 3) G->HideColumn(G->RealColIndex(A));
                break;
            case 5:
                G->UnHideColumnsAll();
                break;
            case 6:
                G->SetColCount(Cols > 3 && Random() % 2 ? Cols - 1 : Cols + 1);
                break;
            case 7:
                if (G->NumHiddenColumns() == 0) G->Columns()->Items(A)->SetIndex(B);
                break;
            case 8:
                if (G->NumHiddenColumns() == 0) G->Columns()->Insert(A);
                break;
            case 9: {
                TMemoryStream S;
                G->SaveColumnsToStream(S);
                S.SetPosition(0);
                G->LoadColumnsFromStream(S);
                break;
            }
            case 10:
                G->StringToColumnStates(G->ColumnStatesToString());
                break;
            case 11:
                G->FilterEdit()->SetEnabled(true);
                G->FilterEdit()->SetEnabled(false);
                break;
            default:
                G->ColumnHeaders()->Put(A, G->ColumnHeaders()->Strings(A));
                break;
            }
            NameNewColumns(G, Next);
            ASSERT_EQ(ColumnsOutOfStep(G), "") << "seed " << Seed << " steps" << Steps << "\n"
                                               << HeaderView(G);
        }
        Free(G);
    }
}
