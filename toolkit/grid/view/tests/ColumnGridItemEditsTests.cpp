// Column items edited by a program one at a time or in batches: an item that
// leaves takes its own column along, whichever way it leaves.

#include "ColumnGridTestSupport.h"
#include "grid/GridColumnItem.h"

#include <algorithm>
#include <functional>
#include <string>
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
        for (Integer r = 1; r < Rows; ++r) G->SetCells(c, r, IntToStr(c) + u"." + IntToStr(r));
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
            EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(Id + u"." + IntToStr(r))) << Where << " cell " << c << "," << r;
    }
}

using TItemList = std::vector<TGridColumnItem*>;

// The items at the (ascending) indexes.
TItemList ItemsAtIndexes(TTestColumnGrid* G, const std::vector<Integer>& At) {
    TItemList Items;
    for (Integer I : At) Items.push_back(G->Columns()->Items(I));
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
             for (size_t k = At.size(); k-- > 0;) G->Columns()->Delete(At[k]);
         }},
        {"Delete, first first",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             for (size_t k = 0; k < At.size(); ++k) G->Columns()->Delete(At[k] - Integer(k));
         }},
        {"DeleteItems", [](TTestColumnGrid* G, const std::vector<Integer>& At) { G->Columns()->DeleteItems(At); }},
        {"Free",
         [](TTestColumnGrid* G, const std::vector<Integer>& At) {
             for (TGridColumnItem* Item : ItemsAtIndexes(G, At)) Free(Item);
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
                 for (TGridColumnItem* Item : ItemsAtIndexes(G, At)) G->Columns()->Delete(Item->Index());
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
                     for (TGridColumnItem* Item : ItemsAtIndexes(G, At)) Free(Item);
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
                 for (TGridColumnItem* Item : Gone) G->Columns()->Delete(Item->Index());
             });
         }},
    };
    const std::vector<std::vector<Integer>> Positions = {{0}, {1}, {3}, {5}, {1, 2}, {1, 3, 4}, {0, 5}, {2, 3, 4, 5}};
    for (const auto& [Name, Route] : Routes)
        for (const std::vector<Integer>& At : Positions) {
            std::string Where = std::string(Name) + " at";
            for (Integer I : At) Where += " " + std::to_string(I);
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
    // Clear keeps one column, as deleting every item one by one does.
    for (bool Batch : {false, true}) {
        Free(Grid);
        Grid = Create<TTestColumnGrid>(Form);
        Grid->SetParent(Form);
        FillNumberedColumns(Grid);
        if (Batch)
            Grid->Columns()->Clear();
        else
            while (Grid->Columns()->Count() > 0) Grid->Columns()->Delete(Grid->Columns()->Count() - 1);
        EXPECT_EQ(Grid->ColCount(), 1) << (Batch ? "Clear" : "one by one");
        EXPECT_EQ(Grid->Columns()->Count(), 0) << (Batch ? "Clear" : "one by one");
    }
}
