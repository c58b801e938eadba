// Rows taken out of view under one filter type (hidden in the row store, or
// suppressed to height 0) come back the way they went when the filter type
// has changed since: a contraction opened, a grouping taken apart, a filter
// turned off. Every row comes back shown, with its own height and cells.
#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>
#include <vector>

namespace {
using FilterTypeChange = CoreTest;

constexpr Integer DataRows = 12;

// id, key (KA/KB/KC four rows each), sub (s1..s3), value, number; row r is
// 20 + r high.
void FillRows(TTestCore* G) {
    const char16_t* Keys[] = {u"KA", u"KB", u"KC"};
    const char16_t* Subs[] = {u"s1", u"s2", u"s3"};
    G->SortSettings()->SetAutoSortForGrouping(false);
    G->SetColCount(6);
    G->SetRowCount(DataRows + 1);
    for (Integer r = 1; r <= DataRows; ++r) {
        G->SetCells(1, r, u"r" + IntToStr(r));
        G->SetCells(2, r, Keys[(r - 1) / 4]);
        G->SetCells(3, r, Subs[r % 3]);
        G->SetCells(4, r, u"v" + IntToStr(r));
        G->SetCells(5, r, IntToStr(100 + r));
        G->SetRowHeights(r, 20 + r);
    }
}

Integer RowOfId(TTestCore* G, const String& Id) {
    for (Integer d = 0; d < G->RowCount(); ++d)
        if (G->Cells(1, d) == Id) return d;
    return -1;
}

// Each data row missing, or shown with another height or sub value than
// wanted: empty when every row is back as it should be.
std::string RowsOutOfPlace(TTestCore* G, const std::function<String(Integer)>& WantSub) {
    std::string Bad;
    for (Integer r = 1; r <= DataRows; ++r) {
        const Integer d = RowOfId(G, u"r" + IntToStr(r));
        if (d < 0) {
            Bad += " r" + std::to_string(r) + " not shown";
            continue;
        }
        if (G->RowHeights(d) != 20 + r) Bad += " r" + std::to_string(r) + " h" + std::to_string(G->RowHeights(d));
        if (G->Cells(3, d) != WantSub(r)) Bad += " r" + std::to_string(r) + " sub " + Utf8(G->Cells(3, d));
    }
    if (G->NumHiddenRows() != 0) Bad += " hidden " + std::to_string(G->NumHiddenRows());
    return Bad;
}

String OriginalSub(Integer r) { return r % 3 == 0 ? u"s1" : (r % 3 == 1 ? u"s2" : u"s3"); }

void Filter(TTestCore* G, TGridFilterType Type, const String& Condition) {
    G->SetFilterType(Type);
    G->Filter()->Clear();
    G->Filter()->Add(1, Condition, foNONE);
    G->SetFilterActive(true);
}

TGridFilterType Other(TGridFilterType T) { return T == ftHide ? ftSuppress : ftHide; }

// How the rows are taken out of view and how they are given back; each runs
// with the filter type switched between the two.
struct TRoute {
    const char* Name;
    std::function<void(TTestCore*)> TakeOut, GiveBack;
};

const std::vector<TRoute>& Routes() {
    static const std::vector<TRoute> All = {
        {"Group ContractAll / UnGroup", [](TTestCore* G) { G->Group(2); G->ContractAll(); },
         [](TTestCore* G) { G->UnGroup(); }},
        {"Group ContractAll / ExpandAll UnGroup", [](TTestCore* G) { G->Group(2); G->ContractAll(); },
         [](TTestCore* G) { G->ExpandAll(); G->UnGroup(); }},
        {"Group ContractNode each / ExpandNode each UnGroup",
         [](TTestCore* G) {
             G->Group(2);
             for (Integer d = G->RowCount() - 1; d >= G->FixedRows(); --d)
                 if (G->IsNode(d)) G->ContractNode(G->RealRowIndex(d));
         },
         [](TTestCore* G) {
             for (Integer d = G->RowCount() - 1; d >= G->FixedRows(); --d)
                 if (G->IsNode(d)) G->ExpandNode(G->RealRowIndex(d));
             G->UnGroup();
         }},
        {"SubGroup ContractAll / SubUnGroup UnGroup",
         [](TTestCore* G) { G->Group(2); G->SubGroup(2); G->ContractAll(); },
         [](TTestCore* G) { G->SubUnGroup(2); G->UnGroup(); }},
        {"AddNode ContractNode / ExpandNode", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         [](TTestCore* G) { G->ExpandNode(2); }},
        {"AddNode ContractNode / ToggleNode", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         [](TTestCore* G) { G->ToggleNode(2); }},
        {"AddNode ContractAll / ExpandAll", [](TTestCore* G) { G->AddNode(2, 4); G->AddNode(8, 3); G->ContractAll(); },
         [](TTestCore* G) { G->ExpandAll(); }},
        {"AddNode ContractNode / RemoveAllNodes", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         [](TTestCore* G) { G->RemoveAllNodes(); }},
        {"filter / filter off", [](TTestCore* G) { Filter(G, G->FilterType(), u"r1*"); },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"Group filter / filter off UnGroup", [](TTestCore* G) { G->Group(2); Filter(G, G->FilterType(), u"!r2*"); },
         [](TTestCore* G) { G->SetFilterActive(false); G->UnGroup(); }},
        {"Group ContractAll filter / filter off UnGroup",
         [](TTestCore* G) { G->Group(2); G->ContractAll(); Filter(G, G->FilterType(), u"*"); },
         [](TTestCore* G) { G->SetFilterActive(false); G->UnGroup(); }},
    };
    return All;
}

// Every route, under either type at the start, with the type switched after
// the rows went out of view (and, for the last case, switched back before
// they come in again): every row comes back with its height.
TEST_F(FilterTypeChange, RowsComeBackTheWayTheyWentOut) {
    for (const TRoute& Route : Routes())
        for (const TGridFilterType Start : {ftHide, ftSuppress})
            for (int Switches = 0; Switches <= 2; ++Switches) {
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                FillRows(G);
                G->SetFilterType(Start);
                Route.TakeOut(G);
                for (int s = 0; s < Switches; ++s) G->SetFilterType(Other(G->FilterType()));
                Route.GiveBack(G);
                EXPECT_EQ(RowsOutOfPlace(G, OriginalSub), "")
                    << Route.Name << ", started " << (Start == ftHide ? "hiding" : "suppressing") << ", "
                    << Switches << " switches";
                Free(G);
            }
}

// A switch leaves the rows already out of view as they are; what is taken
// out after it goes the new way.
TEST_F(FilterTypeChange, SwitchLeavesRowsOutOfViewAsTheyAre) {
    FillRows(Grid);
    Grid->AddNode(2, 4);
    Grid->AddNode(8, 3);
    Grid->ContractNode(2); // hides r2's children r3..r5
    Grid->SetFilterType(ftSuppress);
    EXPECT_EQ(Grid->NumHiddenRows(), 3);
    EXPECT_EQ(Grid->RowCount(), DataRows + 1 - 3);
    Grid->ContractNode(8); // suppresses r9, r10
    EXPECT_EQ(Grid->NumHiddenRows(), 3);
    EXPECT_EQ(Grid->RowHeights(RowOfId(Grid, u"r9")), 0);
    EXPECT_EQ(Grid->RowHeights(RowOfId(Grid, u"r10")), 0);
    Grid->SetFilterType(ftHide);
    EXPECT_EQ(Grid->RowHeights(RowOfId(Grid, u"r9")), 0);
    Grid->ExpandAll();
    EXPECT_EQ(RowsOutOfPlace(Grid, OriginalSub), "");
}

// A Replace with hidden rows included, made while the rows are out of view
// either way, reaches every row once they are back.
TEST_F(FilterTypeChange, ReplaceWhileOutOfViewReachesEveryRow) {
    for (const TRoute& Route : Routes())
        for (const TGridFilterType Start : {ftHide, ftSuppress})
            for (int Switches = 0; Switches <= 1; ++Switches) {
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                FillRows(G);
                G->SetFilterType(Start);
                Route.TakeOut(G);
                if (Switches) G->SetFilterType(Other(G->FilterType()));
                G->Replace(u"s1", u"s9", TFindParams{fnIncludeHiddenRows, fnMatchCase});
                Route.GiveBack(G);
                EXPECT_EQ(RowsOutOfPlace(G, [](Integer r) { return r % 3 == 0 ? String(u"s9") : OriginalSub(r); }), "")
                    << Route.Name << ", started " << (Start == ftHide ? "hiding" : "suppressing") << ", "
                    << Switches << " switches";
                Free(G);
            }
}
} // namespace
