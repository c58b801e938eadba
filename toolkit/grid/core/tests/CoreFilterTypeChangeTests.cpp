// Rows taken out of view under one filter type (hidden in the row store, or
// suppressed to height 0) come back the way they went when the filter type
// has changed since: a contraction opened, a grouping taken apart, a filter
// turned off. Every row comes back shown, with its own height and cells.
#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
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

// The ids of the rows a route removed.
std::vector<Integer>& RemovedRows() {
    static std::vector<Integer> Removed;
    return Removed;
}

// Each data row missing, or shown with another height or sub value than
// wanted: empty when every row is back as it should be.
std::string RowsOutOfPlace(TTestCore* G, const std::function<String(Integer)>& WantSub) {
    std::string Bad;
    for (Integer r = 1; r <= DataRows; ++r) {
        if (std::find(RemovedRows().begin(), RemovedRows().end(), r) != RemovedRows().end()) continue;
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

// How a row stands: 'v' in view, 's' suppressed (0 high), 'h' hidden.
char WayOf(TTestCore* G, Integer r) {
    const Integer d = RowOfId(G, u"r" + IntToStr(r));
    return d < 0 ? 'h' : G->RowHeights(d) == 0 ? 's' : 'v';
}

// Each node whose state disagrees with its rows: a contracted node with a
// row of its span in view, or (no filter on) an open one with a row out of
// view that no contracted node inside it holds.
std::string NodesAgainstRows(TTestCore* G) {
    std::string Bad;
    for (Integer d = G->FixedRows(); d < G->RowCount(); ++d) {
        if (!G->IsNode(d) || G->GetNodeSpan(d) <= 0) continue;
        const Integer Real = G->RealRowIndex(d), End = std::min(Real + G->GetNodeSpan(d), G->TotalRowCount());
        const bool Contracted = G->GetNodeState(d);
        const std::string Node = "node at " + std::to_string(Real) + (Contracted ? " contracted" : " open");
        for (Integer k = Real + 1; k < End; ++k) {
            const bool Hidden = G->IsHiddenRow(k);
            const Integer Shown = Hidden ? -1 : G->DisplRowIndex(k);
            const bool Out = Hidden || G->RowHeights(Shown) == 0;
            if (Contracted && !Out) Bad += " " + Node + " shows real row " + std::to_string(k);
            if (!Contracted && Out && !G->FilterActive())
                Bad += " " + Node + " keeps real row " + std::to_string(k) + " out";
            // A contracted node inside holds its own span.
            if (!Contracted && !Hidden && G->IsNode(Shown) && G->GetNodeState(Shown) && G->GetNodeSpan(Shown) > 0)
                k += G->GetNodeSpan(Shown) - 1;
        }
    }
    return Bad;
}

void RemoveDisplayedRow(TTestCore* G, Integer d) {
    const String Id = G->Cells(1, d);
    if (Id.size() > 1 && Id[0] == u'r') RemovedRows().push_back(StrToInt(Id.substr(1)));
    G->RemoveRows(d, 1);
}

// A second filter level over the first, made under the other filter type.
void FilterOverTheOtherWay(TTestCore* G) {
    Filter(G, G->FilterType(), u"!r2*");
    G->SetFilterType(Other(G->FilterType()));
    G->Filter()->Clear();
    G->Filter()->Add(1, u"!r3*", foNONE);
    G->ApplyFilter();
}

// Two rows put in at Offset displayed rows after the displayed row of real
// row Node: 0 before the node row, 1 before its first child, and so on.
void InsertNearNode(TTestCore* G, Integer Node, Integer Offset) {
    G->InsertRows(G->DisplRowIndex(Node) + Offset, 2);
}

// Opens every node, the last first, wherever the rows put in moved them.
void ExpandEachNode(TTestCore* G) {
    for (Integer d = G->RowCount() - 1; d >= G->FixedRows(); --d)
        if (G->IsNode(d)) G->ExpandNode(G->RealRowIndex(d));
}

using TAction = std::function<void(TTestCore*)>;

// A step that gives rows back, and the rows that stay out of view after it:
// the way they went, or either way (a narrow-down's condition applied anew).
struct TGiveBack {
    TAction Do;
    std::vector<Integer> StillOut = {};
    bool EitherWay = false;
};

// How the rows are taken out of view and how they are given back; each runs
// with the filter type switched between the two.
struct TRoute {
    const char* Name;
    TAction TakeOut;
    std::vector<TGiveBack> GiveBack;
};

const std::vector<TRoute>& Routes() {
    static const std::vector<TRoute> All = {
        {"Group ContractAll / UnGroup", [](TTestCore* G) { G->Group(2); G->ContractAll(); },
         {{[](TTestCore* G) { G->UnGroup(); }}}},
        {"Group ContractAll / ExpandAll UnGroup", [](TTestCore* G) { G->Group(2); G->ContractAll(); },
         {{[](TTestCore* G) { G->ExpandAll(); }}, {[](TTestCore* G) { G->UnGroup(); }}}},
        {"Group ContractNode each / ExpandNode each UnGroup",
         [](TTestCore* G) {
             G->Group(2);
             for (Integer d = G->RowCount() - 1; d >= G->FixedRows(); --d)
                 if (G->IsNode(d)) G->ContractNode(G->RealRowIndex(d));
         },
         {{[](TTestCore* G) {
              for (Integer d = G->RowCount() - 1; d >= G->FixedRows(); --d)
                  if (G->IsNode(d)) G->ExpandNode(G->RealRowIndex(d));
          }},
          {[](TTestCore* G) { G->UnGroup(); }}}},
        {"SubGroup ContractAll / SubUnGroup UnGroup",
         [](TTestCore* G) { G->Group(2); G->SubGroup(2); G->ContractAll(); },
         {{[](TTestCore* G) { G->SubUnGroup(2); }}, {[](TTestCore* G) { G->UnGroup(); }}}},
        {"SubGroup ContractAll / ExpandAll SubUnGroup UnGroup",
         [](TTestCore* G) { G->Group(2); G->SubGroup(2); G->ContractAll(); },
         {{[](TTestCore* G) { G->ExpandAll(); }},
          {[](TTestCore* G) { G->SubUnGroup(2); }},
          {[](TTestCore* G) { G->UnGroup(); }}}},
        {"SubGroup ContractAll / UnHideRowsAll SubUnGroup UnGroup",
         [](TTestCore* G) { G->Group(2); G->SubGroup(2); G->ContractAll(); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }},
          {[](TTestCore* G) { G->SubUnGroup(2); }},
          {[](TTestCore* G) { G->UnGroup(); }}}},
        {"AddNode ContractNode / ExpandNode", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         {{[](TTestCore* G) { G->ExpandNode(2); }}}},
        {"AddNode ContractNode / ToggleNode", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         {{[](TTestCore* G) { G->ToggleNode(2); }}}},
        {"AddNode ContractAll / ExpandAll", [](TTestCore* G) { G->AddNode(2, 4); G->AddNode(8, 3); G->ContractAll(); },
         {{[](TTestCore* G) { G->ExpandAll(); }}}},
        {"AddNode ContractNode / RemoveAllNodes", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         {{[](TTestCore* G) { G->RemoveAllNodes(); }}}},
        {"filter / filter off", [](TTestCore* G) { Filter(G, G->FilterType(), u"r1*"); },
         {{[](TTestCore* G) { G->SetFilterActive(false); }}}},
        {"Group filter / filter off UnGroup", [](TTestCore* G) { G->Group(2); Filter(G, G->FilterType(), u"!r2*"); },
         {{[](TTestCore* G) { G->SetFilterActive(false); }}, {[](TTestCore* G) { G->UnGroup(); }}}},
        {"Group ContractAll filter / filter off UnGroup",
         [](TTestCore* G) { G->Group(2); G->ContractAll(); Filter(G, G->FilterType(), u"*"); },
         {{[](TTestCore* G) { G->SetFilterActive(false); }}, {[](TTestCore* G) { G->UnGroup(); }}}},
        // Every row hidden comes back, and the contractions that hid them
        // open; those that suppressed theirs keep them, and stay contracted.
        {"AddNode ContractNode / UnHideRowsAll ExpandNode", [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }}, {[](TTestCore* G) { G->ExpandNode(2); }}}},
        {"AddNode ContractNode / UnHideRowsAll RemoveAllNodes",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }}, {[](TTestCore* G) { G->RemoveAllNodes(); }}}},
        {"AddNode ContractAll / UnHideRowsAll ExpandAll",
         [](TTestCore* G) { G->AddNode(2, 4); G->AddNode(8, 3); G->ContractAll(); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }}, {[](TTestCore* G) { G->ExpandAll(); }}}},
        {"Group ContractAll / UnHideRowsAll UnGroup", [](TTestCore* G) { G->Group(2); G->ContractAll(); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }}, {[](TTestCore* G) { G->UnGroup(); }}}},
        {"filter / UnHideRowsAll filter off", [](TTestCore* G) { Filter(G, G->FilterType(), u"r1*"); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }, {2, 3, 4, 5, 6, 7, 8, 9}},
          {[](TTestCore* G) { G->SetFilterActive(false); }}}},
        {"AddNode ContractNode filter / UnHideRowsAll filter off ExpandAll",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); Filter(G, G->FilterType(), u"!r4*"); },
         {{[](TTestCore* G) { G->UnHideRowsAll(); }, {4}},
          {[](TTestCore* G) { G->SetFilterActive(false); }},
          {[](TTestCore* G) { G->ExpandAll(); }}}},
        // A narrow-down's rows come back when it is emptied, or one
        // character at a time.
        {"NarrowDown / NarrowDown empty", [](TTestCore* G) { G->NarrowDown(u"r1", 1); },
         {{[](TTestCore* G) { G->NarrowDown(u"", 1); }}}},
        {"NarrowDown typed / NarrowDown erased",
         [](TTestCore* G) { G->NarrowDown(u"r", 1); G->NarrowDown(u"r1", 1); G->NarrowDown(u"r11", 1); },
         {{[](TTestCore* G) { G->NarrowDown(u"r1", 1); }, {2, 3, 4, 5, 6, 7, 8, 9}, true},
          {[](TTestCore* G) { G->NarrowDown(u"r", 1); }},
          {[](TTestCore* G) { G->NarrowDown(u"", 1); }}}},
        {"AddNode ContractNode NarrowDown / NarrowDown empty ExpandNode",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); G->NarrowDown(u"r1", 1); },
         {{[](TTestCore* G) { G->NarrowDown(u"", 1); }}, {[](TTestCore* G) { G->ExpandNode(2); }}}},
        // Filter levels made one way and the other go newest first.
        {"filter, other way filter / RemoveLastFilter twice", FilterOverTheOtherWay,
         {{[](TTestCore* G) { G->RemoveLastFilter(); }, {2}}, {[](TTestCore* G) { G->RemoveLastFilter(); }}}},
        {"filter, other way filter / RemoveAllFilters", FilterOverTheOtherWay,
         {{[](TTestCore* G) { G->RemoveAllFilters(); }}}},
        {"filter, other way filter / filter off", FilterOverTheOtherWay,
         {{[](TTestCore* G) { G->SetFilterActive(false); }}}},
        {"filter, other way filter / UnHideRowsAll RemoveLastFilter twice", FilterOverTheOtherWay,
         {{[](TTestCore* G) { G->UnHideRowsAll(); }, {2, 3}},
          {[](TTestCore* G) { G->RemoveLastFilter(); }, {2}},
          {[](TTestCore* G) { G->RemoveLastFilter(); }}}},
        // A filter applied again after a regrouping takes its rows out the
        // way it first did.
        {"filter / Group UnGroup filter off", [](TTestCore* G) { Filter(G, G->FilterType(), u"!r2*"); },
         {{[](TTestCore* G) { G->Group(2); }, {2}},
          {[](TTestCore* G) { G->UnGroup(); }, {2}},
          {[](TTestCore* G) { G->SetFilterActive(false); }}}},
        // Rows removed among a contraction's rows leave the contraction
        // whole.
        {"AddNode ContractNode RemoveRows inside / ExpandNode",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); RemoveDisplayedRow(G, G->DisplRowIndex(2) + 1); },
         {{[](TTestCore* G) { G->ExpandNode(2); }}}},
        // Rows put in among a contraction's rows join it (its span grows over
        // them) and come back with it; rows put in before the node row or
        // after its last row stay out of it. Under the hiding type the
        // displayed row after the node row is already past its span.
        {"AddNode ContractNode InsertRows at the node row / ExpandNode each",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); InsertNearNode(G, 2, 0); },
         {{ExpandEachNode}}},
        {"AddNode ContractNode InsertRows before the first child / ExpandNode each",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); InsertNearNode(G, 2, 1); },
         {{ExpandEachNode}}},
        {"AddNode ContractNode InsertRows before the last child / ExpandNode each",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); InsertNearNode(G, 2, 3); },
         {{ExpandEachNode}}},
        {"AddNode ContractNode InsertRows after the last child / ExpandNode each",
         [](TTestCore* G) { G->AddNode(2, 4); G->ContractNode(2); InsertNearNode(G, 2, 4); },
         {{ExpandEachNode}}},
        // Nested: the inner node contracted inside the contracted outer one,
        // rows put in inside both, or inside the outer one only.
        {"nested, both ContractNode InsertRows inside both / ExpandNode each",
         [](TTestCore* G) {
             G->AddNode(2, 6);
             G->AddNode(3, 3);
             G->ContractNode(3);
             G->ContractNode(2);
             InsertNearNode(G, 2, 2);
         },
         {{ExpandEachNode}}},
        {"nested, both ContractNode InsertRows after the inner one / ExpandNode each",
         [](TTestCore* G) {
             G->AddNode(2, 6);
             G->AddNode(3, 3);
             G->ContractNode(3);
             G->ContractNode(2);
             InsertNearNode(G, 2, 5);
         },
         {{ExpandEachNode}}},
        {"nested, inner ContractNode InsertRows inside it / ExpandNode each",
         [](TTestCore* G) { G->AddNode(2, 6); G->AddNode(3, 3); G->ContractNode(3); InsertNearNode(G, 3, 2); },
         {{ExpandEachNode}}},
    };
    return All;
}

// Runs the route's give-back steps, checking after each one that the rows
// said to stay out stay out the way they went and that every node's state
// agrees with its rows; answers what was wrong.
std::string GiveBack(TTestCore* G, const TRoute& Route) {
    std::string Bad;
    char WentOut[DataRows + 1] = {};
    for (Integer r = 1; r <= DataRows; ++r) WentOut[r] = WayOf(G, r);
    if (const std::string Nodes = NodesAgainstRows(G); !Nodes.empty()) Bad += " before giving back:" + Nodes;
    for (size_t s = 0; s < Route.GiveBack.size(); ++s) {
        const TGiveBack& Step = Route.GiveBack[s];
        Step.Do(G);
        const std::string After = " after step " + std::to_string(s + 1) + ":";
        for (const Integer r : Step.StillOut) {
            if (WayOf(G, r) == 'v' || (!Step.EitherWay && WayOf(G, r) != WentOut[r]))
                Bad += After + " r" + std::to_string(r) + " went '" + WentOut[r] + "', is '" + WayOf(G, r) + "'";
        }
        if (const std::string Nodes = NodesAgainstRows(G); !Nodes.empty()) Bad += After + Nodes;
    }
    // Every row in view is at its height, the rows a route put in too.
    for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
        if (G->RowHeights(d) == 0) Bad += " row " + std::to_string(d) + " (" + Utf8(G->Cells(1, d)) + ") 0 high";
    if (G->FilterActive()) Bad += " filter still active";
    return Bad;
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
                RemovedRows().clear();
                Route.TakeOut(G);
                for (int s = 0; s < Switches; ++s) G->SetFilterType(Other(G->FilterType()));
                const std::string Steps = GiveBack(G, Route);
                EXPECT_EQ(Steps + RowsOutOfPlace(G, OriginalSub), "")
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

// A contraction that suppressed its rows keeps them through UnHideRowsAll
// under the hiding type, and reads contracted until it opens; one that hid
// its rows gives them back under the suppressing type, and reads open.
TEST_F(FilterTypeChange, UnHideRowsAllOpensOnlyTheContractionsThatHid) {
    FillRows(Grid);
    Grid->AddNode(2, 4);
    Grid->AddNode(8, 3);
    Grid->ContractNode(2); // hides r3..r5
    Grid->SetFilterType(ftSuppress);
    Grid->ContractNode(8); // suppresses r9, r10
    Grid->SetFilterType(ftHide);
    Grid->UnHideRowsAll();
    EXPECT_FALSE(Grid->GetNodeState(RowOfId(Grid, u"r2")));
    EXPECT_TRUE(Grid->GetNodeState(RowOfId(Grid, u"r8")));
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    EXPECT_EQ(std::string() + WayOf(Grid, 3) + WayOf(Grid, 5) + WayOf(Grid, 9) + WayOf(Grid, 10), "vvss");
    Grid->ExpandNode(8);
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
                RemovedRows().clear();
                Route.TakeOut(G);
                if (Switches) G->SetFilterType(Other(G->FilterType()));
                G->Replace(u"s1", u"s9", TFindParams{fnIncludeHiddenRows, fnMatchCase});
                const std::string Steps = GiveBack(G, Route);
                EXPECT_EQ(Steps + RowsOutOfPlace(G, [](Integer r) { return r % 3 == 0 ? String(u"s9") : OriginalSub(r); }), "")
                    << Route.Name << ", started " << (Start == ftHide ? "hiding" : "suppressing") << ", "
                    << Switches << " switches";
                Free(G);
            }
}
} // namespace

namespace {
// At each place around and inside a suppressing contraction with an open
// node nested in it, two rows put in: every node whose span reached over the
// place grows by two, the others keep theirs and move along, the new rows
// are 0 high exactly when inside, and opening the outer node shows them.
TEST_F(FilterTypeChange, RowsPutInInsideASuppressingContractionJoinEveryNodeAroundThem) {
    struct TNode {
        Integer Real, Span;
    };
    for (Integer From = 1; From <= 10; ++From) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        FillRows(G);
        G->SetFilterType(ftSuppress);
        RemovedRows().clear();
        G->AddNode(2, 6); // r2 over r3..r7
        G->AddNode(3, 3); // r3 over r4, r5
        G->ContractNode(2);
        G->InsertRows(From, 2);
        const bool Inside = From > 2 && From <= 7;
        std::vector<TNode> Want;
        for (TNode N : {TNode{2, 6}, TNode{3, 3}}) {
            const bool Grows = Inside && N.Real < From && From <= N.Real + N.Span - 1;
            Want.push_back({N.Real + (From <= N.Real ? 2 : 0), N.Span + (Grows ? 2 : 0)});
        }
        const std::string At = "rows put in at " + std::to_string(From);
        for (const TNode& N : Want) {
            EXPECT_TRUE(G->IsNode(N.Real)) << At << ", node at " << N.Real;
            EXPECT_EQ(G->GetNodeSpan(N.Real), N.Span) << At << ", node at " << N.Real;
        }
        EXPECT_EQ(G->RowHeights(From), Inside ? 0 : G->DefaultRowHeight()) << At;
        EXPECT_EQ(G->RowHeights(From + 1), Inside ? 0 : G->DefaultRowHeight()) << At;
        for (Integer r = Want[0].Real + 1; r < Want[0].Real + Want[0].Span; ++r)
            EXPECT_EQ(G->RowHeights(r), 0) << At << ", row " << r;
        G->ExpandNode(Want[0].Real);
        for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
            EXPECT_GT(G->RowHeights(d), 0) << At << ", row " << d << " after ExpandNode";
        EXPECT_EQ(RowsOutOfPlace(G, OriginalSub), "") << At;
        Free(G);
    }
}
} // namespace
