// Assigning a column collection to a column grid's Columns copies the
// settings into the items that stand, in place: the columns keep their
// cells, their widths and whether they are hidden; items past the source's
// count go with their columns, items the source has more come with new
// columns at the end. A collection assigned to itself changes nothing.

#include "ColumnGridTestSupport.h"
#include "ColumnSettingsText.h"
#include "rtl/Encoding.h"
#include "rtl/Stream.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr Integer GridRows = 4;

// A grid's columns: how many, and which of them (real indexes) are hidden.
struct TColumnsSide {
    Integer Cols = 0;
    std::vector<Integer> Hidden;
};

enum class TFrom { OtherGrid, Itself, ItemsOfNoGrid };

struct TAssignRoute {
    const char* Name;
    TColumnsSide Target;
    // A move of the target's shown columns (From, To) before the hiding;
    // From -1 for none.
    Integer MoveFrom, MoveTo;
    TFrom From;
    TColumnsSide Source;
    // The target's shown and hidden columns afterwards.
    Integer ColCount, Hidden;
};

// What can be read of one column of a grid and its item.
struct TColumnView {
    std::string Settings;
    Integer StoredWidth = 0, Width = 0, DefIdx = 0, GridWidth = 0;
    bool Hidden = false;
    std::vector<String> Cells;
};

std::vector<TColumnView> ColumnsView(TVarErozidOvur* G) {
    std::vector<TColumnView> View;
    for (Integer i = 0; i < G->Columns()->Count(); ++i) {
        const TGridColumnItem* Item = G->Columns()->Items(i);
        TColumnView C;
        C.Settings = Utf8(SettingsText(Item));
        C.StoredWidth = Item->StoredWidth();
        C.Width = Item->Width();
        C.DefIdx = Item->DefIdx();
        if (i < G->AllColCount()) {
            C.GridWidth = G->AllColWidths(i);
            C.Hidden = G->IsHiddenColumn(i);
            for (Integer r = 0; r < G->RowCount(); ++r)
                C.Cells.push_back(G->Cells(i, r));
        }
        View.push_back(C);
    }
    return View;
}

std::vector<TColumnView> ColumnsView(TGridColumnCollection* Items) {
    std::vector<TColumnView> View;
    for (Integer i = 0; i < Items->Count(); ++i) {
        TColumnView C;
        C.Settings = Utf8(SettingsText(Items->Items(i)));
        C.Width = Items->Items(i)->Width();
        C.DefIdx = Items->Items(i)->DefIdx();
        View.push_back(C);
    }
    return View;
}

// A grid of Side's columns, every item's settings random, its header
// Prefix + the column, its cells Prefix + column.row, its rank random; the
// move, then the hiding.
TTestColumnGrid* MakeAssignGrid(TForm* Form, const TColumnsSide& Side, const char* Prefix,
                                std::mt19937& Random, Integer MoveFrom = -1, Integer MoveTo = -1) {
    auto* G = Create<TTestColumnGrid>(Form);
    G->SetParent(Form);
    G->SetRowCount(GridRows);
    G->SetColCount(Side.Cols);
    const String P = FromUtf8(Prefix);
    for (Integer c = 0; c < Side.Cols; ++c) {
        TGridColumnItem* Item = G->Columns()->Items(c);
        RandomSettings(Item, Random);
        Item->SetHeader(P + IntToStr(c));
        Item->SetDefIdx(Integer(Random() % 20));
        for (Integer r = 1; r < GridRows; ++r)
            G->SetCells(c, r, P + IntToStr(c) + u"." + IntToStr(r));
    }
    if (MoveFrom >= 0) G->MoveColumn(MoveFrom, MoveTo);
    for (Integer Real : Side.Hidden)
        G->HideColumn(Real);
    return G;
}

// After Columns->Assign: every item has the source's settings, rank and
// width (as the stored one), row 0 and the header list show its header; the
// columns that stood keep their cells, grid widths and visibility, those
// that came are shown and empty. A collection assigned to itself changes
// nothing at all.
void ExpectAssigned(TTestColumnGrid* Target, const std::vector<TColumnView>& Before,
                    const std::vector<TColumnView>& From, bool Itself) {
    const std::vector<TColumnView> After = ColumnsView(Target);
    ASSERT_EQ(After.size(), From.size());
    if (Itself) {
        for (size_t i = 0; i < After.size(); ++i) {
            SCOPED_TRACE("column " + std::to_string(i));
            EXPECT_EQ(After[i].Settings, Before[i].Settings);
            EXPECT_EQ(After[i].StoredWidth, Before[i].StoredWidth);
            EXPECT_EQ(After[i].GridWidth, Before[i].GridWidth);
            EXPECT_EQ(After[i].DefIdx, Before[i].DefIdx);
            EXPECT_EQ(After[i].Hidden, Before[i].Hidden);
            EXPECT_EQ(After[i].Cells, Before[i].Cells);
        }
        return;
    }
    ASSERT_EQ(Target->ColumnHeaders()->Count(), Integer(From.size()));
    for (size_t i = 0; i < After.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        const TColumnView& Got = After[i];
        EXPECT_EQ(Got.Settings, From[i].Settings);
        EXPECT_EQ(Got.StoredWidth, From[i].Width);
        EXPECT_EQ(Got.DefIdx, From[i].DefIdx);
        const String Header = Target->Columns()->Items(Integer(i))->Header();
        EXPECT_EQ(Utf8(Target->ColumnHeaders()->Strings(Integer(i))), Utf8(Header));
        ASSERT_EQ(Got.Cells.size(), size_t(GridRows));
        EXPECT_EQ(Utf8(Got.Cells[0]), Utf8(Header));
        if (i < Before.size()) {
            // A column that stays keeps its cells, width and visibility.
            EXPECT_EQ(Got.Hidden, Before[i].Hidden);
            EXPECT_EQ(Got.GridWidth, Before[i].GridWidth);
            for (Integer r = 1; r < GridRows; ++r)
                EXPECT_EQ(Utf8(Got.Cells[size_t(r)]), Utf8(Before[i].Cells[size_t(r)])) << "row " << r;
        } else {
            EXPECT_FALSE(Got.Hidden);
            for (Integer r = 1; r < GridRows; ++r)
                EXPECT_EQ(Utf8(Got.Cells[size_t(r)]), "") << "row " << r;
        }
    }
}

// The update locks a program may hold around an assignment to a grid's
// Columns: the columns follow their items when the outermost lock of the
// collection ends; the grid's own lock holds back painting only.
struct TLock {
    const char* Name;
    int ColumnsLocks;
    bool GridLock;
};

const TLock Locks[] = {
    {"no lock", 0, false},
    {"inside the collection's update", 1, false},
    {"inside nested updates of the collection", 2, false},
    {"inside the grid's update", 0, true},
    {"inside the grid's and the collection's updates", 1, true},
};

void AssignUnderLock(TTestColumnGrid* Target, TGridColumnCollection* Source, const TLock& Lock) {
    if (Lock.GridLock) Target->BeginUpdate();
    for (int i = 0; i < Lock.ColumnsLocks; ++i)
        Target->Columns()->BeginUpdate();
    Target->Columns()->Assign(Source);
    for (int i = 0; i < Lock.ColumnsLocks; ++i)
        Target->Columns()->EndUpdate();
    if (Lock.GridLock) Target->EndUpdate();
}

} // namespace

// Every way a program assigns a column collection to a grid's Columns: each
// column that stays has the source item's settings, rank and width (as the
// stored one) and keeps its cells, its grid width and whether it is hidden;
// row 0 and the header list show the new headers; the counts of shown and
// hidden columns come out of the columns that stay and those that came.
TEST_F(ColumnGridTest, AssigningColumnsCopiesSettingsIntoTheColumnsInPlace) {
    const TAssignRoute Routes[] = {
        {"same count", {5, {}}, -1, -1, TFrom::OtherGrid, {5, {}}, 5, 0},
        {"fewer", {6, {}}, -1, -1, TFrom::OtherGrid, {4, {}}, 4, 0},
        {"more", {3, {}}, -1, -1, TFrom::OtherGrid, {6, {}}, 6, 0},
        {"hidden in the target, same count", {5, {2}}, -1, -1, TFrom::OtherGrid, {5, {}}, 4, 1},
        {"hidden in the target, fewer", {6, {1}}, -1, -1, TFrom::OtherGrid, {4, {}}, 3, 1},
        {"hidden in the target past the source's count", {6, {5}}, -1, -1, TFrom::OtherGrid, {4, {}}, 4, 0},
        {"hidden in the target, more", {4, {1, 2}}, -1, -1, TFrom::OtherGrid, {6, {}}, 4, 2},
        {"hidden in the source", {5, {}}, -1, -1, TFrom::OtherGrid, {5, {1, 3}}, 5, 0},
        {"hidden in the source, fewer", {5, {}}, -1, -1, TFrom::OtherGrid, {4, {2}}, 4, 0},
        {"hidden on both sides", {5, {3}}, -1, -1, TFrom::OtherGrid, {6, {1}}, 5, 1},
        {"itself", {5, {}}, -1, -1, TFrom::Itself, {}, 5, 0},
        {"itself, hidden and moved", {6, {2}}, 1, 4, TFrom::Itself, {}, 5, 1},
        {"items of no grid", {4, {1}}, -1, -1, TFrom::ItemsOfNoGrid, {5, {}}, 4, 1},
        {"after a column move, same count", {5, {}}, 1, 3, TFrom::OtherGrid, {5, {}}, 5, 0},
        {"after a column move, fewer", {6, {}}, 4, 1, TFrom::OtherGrid, {3, {}}, 3, 0},
        {"after a column move, hidden, more", {5, {3}}, 3, 1, TFrom::OtherGrid, {7, {}}, 6, 1},
    };
    std::mt19937 Random(81);
    for (const TLock& Lock : Locks)
        for (const TAssignRoute& R : Routes) {
            SCOPED_TRACE(std::string(R.Name) + ", " + Lock.Name);
            TTestColumnGrid* Target = MakeAssignGrid(Form, R.Target, "T", Random, R.MoveFrom, R.MoveTo);
            TTestColumnGrid* SourceGrid =
                R.From == TFrom::Itself ? nullptr : MakeAssignGrid(Form, R.Source, "S", Random);
            TGridColumnCollection* Source = Target->Columns();
            if (R.From == TFrom::OtherGrid) Source = SourceGrid->Columns();
            if (R.From == TFrom::ItemsOfNoGrid) {
                Source = Create<TVarErozidOvurIO>(SourceGrid)->Items();
                for (Integer i = 0; i < R.Source.Cols; ++i) {
                    TGridColumnItem* Item = Source->Add();
                    RandomSettings(Item, Random);
                    Item->SetHeader(u"I" + IntToStr(i));
                    Item->SetDefIdx(Integer(Random() % 20));
                }
            }
            const std::vector<TColumnView> Before = ColumnsView(Target);
            const std::vector<TColumnView> From = R.From == TFrom::OtherGrid ? ColumnsView(SourceGrid)
                                                  : R.From == TFrom::Itself  ? Before
                                                                             : ColumnsView(Source);

            AssignUnderLock(Target, Source, Lock);

            EXPECT_EQ(Target->ColCount(), R.ColCount);
            EXPECT_EQ(Target->NumHiddenColumns(), R.Hidden);
            ASSERT_EQ(Target->AllColCount(), Integer(From.size()));
            ExpectAssigned(Target, Before, From, R.From == TFrom::Itself);
            if (SourceGrid) Free(SourceGrid);
            Free(Target);
        }
}

// After an assignment, whatever later reports the grid's widths back into
// the items (a column count changed, columns removed, inserted, moved,
// hidden and shown, autosized or given a width, items deleted, moved or
// added and the columns following them as the update ends) leaves every
// copied width in its item while its column keeps its width; an item whose
// column's width changed stores the new one. Each route runs after the
// assignment of fewer items than the grid has columns, outside any lock and
// with the assignment inside the program's update locks.
TEST_F(ColumnGridTest, CopiedWidthsStayThroughLaterWidthReportsUntilTheirColumnsChange) {
    using TRoute = std::function<void(TTestColumnGrid*)>;
    const std::pair<const char*, TRoute> Routes[] = {
        {"nothing more", [](TTestColumnGrid*) {}},
        {"more columns", [](TTestColumnGrid* G) { G->SetColCount(G->ColCount() + 2); }},
        {"fewer columns", [](TTestColumnGrid* G) { G->SetColCount(G->ColCount() - 1); }},
        {"a column removed", [](TTestColumnGrid* G) { G->RemoveCols(1, 1); }},
        {"a column inserted", [](TTestColumnGrid* G) { G->InsertCols(1, 1); }},
        {"a column moved", [](TTestColumnGrid* G) { G->MoveColumn(1, 3); }},
        {"a column moved back", [](TTestColumnGrid* G) { G->MoveColumn(4, 1); }},
        {"a column hidden", [](TTestColumnGrid* G) { G->HideColumn(2); }},
        {"a column hidden and shown",
         [](TTestColumnGrid* G) {
             G->HideColumn(2);
             G->UnHideColumn(2);
         }},
        {"a column autosized", [](TTestColumnGrid* G) { G->AutoSizeCol(2, 4); }},
        {"a column given a width", [](TTestColumnGrid* G) { G->SetColWidths(3, G->ColWidths(3) + 9); }},
        {"an item deleted", [](TTestColumnGrid* G) { G->Columns()->Delete(1); }},
        {"an item moved", [](TTestColumnGrid* G) { G->Columns()->Items(3)->SetIndex(0); }},
        {"an item added", [](TTestColumnGrid* G) { G->Columns()->Add(); }},
    };
    std::mt19937 Random(11);
    for (const TLock& Lock : Locks)
        for (const auto& [Name, Route] : Routes) {
            SCOPED_TRACE(std::string(Name) + ", " + Lock.Name);
            TTestColumnGrid* G = MakeAssignGrid(Form, {7, {}}, "T", Random);
            // Widths no item of the source has.
            for (Integer c = 0; c < G->ColCount(); ++c)
                G->SetColWidths(c, 100 + c);
            TTestColumnGrid* Other = MakeAssignGrid(Form, {5, {}}, "S", Random);
            // Item by item: the width copied, and its column's width.
            std::map<const TGridColumnItem*, std::pair<Integer, Integer>> Copied;
            if (Lock.GridLock) G->BeginUpdate();
            for (int i = 0; i < Lock.ColumnsLocks; ++i)
                G->Columns()->BeginUpdate();
            G->Columns()->Assign(Other->Columns());
            for (Integer i = 0; i < 5; ++i) {
                ASSERT_NE(Other->Columns()->Items(i)->Width(), G->AllColWidths(i)) << "column " << i;
                Copied[G->Columns()->Items(i)] = {Other->Columns()->Items(i)->Width(), G->AllColWidths(i)};
            }
            Route(G);
            for (int i = 0; i < Lock.ColumnsLocks; ++i)
                G->Columns()->EndUpdate();
            if (Lock.GridLock) G->EndUpdate();

            ASSERT_EQ(G->Columns()->Count(), G->AllColCount());
            for (Integer i = 0; i < G->Columns()->Count(); ++i) {
                const auto Found = Copied.find(G->Columns()->Items(i));
                if (Found == Copied.end()) continue;
                SCOPED_TRACE("item " + std::to_string(i));
                const auto [Width, ColumnWidth] = Found->second;
                if (G->IsHiddenColumn(i) || G->AllColWidths(i) == ColumnWidth)
                    EXPECT_EQ(G->Columns()->Items(i)->StoredWidth(), Width);
                else
                    EXPECT_EQ(G->Columns()->Items(i)->StoredWidth(), G->AllColWidths(i));
            }
            Free(Other);
            Free(G);
        }
}

// Seeded chains of what a program and its user do to the columns (moves,
// hiding and showing, columns inserted and removed, items added, deleted
// and moved, the column stream saved and read back), each followed by an
// assignment to the grid's Columns: of a copy of its own items, of itself,
// or of another grid's items, of any count, with hidden columns of its
// own. Each leaves the grid as the table of routes above tells.
TEST_F(ColumnGridTest, AssigningColumnsAfterAnyColumnEditsKeepsTheColumnsThatStay) {
    for (unsigned Seed = 0; Seed < 30; ++Seed) {
        std::mt19937 Random(Seed);
        // The locks held around each assignment, drawn apart from the edits.
        std::mt19937 LockRandom(Seed + 1000);
        auto Pick = [&Random](Integer Low, Integer High) {
            return Low + Integer(Random() % Cardinal(High - Low + 1));
        };
        TTestColumnGrid* G = MakeAssignGrid(Form, {Pick(3, 7), {}}, "T", Random);
        G->SetFixedCols(Integer(Seed % 2));
        const Integer Fixed = G->FixedCols();
        Integer Named = 0;
        // Every item without a header, and every column without cells, gets
        // its own.
        auto NameNewOnes = [&] {
            for (Integer c = 0; c < G->Columns()->Count() && c < G->AllColCount(); ++c) {
                if (G->Columns()->Items(c)->Header().empty())
                    G->Columns()->Items(c)->SetHeader(u"N" + IntToStr(Named++));
                if (G->AllCells(c, 1).empty())
                    for (Integer r = 1; r < GridRows; ++r)
                        G->SetCells(c, r, u"n" + IntToStr(Named) + u"." + IntToStr(r));
            }
        };
        std::string Steps;
        for (int Step = 0; Step < 20 && !HasFailure(); ++Step) {
            const Integer Shown = G->ColCount(), All = G->AllColCount();
            switch (Pick(0, 8)) {
            case 0:
                if (Shown - Fixed < 2) break;
                Steps += "move; ";
                G->MoveColumn(Pick(Fixed, Shown - 1), Pick(Fixed, Shown - 1));
                break;
            case 1:
                if (Shown <= Fixed + 2) break;
                Steps += "hide; ";
                G->HideColumn(Pick(Fixed, All - 1));
                break;
            case 2:
                Steps += "show; ";
                G->UnHideColumn(Pick(0, All - 1));
                break;
            case 3:
                Steps += "insert columns; ";
                G->InsertCols(Pick(Fixed, All), Pick(1, 2));
                break;
            case 4:
                if (Shown <= Fixed + 2) break;
                Steps += "remove a column; ";
                G->RemoveCols(Pick(Fixed, All - 1), 1);
                break;
            case 5:
                Steps += "add an item; ";
                G->Columns()->Add();
                break;
            case 6: {
                if (Shown <= Fixed + 2) break;
                const Integer At = Pick(Fixed, G->Columns()->Count() - 1);
                Steps += "delete item " + std::to_string(At) + "; ";
                G->Columns()->Delete(At);
                break;
            }
            case 7: {
                const Integer N = G->Columns()->Count();
                Steps += "move an item; ";
                G->Columns()->Items(Pick(Fixed, N - 1))->SetIndex(Pick(Fixed, N - 1));
                break;
            }
            default: {
                Steps += "column stream; ";
                TMemoryStream Stream;
                G->SaveColumnsToStream(Stream);
                Stream.SetPosition(0);
                G->LoadColumnsFromStream(Stream);
            }
            }
            NameNewOnes();
            const std::vector<TColumnView> Before = ColumnsView(G);
            ASSERT_EQ(G->AllColCount(), Integer(Before.size())) << "seed " << Seed << ": " << Steps;
            TTestColumnGrid* Other = nullptr;
            TVarErozidOvurIO* Copy = nullptr;
            TGridColumnCollection* Source = G->Columns();
            const Integer Route = Pick(0, 2);
            if (Route == 0) {
                Steps += "assign a copy of its items";
                Copy = Create<TVarErozidOvurIO>(G);
                Source = Copy->Items();
                Source->Assign(G->Columns());
            } else if (Route == 1) {
                Steps += "assign itself";
            } else {
                TColumnsSide Side{Pick(Fixed + 3, 8), {}};
                if (Pick(0, 1)) Side.Hidden.push_back(Pick(1, Side.Cols - 2));
                Steps += "assign another grid's " + std::to_string(Side.Cols) + " items";
                Other = MakeAssignGrid(Form, Side, "S", Random);
                Source = Other->Columns();
            }
            const std::vector<TColumnView> From = Route == 1 ? Before : ColumnsView(Source);
            Integer HiddenKept = 0;
            for (size_t i = 0; i < Before.size() && i < From.size(); ++i)
                HiddenKept += Before[i].Hidden;
            // The grid keeps a shown column past its fixed ones.
            if (Integer(From.size()) - HiddenKept > Fixed) {
                SCOPED_TRACE("seed " + std::to_string(Seed) + ": " + Steps);
                const TLock& Lock = Locks[LockRandom() % std::size(Locks)];
                Steps += std::string(", ") + Lock.Name;
                SCOPED_TRACE(Lock.Name);
                AssignUnderLock(G, Source, Lock);
                EXPECT_EQ(G->ColCount(), Integer(From.size()) - HiddenKept);
                EXPECT_EQ(G->NumHiddenColumns(), HiddenKept);
                ASSERT_EQ(G->AllColCount(), Integer(From.size()));
                ExpectAssigned(G, Before, From, Route == 1);
                if (Route == 0) {
                    // A copy of its own items changes no column.
                    const std::vector<TColumnView> After = ColumnsView(G);
                    for (size_t i = 0; i < After.size(); ++i)
                        EXPECT_EQ(After[i].Cells, Before[i].Cells) << i;
                }
            }
            if (Other) Free(Other);
            if (Copy) Free(Copy);
            Steps += "; ";
            NameNewOnes();
        }
        Free(G);
    }
}

// A collection of column items that is not a grid's Columns (a program's
// copy of a grid's column settings, or the column stream's) stands for no
// columns: whatever is done to it and its items, the grid it names as its
// owner keeps its columns, cells, headers and hidden ones.
TEST_F(ColumnGridTest, AColumnCollectionThatIsNoGridsColumnsLeavesTheGridAlone) {
    using TEdit = std::function<void(TGridColumnCollection*, TTestColumnGrid*)>;
    const std::pair<const char*, TEdit> Edits[] = {
        {"items added", [](TGridColumnCollection* C, TTestColumnGrid*) { C->Add(), C->Add(); }},
        {"a copy of the grid's items",
         [](TGridColumnCollection* C, TTestColumnGrid* G) { C->Assign(G->Columns()); }},
        {"a copy, then items deleted",
         [](TGridColumnCollection* C, TTestColumnGrid* G) {
             C->Assign(G->Columns());
             C->Delete(1);
             C->Delete(0);
         }},
        {"a copy, then an item inserted and one moved",
         [](TGridColumnCollection* C, TTestColumnGrid* G) {
             C->Assign(G->Columns());
             C->Insert(1);
             C->Items(0)->SetIndex(3);
         }},
        {"a copy, then its settings changed",
         [](TGridColumnCollection* C, TTestColumnGrid* G) {
             C->Assign(G->Columns());
             C->Items(1)->SetColor(clRed);
             C->Items(2)->SetHeader(u"Changed");
             C->Items(2)->SetWidth(77);
             C->Items(3)->Font()->SetSize(20);
         }},
        {"a copy, then emptied",
         [](TGridColumnCollection* C, TTestColumnGrid* G) {
             C->Assign(G->Columns());
             C->Clear();
         }},
    };
    std::mt19937 Random(7);
    for (const auto& [Name, Edit] : Edits) {
        SCOPED_TRACE(Name);
        TTestColumnGrid* G = MakeAssignGrid(Form, {6, {2}}, "G", Random, 1, 4);
        const std::vector<TColumnView> Before = ColumnsView(G);
        const Integer Shown = G->ColCount(), Hidden = G->NumHiddenColumns();
        std::vector<String> Headers;
        for (Integer i = 0; i < G->ColumnHeaders()->Count(); ++i)
            Headers.push_back(G->ColumnHeaders()->Strings(i));
        {
            TGridColumnCollection Copy(G);
            Edit(&Copy, G);
        }
        EXPECT_EQ(G->ColCount(), Shown);
        EXPECT_EQ(G->NumHiddenColumns(), Hidden);
        const std::vector<TColumnView> After = ColumnsView(G);
        ASSERT_EQ(After.size(), Before.size());
        for (size_t i = 0; i < After.size(); ++i) {
            SCOPED_TRACE("column " + std::to_string(i));
            EXPECT_EQ(After[i].Settings, Before[i].Settings);
            EXPECT_EQ(After[i].StoredWidth, Before[i].StoredWidth);
            EXPECT_EQ(After[i].GridWidth, Before[i].GridWidth);
            EXPECT_EQ(After[i].Hidden, Before[i].Hidden);
            EXPECT_EQ(After[i].Cells, Before[i].Cells);
        }
        std::vector<String> HeadersAfter;
        for (Integer i = 0; i < G->ColumnHeaders()->Count(); ++i)
            HeadersAfter.push_back(G->ColumnHeaders()->Strings(i));
        EXPECT_EQ(HeadersAfter, Headers);
        Free(G);
    }
}

// One item of a grid's Columns assigned from another item (of the same
// grid, of another grid, of a copy, of an item of no collection, through
// the collection's SetItems): the column shows the new header in row 0 and
// the header list at once, keeps its cells, its grid width and whether it is
// hidden, and the other columns stay as they were.
TEST_F(ColumnGridTest, AnItemAssignedFromAnotherShowsItsHeaderAndKeepsItsColumn) {
    using TRoute = std::function<void(TTestColumnGrid * G, Integer At, TTestColumnGrid * Other)>;
    const std::pair<const char*, TRoute> Routes[] = {
        {"an item of the same grid",
         [](TTestColumnGrid* G, Integer At, TTestColumnGrid*) {
             G->Columns()->Items(At)->Assign(G->Columns()->Items(G->Columns()->Count() - 1));
         }},
        {"an item of another grid",
         [](TTestColumnGrid* G, Integer At, TTestColumnGrid* Other) {
             G->Columns()->Items(At)->Assign(Other->Columns()->Items(1));
         }},
        {"SetItems", [](TTestColumnGrid* G, Integer At,
                        TTestColumnGrid* Other) { G->Columns()->SetItems(At, Other->Columns()->Items(2)); }},
        {"an item of no collection",
         [](TTestColumnGrid* G, Integer At, TTestColumnGrid* Other) {
             TGridColumnItem Spare(nullptr);
             Spare.Assign(Other->Columns()->Items(3));
             G->Columns()->Items(At)->Assign(&Spare);
         }},
        {"an item of a copy",
         [](TTestColumnGrid* G, Integer At, TTestColumnGrid* Other) {
             TGridColumnCollection Copy(G);
             Copy.Assign(Other->Columns());
             G->Columns()->Items(At)->Assign(Copy.Items(2));
         }},
    };
    std::mt19937 Random(3);
    for (const auto& [Name, Route] : Routes)
        for (Integer At : {1, 2, 4}) {
            SCOPED_TRACE(std::string(Name) + ", item " + std::to_string(At));
            TTestColumnGrid* G = MakeAssignGrid(Form, {6, {2}}, "G", Random, 3, 1);
            TTestColumnGrid* Other = MakeAssignGrid(Form, {5, {}}, "O", Random);
            const std::vector<TColumnView> Before = ColumnsView(G);
            const Integer Shown = G->ColCount();
            Route(G, At, Other);
            EXPECT_EQ(G->ColCount(), Shown);
            EXPECT_EQ(G->NumHiddenColumns(), 1);
            const std::vector<TColumnView> After = ColumnsView(G);
            ASSERT_EQ(After.size(), Before.size());
            ASSERT_EQ(G->ColumnHeaders()->Count(), Integer(After.size()));
            for (size_t i = 0; i < After.size(); ++i) {
                SCOPED_TRACE("column " + std::to_string(i));
                const String Header = G->Columns()->Items(Integer(i))->Header();
                EXPECT_EQ(Utf8(G->ColumnHeaders()->Strings(Integer(i))), Utf8(Header));
                EXPECT_EQ(Utf8(After[i].Cells[0]), Utf8(Header));
                EXPECT_EQ(After[i].Hidden, Before[i].Hidden);
                EXPECT_EQ(After[i].GridWidth, Before[i].GridWidth);
                for (Integer r = 1; r < GridRows; ++r)
                    EXPECT_EQ(Utf8(After[i].Cells[size_t(r)]), Utf8(Before[i].Cells[size_t(r)]))
                        << "row " << r;
                if (Integer(i) != At) {
                    EXPECT_EQ(After[i].Settings, Before[i].Settings);
                }
            }
            Free(Other);
            Free(G);
        }
}
