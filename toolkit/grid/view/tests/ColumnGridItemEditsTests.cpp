// Column items edited by a program one at a time or in batches: an item that
// leaves takes its own column along, whichever way it leaves, one moved
// among the others takes it to its new place, and one inserted brings a
// new column at its place; headers follow
// the items at the cost of what changed, showing what a synchronisation of
// every item shows.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// The columns are known by the number each started with: its cells hold
// "<id>.<row>" below the header "H<id>", its width is 20 + id.
constexpr Integer StartColumns = 6;
constexpr Integer Rows = 4;

void FillNumberedColumns(TTestColumnGrid* G) {
    G->SetRowCount(Rows);
    G->SetColCount(StartColumns);
    for (Integer c = 0; c < StartColumns; ++c) {
        G->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
        G->Columns()->Items(c)->SetWidth(20 + c);
        for (Integer r = 1; r < Rows; ++r)
            G->SetCells(c, r, IntToStr(c) + u"." + IntToStr(r));
    }
}

// Checks the grid's columns, items, cells and widths against the model.
void ExpectNumberedColumns(TTestColumnGrid* G, const std::vector<Integer>& Ids, const std::string& Where) {
    ASSERT_EQ(G->ColCount(), Integer(Ids.size())) << Where;
    ASSERT_EQ(G->Columns()->Count(), Integer(Ids.size())) << Where;
    for (Integer c = 0; c < Integer(Ids.size()); ++c) {
        const String Id = IntToStr(Ids[size_t(c)]);
        EXPECT_EQ(Utf8(G->Columns()->Items(c)->Header()), Utf8(u"H" + Id)) << Where << " item " << c;
        EXPECT_EQ(Utf8(G->Cells(c, 0)), Utf8(u"H" + Id)) << Where << " header cell " << c;
        EXPECT_EQ(G->AllColWidths(c), 20 + Ids[size_t(c)]) << Where << " width " << c;
        for (Integer r = 1; r < Rows; ++r)
            EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(Id + u"." + IntToStr(r)))
                << Where << " cell " << c << "," << r;
    }
}

using TItemList = std::vector<TGridColumnItem*>;

// The items at the (ascending) indexes.
TItemList ItemsAtIndexes(TTestColumnGrid* G, const std::vector<Integer>& At) {
    TItemList Items;
    for (Integer I : At)
        Items.push_back(G->Columns()->Items(I));
    return Items;
}

void InOneItemsUpdate(TTestColumnGrid* G, const std::function<void()>& Edit) {
    G->Columns()->BeginUpdate();
    Edit();
    G->Columns()->EndUpdate();
}

} // namespace

TEST_F(ColumnGridTest, AnItemLeavingTakesItsOwnColumnWhicheverWayItLeaves) {
    using TRoute = std::function<void(TTestColumnGrid*, const std::vector<Integer>&)>;
    const std::vector<std::pair<const char*, TRoute>> Routes = {
        {"Delete, last first",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             for (size_t k = At.size(); k-- > 0;)
                 G->Columns()->Delete(At[k]);
         }},
        {"Delete, first first",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             for (size_t k = 0; k < At.size(); ++k)
                 G->Columns()->Delete(At[k] - Integer(k));
         }},
        {"DeleteItems",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) { G->Columns()->DeleteItems(At); }},
        {"Free",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             for (TGridColumnItem* Item : ItemsAtIndexes(G, At))
                 Free(Item);
         }},
        {"given to no collection",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             for (TGridColumnItem* Item : ItemsAtIndexes(G, At)) {
                 Item->SetCollection(nullptr);
                 Free(Item);
             }
         }},
        {"Delete inside an update",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             InOneItemsUpdate(G, [&] {
                 for (TGridColumnItem* Item : ItemsAtIndexes(G, At))
                     G->Columns()->Delete(Item->Index());
             });
         }},
        {"DeleteItems inside an update",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             InOneItemsUpdate(G, [&] { G->Columns()->DeleteItems(At); });
         }},
        {"Free inside two nested updates",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             InOneItemsUpdate(G, [&] {
                 InOneItemsUpdate(G, [&] {
                     for (TGridColumnItem* Item : ItemsAtIndexes(G, At))
                         Free(Item);
                 });
             });
         }},
        {"an item moved, then Delete, inside an update",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             // The moved item stands for its own column still; only the
             // removals are checked.
             InOneItemsUpdate(G, [&] {
                 const TItemList Gone = ItemsAtIndexes(G, At);
                 G->Columns()->Items(0)->SetIndex(G->Columns()->Count() - 1);
                 G->Columns()->Items(G->Columns()->Count() - 1)->SetIndex(0);
                 for (TGridColumnItem* Item : Gone)
                     G->Columns()->Delete(Item->Index());
             });
         }},
    };
    const std::vector<std::vector<Integer>> Positions = {{0},    {1},       {3},    {5},
                                                         {1, 2}, {1, 3, 4}, {0, 5}, {2, 3, 4, 5}};
    for (const auto& [Name, Route] : Routes)
        for (const std::vector<Integer>& At : Positions) {
            std::string Where = std::string(Name) + " at";
            for (Integer I : At)
                Where += " " + std::to_string(I);
            Free(Grid);
            Grid = Create<TTestColumnGrid>(Form);
            Grid->SetParent(Form);
            FillNumberedColumns(Grid);
            std::vector<Integer> Ids;
            for (Integer c = 0; c < StartColumns; ++c)
                if (std::find(At.begin(), At.end(), c) == At.end()) Ids.push_back(c);
            Route(Grid, At);
            ExpectNumberedColumns(Grid, Ids, Where);
            if (HasFailure()) return;
        }
    // Clear keeps one column, as deleting every item one by one does, and
    // the same one: its cells are those the deletions leave.
    std::vector<std::string> Kept;
    for (bool Batch : {false, true}) {
        Free(Grid);
        Grid = Create<TTestColumnGrid>(Form);
        Grid->SetParent(Form);
        FillNumberedColumns(Grid);
        if (Batch)
            Grid->Columns()->Clear();
        else
            while (Grid->Columns()->Count() > 0)
                Grid->Columns()->Delete(Grid->Columns()->Count() - 1);
        EXPECT_EQ(Grid->ColCount(), 1) << (Batch ? "Clear" : "one by one");
        EXPECT_EQ(Grid->Columns()->Count(), 0) << (Batch ? "Clear" : "one by one");
        std::string Cells;
        for (Integer r = 1; r < Rows; ++r)
            Cells += " " + Utf8(Grid->Cells(0, r));
        Kept.push_back(Cells);
    }
    EXPECT_EQ(Kept[1], Kept[0]) << "the cells Clear leaves";
}

// Headers and stored widths follow the items and columns at the cost of
// what changed: a grid that synchronises only new items and single headers,
// and reads only the widths that changed, shows at every step what its twin
// shows, which synchronises every item and reads every width every time.
// Every other seed both show row 0 through a display handler that gives
// the cells without a text one of their own, told by their column. Seeded chains
// of item adds (alone and in batches) and header and width settings, mixed
// with every other route that changes headers, row 0 or the items: row-0
// cells written past and inside the columns, the header list edited, item
// headers stored or assigned, items moved, inserted and deleted (alone and
// together in one update, at the end and among the others), column count,
// insertion, removal, moves, hiding, merges over row 0 (over one row and
// two) and records of row 0 edited through the cells' properties. The seeds from
// 40 on run on grids without a fixed row, whose headers are the items' and
// the header list's alone.
TEST_F(ColumnGridTest, HeadersAndWidthsFollowingWhatChangedShowWhatAWholeSynchronisationShows) {
    for (unsigned Seed = 0; Seed < 80; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) { return Lo + Integer(Random() % unsigned(Hi - Lo + 1)); };
        auto Text = [&]() -> String {
            switch (Random() % 5) {
            case 0:
                return String();
            case 1:
                return u"a\\nb" + IntToStr(Pick(0, 9));
            default:
                return u"t" + IntToStr(Pick(0, 99));
            }
        };
        TTestColumnGrid* Twins[2] = {Create<TTestColumnGrid>(Form), Create<TWholeWidthsGrid>(Form)};
        for (TTestColumnGrid* G : Twins) {
            G->SetParent(Form);
            G->SetRowCount(3);
            G->SetColCount(3);
            if (Seed >= 40) G->SetFixedRows(0);
        }
        if (Seed % 2)
            for (TTestColumnGrid* G : Twins)
                G->OnGetDisplText = [](TObject*, Integer ACol, Integer ARow, String& Value) {
                    if (ARow == 0 && Value.empty()) Value = u"d" + IntToStr(ACol);
                };
        std::string Steps;
        for (Integer Step = 0; Step < 80; ++Step) {
            const unsigned Kind = Random() % 29;
            // The same random choices for both twins.
            const Integer Count = Twins[0]->Columns()->Count();
            const Integer All = Twins[0]->AllColCount();
            const Integer C = Pick(0, Count - 1), D = Pick(0, Count - 1), Col = Pick(0, All - 1);
            const Integer ShownFrom = Pick(1, Twins[0]->ColCount() - 1),
                          ShownTo = Pick(1, Twins[0]->ColCount() - 1);
            const String T = Text();
            const Integer W = Pick(-5, 90), More = Pick(1, 4);
            Steps += " " + std::to_string(Kind);
            std::string Refused[2];
            for (Integer Twin = 0; Twin < 2; ++Twin) {
                TTestColumnGrid* G = Twins[Twin];
                TGridColumnCollection* Items = G->Columns();
                try {
                    switch (Kind) {
                    case 0:
                    case 1:
                    case 2:
                    case 3:
                        Items->Add();
                        break;
                    case 4:
                    case 5:
                        Items->Items(C)->SetHeader(T);
                        break;
                    case 6:
                    case 7:
                        Items->Items(C)->SetWidth(W);
                        Items->Items(D)->SetWidth(W + More);
                        break;
                    case 8:
                        Items->BeginUpdate();
                        for (Integer k = 0; k < More; ++k)
                            Items->Add()->SetHeader(k % 2 ? T : String());
                        Items->EndUpdate();
                        break;
                    case 9:
                        G->SetCells(Col, 0, T);
                        break;
                    case 10:
                        G->SetCells(All + More - 1, 0, T);
                        break; // past the columns, shown once they come
                    case 11:
                        if (G->ColumnHeaders()->Count() > 0)
                            G->ColumnHeaders()->Put(std::min(C, G->ColumnHeaders()->Count() - 1), T);
                        break;
                    case 12:
                        Items->Items(C)->StoreHeader(T);
                        break;
                    case 13:
                        Items->Items(C)->Assign(Items->Items(D));
                        break;
                    case 14:
                        Items->Items(C)->SetIndex(D);
                        break;
                    case 15:
                        if (Count > 3) Items->Delete(C);
                        break;
                    case 16:
                        G->SetColCount(std::max(2, G->ColCount() + (More % 2 ? More : -More)));
                        break;
                    case 17:
                        G->InsertCols(Col, 1);
                        break;
                    case 18:
                        if (G->ColCount() > 3) G->RemoveCols(Col, 1);
                        break;
                    case 19:
                        G->MoveColumn(ShownFrom, ShownTo);
                        break;
                    case 20:
                        if (G->ColCount() > 3 && Col > 0) G->HideColumn(Col);
                        break;
                    case 21:
                        if (G->NumHiddenColumns() > 0) G->UnHideColumns(0, All - 1);
                        break;
                    case 22:
                        if (Col + 1 < All && G->IsHiddenColumn(Col) == false &&
                            G->IsHiddenColumn(Col + 1) == false)
                            G->MergeCells(Col, 0, 2, 1);
                        break;
                    case 23:
                        // A width stored apart from the grid's, then
                        // another column's set.
                        Items->Items(D)->SetWidth(W + 1);
                        Items->Items(C)->StoreWidth(W);
                        Items->Items(D)->SetWidth(W + More);
                        break;
                    case 24:
                        G->SplitCells(Col, 0);
                        break;
                    case 25:
                        Items->Insert(C)->SetHeader(T);
                        break;
                    case 27:
                        // A record of row 0 given another style through
                        // the cell's properties.
                        G->CellProperties(Col, 0)->SetFontColor(clRed);
                        break;
                    case 28:
                        // A merge over row 0 and the row below, of up to
                        // four columns.
                        G->MergeCells(Col, 0, More, 2);
                        break;
                    default:
                        // Edits at the end and among the others in one update.
                        Items->BeginUpdate();
                        if (Count > 3) Items->Delete(Count - 1);
                        Items->Items(C)->SetIndex(std::min(D, Items->Count() - 1));
                        Items->Add()->SetHeader(T);
                        Items->Items(Items->Count() - 1)->SetIndex(std::min(C, Items->Count() - 1));
                        Items->EndUpdate();
                        break;
                    }
                } catch (const Exception& E) {
                    Refused[Twin] = Utf8(E.Message());
                }
            }
            ASSERT_EQ(Refused[0], Refused[1]) << "seed " << Seed << " steps" << Steps;
            ASSERT_EQ(HeaderView(Twins[0]), HeaderView(Twins[1])) << "seed " << Seed << " steps" << Steps;
        }
        for (TTestColumnGrid* G : Twins)
            Free(G);
    }
}

// Adding many items one by one, then setting every item's header and
// width: in a child whose processor-time limit only a cost growing with the
// square of the items reaches (a walk over every column for each item
// added, each header or each width set). The headers, the header list, row
// 0 and the widths are checked at the end.
TEST_F(ColumnGridTest, ManyItemsAddedAndHeadersAndWidthsSetOneByOneEnd) {
    constexpr Integer Columns = 60000;
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Show();
            while (Grid->Columns()->Count() < Columns)
                Grid->Columns()->Add();
            if (Grid->ColCount() != Columns || Grid->ColumnHeaders()->Count() != Columns) return 1;
            for (Integer c = 0; c < Columns; ++c)
                Grid->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
            for (Integer c = 0; c < Columns; ++c)
                Grid->Columns()->Items(c)->SetWidth(20 + c % 40);
            for (Integer c = 0; c < Columns; c += 97) {
                if (Grid->ColumnHeaders()->Strings(c) != u"H" + IntToStr(c)) return 2;
                if (Grid->Cells(c, 0) != u"H" + IntToStr(c)) return 3;
                if (Grid->ColWidths(c) != 20 + c % 40 ||
                    Grid->Columns()->Items(c)->StoredWidth() != 20 + c % 40)
                    return 4;
            }
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// A grid without a fixed row keeps its headers in the items and the header
// list: adding items one by one, each given its header as it comes, then
// every header set again, in a child whose processor-time limit only a
// cost growing with the square of the items reaches (a new header list
// for every header set).
TEST_F(ColumnGridTest, ManyHeadersSetOneByOneOnAGridWithoutAFixedRowEnd) {
    constexpr Integer Columns = 60000;
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Show();
            Grid->SetFixedRows(0);
            Grid->Columns()->Items(0)->SetHeader(u"H0");
            while (Grid->Columns()->Count() < Columns)
                Grid->Columns()->Add()->SetHeader(u"H" + IntToStr(Grid->Columns()->Count() - 1));
            if (Grid->ColCount() != Columns || Grid->ColumnHeaders()->Count() != Columns) return 1;
            for (Integer c = 0; c < Columns; ++c)
                Grid->Columns()->Items(c)->SetHeader(u"G" + IntToStr(c));
            for (Integer c = 0; c < Columns; c += 97)
                if (Grid->ColumnHeaders()->Strings(c) != u"G" + IntToStr(c)) return 2;
            return Grid->ColumnHeaders()->Count() == Columns ? 0 : 3;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// The loops a program runs over the items of a wide grid one item at a
// time, each outside any update: the last item deleted, an item added or
// inserted at the end, the last item moved one place. Each costs what it
// touches, not every column (in a child whose processor-time limit a walk
// over every item or column per step reaches); the headers, cells and
// widths follow the items after all of them.
TEST_F(ColumnGridTest, ItemLoopsAtTheEndOfAWideGridCostWhatTheyTouch) {
    constexpr Integer Columns = 20000, Steps = 1000;
    const TChildRun Run = RunInChild(
        [&] {
            Show();
            Grid->SetRowCount(2);
            Grid->Columns()->BeginUpdate();
            Grid->SetColCount(Columns);
            Grid->Columns()->EndUpdate();
            for (Integer c = 0; c < Columns; ++c) {
                Grid->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
                Grid->SetCells(c, 1, IntToStr(c));
            }
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            TGridColumnCollection* Items = Grid->Columns();
            for (Integer i = 0; i < Steps; ++i)
                Items->Delete(Items->Count() - 1);
            for (Integer i = 0; i < Steps; ++i)
                Items->Add()->SetHeader(u"A" + IntToStr(i));
            for (Integer i = 0; i < Steps; ++i)
                Items->Insert(Items->Count())->SetHeader(u"I" + IntToStr(i));
            // The last item moved before its neighbour, and back.
            for (Integer i = 0; i < Steps; ++i)
                Items->Items(Items->Count() - 1)->SetIndex(Items->Count() - 2);
            const Integer N = Columns + Steps;
            if (Items->Count() != N || Grid->ColCount() != N || Grid->ColumnHeaders()->Count() != N) return 1;
            for (Integer c = 0; c < N; ++c) {
                const String Header = c < Columns - Steps ? u"H" + IntToStr(c)
                                      : c < Columns       ? u"A" + IntToStr(c - (Columns - Steps))
                                                          : u"I" + IntToStr(c - Columns);
                if (Items->Items(c)->Header() != Header || Grid->Cells(c, 0) != Header ||
                    Grid->ColumnHeaders()->Strings(c) != Header)
                    return 2;
                if (Grid->Cells(c, 1) != (c < Columns - Steps ? IntToStr(c) : String())) return 3;
            }
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Header loops on a grid whose program shows row 0 through a display
// handler, with a fixed row and without: items added one by one, each given
// its header as it comes, then every header set again, in a child whose
// processor-time limit only a cost growing with the square of the items
// reaches (every item's header read again for every header set).
TEST_F(ColumnGridTest, HeaderLoopsOnAGridWithADisplayHandlerEnd) {
    constexpr Integer Columns = 20000;
    for (const Integer FixedRows : {1, 0}) {
        const TChildRun Run = RunInChild(
            [&] {
                const rlimit Limit{60, 60};
                setrlimit(RLIMIT_CPU, &Limit);
                Show();
                Grid->SetFixedRows(FixedRows);
                Grid->OnGetDisplText = [](TObject*, Integer ACol, Integer ARow, String& Value) {
                    if (ARow == 0 && Value.empty()) Value = u"d" + IntToStr(ACol);
                };
                Grid->Columns()->Items(0)->SetHeader(u"H0");
                while (Grid->Columns()->Count() < Columns)
                    Grid->Columns()->Add()->SetHeader(u"H" + IntToStr(Grid->Columns()->Count() - 1));
                for (Integer c = 0; c < Columns; ++c)
                    Grid->Columns()->Items(c)->SetHeader(u"G" + IntToStr(c));
                if (Grid->ColCount() != Columns || Grid->ColumnHeaders()->Count() != Columns) return 1;
                for (Integer c = 0; c < Columns; c += 97) {
                    if (Grid->ColumnHeaders()->Strings(c) != u"G" + IntToStr(c)) return 2;
                    if (FixedRows > 0 && Grid->Cells(c, 0) != u"G" + IntToStr(c)) return 3;
                }
                return 0;
            },
            600);
        EXPECT_EQ(Run.ExitCode, 0) << "fixed rows " << FixedRows;
    }
}

// Items added one by one to a grid whose row 0 holds a merge (over row 0
// alone or reaching the row below), or a cell record given through the
// cell's properties, with a fixed row: in a child whose processor-time
// limit only a cost growing with the square of the items reaches (every
// item's header read again for every item added). The merge's cells keep
// showing its text, in row 0 and the header list.
TEST_F(ColumnGridTest, ItemsAddedToAGridWithARecordOrMergeInRowZeroEnd) {
    constexpr Integer Columns = 20000;
    // Rows of the merge; none: a record.
    for (const Integer MergeRows : {1, 2, 0}) {
        const bool Merge = MergeRows > 0;
        const TChildRun Run = RunInChild(
            [&] {
                const rlimit Limit{60, 60};
                setrlimit(RLIMIT_CPU, &Limit);
                Show();
                Grid->SetColCount(4);
                Grid->SetCells(1, 0, u"M");
                if (Merge)
                    Grid->MergeCells(1, 0, 2, MergeRows);
                else
                    Grid->CellProperties(2, 0)->SetFontColor(clRed);
                while (Grid->Columns()->Count() < Columns)
                    Grid->Columns()->Add();
                if (Grid->ColCount() != Columns || Grid->ColumnHeaders()->Count() != Columns) return 1;
                const String Second = Merge ? u"M" : String();
                if (Grid->Cells(2, 0) != Second || Grid->ColumnHeaders()->Strings(2) != Second) return 2;
                if (Grid->ColumnHeaders()->Strings(1) != u"M") return 3;
                return 0;
            },
            600);
        EXPECT_EQ(Run.ExitCode, 0) << (Merge ? "merge over " + std::to_string(MergeRows) + " rows"
                                             : "record");
    }
}

// Seeded chains of items inserted among the others and items moved to
// another index (alone, or several in one BeginUpdate/EndUpdate, with
// deletions among them): an item stands for its own column, so a moved
// item takes its column's header, cells and width along, and an inserted
// one brings an empty column at its place, as a plain model of the columns
// says. A hidden column moves with its item as a shown one does, and stays
// hidden.
TEST_F(ColumnGridTest, AnItemInsertedOrMovedAmongTheOthersBringsOrTakesItsOwnColumn) {
    for (int Seed = 0; Seed < 40; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&Random](Integer Low, Integer High) {
            return Low + Integer(Random() % Cardinal(High - Low + 1));
        };
        Free(Grid);
        Grid = Create<TTestColumnGrid>(Form);
        Grid->SetParent(Form);
        FillNumberedColumns(Grid);
        // The columns by the number each started with; new ones count from 100.
        std::vector<Integer> Ids(StartColumns);
        std::iota(Ids.begin(), Ids.end(), 0);
        const Integer HiddenId = Seed >= 30 ? Pick(1, StartColumns - 2) : -1;
        if (HiddenId >= 0) Grid->HideColumn(HiddenId);
        Integer NextNew = 100;
        std::string Chain;
        for (int Step = 0; Step < 25; ++Step) {
            TGridColumnCollection* Items = Grid->Columns();
            const bool Batch = Pick(0, 2) == 0;
            if (Batch) Items->BeginUpdate();
            for (Integer Op = 0, Ops = Batch ? Pick(1, 4) : 1; Op < Ops; ++Op) {
                const Integer N = Items->Count();
                switch (Pick(0, 2)) {
                case 0: {
                    const Integer At = Pick(0, N);
                    Chain += " Insert(" + std::to_string(At) + ")";
                    Items->Insert(At);
                    Ids.insert(Ids.begin() + At, NextNew++);
                    break;
                }
                case 1: {
                    const Integer From = Pick(0, N - 1), To = Pick(0, N - 1);
                    Chain += " SetIndex(" + std::to_string(From) + "," + std::to_string(To) + ")";
                    Items->Items(From)->SetIndex(To);
                    const Integer Moved = Ids[size_t(From)];
                    Ids.erase(Ids.begin() + From);
                    Ids.insert(Ids.begin() + To, Moved);
                    break;
                }
                default:
                    if (N <= 3) break;
                    const Integer At = Pick(0, N - 1);
                    Chain += " Delete(" + std::to_string(At) + ")";
                    Items->Delete(At);
                    Ids.erase(Ids.begin() + At);
                }
            }
            if (Batch) {
                Items->EndUpdate();
                Chain += " in one update;";
            }
            const std::string Where = "seed " + std::to_string(Seed) + ":" + Chain;
            ASSERT_EQ(Grid->AllColCount(), Items->Count()) << Where;
            ASSERT_EQ(Items->Count(), Integer(Ids.size())) << Where;
            for (Integer c = 0; c < Items->Count(); ++c) {
                const String Header = Items->Items(c)->Header();
                const Integer Id = Ids[size_t(c)];
                ASSERT_EQ(Grid->IsHiddenColumn(c), Id == HiddenId) << Where << " column " << c;
                const String Expected = Id < 100 ? u"H" + IntToStr(Id) : String();
                ASSERT_EQ(Utf8(Header), Utf8(Expected)) << Where << " item " << c;
                ASSERT_EQ(Utf8(Grid->AllCells(c, 0)), Utf8(Header)) << Where << " header cell " << c;
                if (Id < 100) {
                    ASSERT_EQ(Grid->AllColWidths(c), 20 + Id) << Where << " width " << c;
                }
                for (Integer r = 1; r < Rows; ++r)
                    ASSERT_EQ(Utf8(Grid->AllCells(c, r)),
                              Id < 100 ? Utf8(IntToStr(Id) + u"." + IntToStr(r)) : "")
                        << Where << " cell " << c << "," << r;
            }
        }
    }
}

// An item inserted among the others brings its column in where it came in,
// as inserting the column does: after seeded moves, items inserted (alone or
// several in one update) on one grid and columns inserted on its twin put
// back the same initial order, and a saved order reads back as it was shown.
// Right fixed columns stay the last, with their items: what is inserted
// among or after them comes in before them.
TEST_F(ColumnGridTest, AnInsertedItemsColumnCameInWhereTheColumnsInsertPutsIt) {
    TTempFolder Folder;
    const String File = Folder / u"cols.ini";
    auto Headers = [](TTestColumnGrid* G) {
        std::string S;
        for (Integer c = 0; c < G->ColCount(); ++c)
            S += " " + Utf8(G->Cells(c, 0));
        return S;
    };
    for (int Seed = 0; Seed < 60; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&Random](Integer Low, Integer High) {
            return Low + Integer(Random() % Cardinal(High - Low + 1));
        };
        TTestColumnGrid* Grids[2];
        for (TTestColumnGrid*& G : Grids) {
            G = Create<TTestColumnGrid>(Form);
            G->SetParent(Form);
            FillNumberedColumns(G);
        }
        std::string Chain;
        for (Integer Moves = Pick(0, 3); Moves > 0; --Moves) {
            const Integer From = Pick(0, StartColumns - 1), To = Pick(0, StartColumns - 1);
            Chain += " move " + std::to_string(From) + "," + std::to_string(To);
            for (TTestColumnGrid* G : Grids)
                G->ArrangeColumn(From, To);
        }
        // Right fixed columns stay the last ones whatever comes in.
        const Integer FixedRight = Pick(0, 2);
        Chain += " fixed right " + std::to_string(FixedRight);
        for (TTestColumnGrid* G : Grids)
            G->SetFixedRightCols(FixedRight);
        auto LastHeaders = [&](TTestColumnGrid* G) {
            std::vector<String> Last;
            for (Integer c = G->ColCount() - FixedRight; c < G->ColCount(); ++c)
                Last.push_back(G->Cells(c, 0) + u"/" + G->Columns()->Items(c)->Header());
            return Last;
        };
        const std::vector<String> RightBefore = LastHeaders(Grids[0]);
        const bool Batch = Pick(0, 1) == 1;
        if (Batch) Grids[0]->Columns()->BeginUpdate();
        for (Integer k = 0, Inserts = Pick(1, 2); k < Inserts; ++k) {
            const Integer At = Pick(0, Grids[1]->ColCount());
            Chain += " insert " + std::to_string(At);
            Grids[0]->Columns()->Insert(At)->SetHeader(u"N" + IntToStr(k));
            Grids[1]->InsertCols(At, 1);
            // The new item is the one without a header.
            for (Integer c = 0; c < Grids[1]->Columns()->Count(); ++c)
                if (Grids[1]->Columns()->Items(c)->Header().empty())
                    Grids[1]->Columns()->Items(c)->SetHeader(u"N" + IntToStr(k));
        }
        if (Batch) Grids[0]->Columns()->EndUpdate();
        const std::string Where =
            "seed " + std::to_string(Seed) + ":" + Chain + (Batch ? " in one update" : "");
        const std::string Shown = Headers(Grids[1]);
        ASSERT_EQ(Headers(Grids[0]), Shown) << Where;
        for (TTestColumnGrid* G : Grids) {
            EXPECT_EQ(LastHeaders(G), RightBefore) << Where << ", right fixed columns";
            for (Integer c = 0; c < G->ColCount(); ++c)
                EXPECT_EQ(G->Cells(c, 0), G->Columns()->Items(c)->Header()) << Where << ", column " << c;
        }
        // A saved order reads back after other moves.
        Grids[0]->SaveColumnPositions(File, u"Cols");
        Grids[0]->ArrangeColumn(0, Grids[0]->ColCount() - 1);
        Grids[0]->LoadColumnPositions(File, u"Cols");
        EXPECT_EQ(Headers(Grids[0]), Shown) << Where << ", positions read back";
        for (TTestColumnGrid* G : Grids)
            G->ResetColumnOrder();
        EXPECT_EQ(Headers(Grids[0]), Headers(Grids[1])) << Where << ", initial order";
        for (TTestColumnGrid* G : Grids)
            Free(G);
        if (HasFailure()) break;
    }
}

// Items given another index one by one, each a few places on, on a large
// grid: each move costs the columns it passes, as a column move does, not
// all the columns (in a child whose processor-time limit an arrangement of
// every column per move reaches).
TEST_F(ColumnGridTest, ItemsMovedOneByOneCostTheColumnsTheyPass) {
    constexpr Integer Columns = 1500, RowsOfCells = 1500;
    const TChildRun Run = RunInChild(
        [&] {
            Grid->SetColCount(Columns);
            Grid->SetRowCount(RowsOfCells);
            for (Integer r = 0; r < RowsOfCells; ++r)
                for (Integer c = 0; c < Columns; c += 7)
                    Grid->SetCells(c, r, u"x");
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer i = 0; i < 300; ++i)
                Grid->Columns()->Items(5 + i % 50)->SetIndex(7 + i % 50);
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Seeded chains of merges, splits and texts a program lays over row 0, each
// followed by an edit of the items (a setting that updates the collection,
// a header, an item added, inserted, deleted or moved): after every step
// the headers, the header list and row 0 are what a grid synchronising
// every item's header each time shows, and each line of the list is its
// item's header.
TEST_F(ColumnGridTest, ItemEditsAfterMergesOverRowZeroShowWhatAWholeSynchronisationShows) {
    for (unsigned Seed = 0; Seed < 60; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) { return Lo + Integer(Random() % unsigned(Hi - Lo + 1)); };
        TTestColumnGrid* Twins[2] = {Create<TTestColumnGrid>(Form), Create<TWholeWidthsGrid>(Form)};
        for (TTestColumnGrid* G : Twins) {
            G->SetParent(Form);
            G->SetRowCount(3);
            G->SetColCount(10);
            for (Integer c = 0; c < 10; ++c)
                if (c % 3) G->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
        }
        std::string Steps;
        for (Integer Step = 0; Step < 60; ++Step) {
            const Integer Count = Twins[0]->Columns()->Count();
            const unsigned RowZeroKind = Random() % 5, ItemKind = Random() % 7;
            const Integer Col = Pick(0, Twins[0]->AllColCount() - 1), C = Pick(0, Count - 1),
                          D = Pick(0, Count - 1), More = Pick(1, 4), Rows = Pick(1, 2);
            const String T = Random() % 3 ? u"t" + IntToStr(Pick(0, 99)) : String();
            Steps += " " + std::to_string(RowZeroKind) + "/" + std::to_string(ItemKind);
            std::string Refused[2];
            for (TTestColumnGrid* G : Twins) {
                TGridColumnCollection* Items = G->Columns();
                try {
                    switch (RowZeroKind) {
                    case 0:
                    case 1:
                        G->MergeCells(Col, 0, More, Rows);
                        break;
                    case 2:
                        G->SplitCells(Col, 0);
                        break;
                    case 3:
                        G->SetCells(Col, 0, T);
                        break;
                    default:
                        G->CellProperties(Col, 0)->SetFontColor(clRed);
                        break;
                    }
                    switch (ItemKind) {
                    case 0:
                    case 1:
                        Items->Items(C)->SetColor(Step % 2 ? clRed : clBlue);
                        break;
                    case 2:
                        Items->Items(C)->SetHeader(T);
                        break;
                    case 3:
                        Items->Add();
                        break;
                    case 4:
                        Items->Insert(C)->SetHeader(T);
                        break;
                    case 5:
                        if (Count > 4) Items->Delete(C);
                        break;
                    default:
                        Items->Items(C)->SetIndex(D);
                        break;
                    }
                } catch (const Exception& E) {
                    Refused[G == Twins[0] ? 0 : 1] = Utf8(E.Message());
                }
            }
            ASSERT_EQ(Refused[0], Refused[1]) << "seed " << Seed << " steps" << Steps;
            ASSERT_EQ(HeaderView(Twins[0]), HeaderView(Twins[1])) << "seed " << Seed << " steps" << Steps;
            TTestColumnGrid* G = Twins[0];
            ASSERT_EQ(G->ColumnHeaders()->Count(), G->Columns()->Count())
                << "seed " << Seed << " steps" << Steps;
            for (Integer i = 0; i < G->Columns()->Count(); ++i)
                ASSERT_EQ(Utf8(G->ColumnHeaders()->Strings(i)), Utf8(G->Columns()->Items(i)->Header()))
                    << "seed " << Seed << " steps" << Steps << " line " << i;
        }
        for (TTestColumnGrid* G : Twins)
            Free(G);
    }
}

// A merge laid over row 0 near the end of a wide grid and split again, an
// item edited after each: each edit reads again the headers from the
// merge's columns on, not every header (in a child whose processor-time
// limit a synchronisation of every item per edit reaches).
TEST_F(ColumnGridTest, AnItemEditAfterAMergeOverRowZeroCostsTheColumnsFromTheMergeOn) {
    constexpr Integer Columns = 20000, Steps = 3000;
    const TChildRun Run = RunInChild(
        [&] {
            Show();
            Grid->SetRowCount(2);
            Grid->Columns()->BeginUpdate();
            Grid->SetColCount(Columns);
            Grid->Columns()->EndUpdate();
            for (Integer c = 0; c < Columns; ++c)
                Grid->SetCells(c, 0, u"H" + IntToStr(c));
            Grid->SyncColumnHeaders();
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            TGridColumnCollection* Items = Grid->Columns();
            const Integer Merged = Columns - 4;
            for (Integer i = 0; i < Steps; ++i) {
                if (i % 2)
                    Grid->SplitCells(Merged, 0);
                else
                    Grid->MergeCells(Merged, 0, 2, 1);
                Items->Items(Columns - 1)->SetColor(i % 4 < 2 ? clRed : clBlue);
            }
            if (Grid->ColumnHeaders()->Count() != Columns) return 1;
            for (Integer c = 0; c < Columns; ++c)
                if (Items->Items(c)->Header() != u"H" + IntToStr(c) ||
                    Grid->ColumnHeaders()->Strings(c) != u"H" + IntToStr(c))
                    return 2;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}
