// Nodes contracted either way (their children hidden, or kept in place 0
// high) meeting the operations that reorder, hide, reload or take rows
// beside them: after every step each row keeps its text and its place, is
// out of view exactly when a contracted node or HideRows says so, and every
// way of opening the nodes brings each row back at its own height.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The rows by id in real order, the nodes (by their head row's id, with
// their spans) and the rows HideRows hid: what the grid should hold.
struct TPlainModel {
    std::vector<Integer> Ids;
    std::map<Integer, Integer> Spans;
    std::set<Integer> HiddenByUser;

    Integer At(Integer Id) const { return Integer(std::find(Ids.begin(), Ids.end(), Id) - Ids.begin()); }
    // The node heads in real order.
    std::vector<Integer> Heads() const {
        std::vector<Integer> H;
        for (const Integer Id : Ids)
            if (Spans.count(Id)) H.push_back(Id);
        return H;
    }
};

constexpr Integer Rows = 12;     // the header, ten body rows, a fixed footer row
constexpr Integer NewRowId = 50; // a row put in beside a node

class SuppressedNodeRoutesTest : public CoreTest {
public:
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }
    // Row r holds its id r in column 1 (the header "H") and a or b by its
    // parity in columns 2 and 3; it is 20 + r high. The last row is a fixed
    // footer row.
    void Fill() {
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetCells(1, r, r == 0 ? String(u"H") : IntToStr(r));
            for (Integer c = 2; c < 4; ++c)
                Grid->SetCells(c, r, (r % 2 ? u"a" : u"b") + IntToStr(r));
            Grid->SetRowHeights(r, 20 + r);
        }
        Grid->SetFixedFooters(1);
        Model = {};
        for (Integer r = 0; r < Rows; ++r)
            Model.Ids.push_back(r);
    }
    Integer IdOfReal(Integer Real) {
        const String T = Grid->AllCells(1, Real);
        return T == u"H" ? 0 : StrToInt(T);
    }
    Integer OwnHeight(Integer Id) const { return Id == NewRowId ? Grid->DefaultRowHeight() : 20 + Id; }

    // The contracted node over the row at real position Pos (its own span
    // only), by the grid's node states: 'h' hiding, 's' suppressing, 0 none.
    char ContractedOver(Integer Pos) {
        char Way = 0;
        for (const auto& [Head, Span] : Model.Spans) {
            const Integer H = Model.At(Head);
            if (Pos <= H || Pos >= H + Span) continue;
            const TCellGraphic* G = Grid->NodeObjectOfReal(H);
            if (!G || !G->CellBoolean()) continue;
            if (!G->ContractedBySuppressing()) return 'h';
            Way = 's';
        }
        return Way;
    }

    // Every row by real index, its id and its way out of view ("h" hidden,
    // "z" shown 0 high, "?" shown at another height than its own), then the
    // node count.
    std::string GridRows() {
        std::string S;
        for (Integer Pos = 0; Pos < Grid->TotalRowCount(); ++Pos) {
            const Integer Id = IdOfReal(Pos);
            S += std::to_string(Id);
            if (Grid->IsHiddenRow(Pos))
                S += "h";
            else if (const Integer H = Grid->RowHeights(Grid->DisplRowIndex(Pos)); H == 0)
                S += "z";
            else if (H != OwnHeight(Id))
                S += "?";
            S += " ";
        }
        return S + "nodes " + std::to_string(Grid->NumNodes());
    }
    // The same as the model says: hidden exactly when HideRows or a
    // contracted hiding node took it out, 0 high exactly when it is shown
    // under a node contracted the suppressing way (by the grid's states).
    std::string ModelRows() {
        std::string S;
        for (Integer Pos = 0; Pos < Integer(Model.Ids.size()); ++Pos) {
            const Integer Id = Model.Ids[size_t(Pos)];
            const char Over = Pos < Grid->TotalRowCount() ? ContractedOver(Pos) : 0;
            S += std::to_string(Id) +
                 (Model.HiddenByUser.count(Id) || Over == 'h' ? "h"
                  : Over == 's'                               ? "z"
                                                              : "") +
                 " ";
        }
        return S + "nodes " + std::to_string(Model.Spans.size());
    }
    bool ExpectModel(const char* Step) {
        const std::string Want = ModelRows(), Got = GridRows();
        EXPECT_EQ(Got, Want) << Step;
        return Got == Want;
    }

    // The tree sort on column 1 (the ids): every level ordered by its units'
    // head rows, a node's unit covering its span and the spans of the nodes
    // inside reaching further, whose rows then keep their order; a unit
    // whose head HideRows hid keeps its slot.
    void SortModel(bool Ascending) {
        struct TUnit {
            Integer Head, End;
            bool Crossing;
        };
        const auto UnitAt = [&](Integer Pos, Integer LevelEnd) {
            TUnit U{Pos, Pos + 1, false};
            const auto It = Model.Spans.find(Model.Ids[size_t(Pos)]);
            if (It == Model.Spans.end()) return U;
            U.End = std::min(Pos + It->second, LevelEnd);
            for (Integer k = Pos + 1; k < U.End; ++k)
                if (const auto In = Model.Spans.find(Model.Ids[size_t(k)]);
                    In != Model.Spans.end() && std::min(k + In->second, LevelEnd) > U.End) {
                    U.End = std::min(k + In->second, LevelEnd);
                    U.Crossing = true;
                }
            return U;
        };
        const auto HiddenHead = [&](const TUnit& U) {
            return Model.HiddenByUser.count(Model.Ids[size_t(U.Head)]) > 0;
        };
        std::vector<Integer> Order;
        const std::function<void(Integer, Integer)> Level = [&](Integer Begin, Integer End) {
            std::vector<TUnit> Units, Shown;
            for (Integer Pos = Begin; Pos < End;) {
                Units.push_back(UnitAt(Pos, End));
                if (!HiddenHead(Units.back())) Shown.push_back(Units.back());
                Pos = Units.back().End;
            }
            std::stable_sort(Shown.begin(), Shown.end(), [&](const TUnit& A, const TUnit& B) {
                const Integer a = Model.Ids[size_t(A.Head)], b = Model.Ids[size_t(B.Head)];
                return Ascending ? a < b : a > b;
            });
            size_t Next = 0;
            for (const TUnit& U : Units) {
                const TUnit& Emitted = HiddenHead(U) ? U : Shown[Next++];
                Order.push_back(Model.Ids[size_t(Emitted.Head)]);
                for (Integer k = Emitted.Head + 1; Emitted.Crossing && k < Emitted.End; ++k)
                    Order.push_back(Model.Ids[size_t(k)]);
                if (!Emitted.Crossing && Emitted.End > Emitted.Head + 1) Level(Emitted.Head + 1, Emitted.End);
            }
        };
        Level(1, Integer(Model.Ids.size()) - 1);
        std::copy(Order.begin(), Order.end(), Model.Ids.begin() + 1);
    }

    // The node row Head with the rows out of view after it goes to just
    // after the header, or to just before the footer row.
    void MoveModel(Integer Head, bool ToFirst) {
        Integer Pos = Model.At(Head), End = Pos + 1;
        while (End < Integer(Model.Ids.size()) - 1 &&
               (Grid->IsHiddenRow(End) || Grid->RowHeights(Grid->DisplRowIndex(End)) == 0))
            ++End;
        std::vector<Integer> Unit(Model.Ids.begin() + Pos, Model.Ids.begin() + End);
        Model.Ids.erase(Model.Ids.begin() + Pos, Model.Ids.begin() + End);
        Model.Ids.insert(ToFirst ? Model.Ids.begin() + 1 : Model.Ids.end() - 1, Unit.begin(), Unit.end());
    }

    TPlainModel Model;
};

struct TShape {
    const char* Name;
    std::vector<std::pair<Integer, Integer>> Nodes; // AddNode in this order; contracted bottom up
};
const TShape Shapes[] = {
    {"single", {{3, 3}}},
    {"nested", {{2, 5}, {3, 2}}},
    {"crossing", {{5, 2}, {3, 3}}}, // the second reaches into the first
};

struct TNextStep {
    const char* Name;
    // Acts on the grid and the model; Head is the topmost node's id.
    std::function<void(SuppressedNodeRoutesTest&, TTestCore*, TPlainModel&, Integer Head)> Act;
};

struct TOpening {
    const char* Name;
    std::function<void(TTestCore*, TPlainModel&)> Open;
};

} // namespace

TEST_F(SuppressedNodeRoutesTest, EveryRowKeepsItsPlaceHeightAndStateThroughEveryRoute) {
    const auto Shown = [](TTestCore* G, TPlainModel& M, Integer Id) { return G->DisplRowIndex(M.At(Id)); };
    const TNextStep Steps[] = {
        {"Sort ascending",
         [](SuppressedNodeRoutesTest& T, TTestCore* G, TPlainModel&, Integer) {
             T.SortModel(true);
             G->Sort(1, sdAscending);
         }},
        {"Sort descending",
         [](SuppressedNodeRoutesTest& T, TTestCore* G, TPlainModel&, Integer) {
             T.SortModel(false);
             G->Sort(1, sdDescending);
         }},
        {"MoveRow to the first body row",
         [&](SuppressedNodeRoutesTest& T, TTestCore* G, TPlainModel& M, Integer Head) {
             const Integer D = Shown(G, M, Head);
             T.MoveModel(Head, true);
             G->MoveRow(D, 1);
         }},
        {"MoveRow to the last body row",
         [&](SuppressedNodeRoutesTest& T, TTestCore* G, TPlainModel& M, Integer Head) {
             const Integer D = Shown(G, M, Head);
             T.MoveModel(Head, false);
             G->MoveRow(D, G->RowCount() - 2);
         }},
        {"HideRows of the node row",
         [](SuppressedNodeRoutesTest&, TTestCore* G, TPlainModel& M, Integer Head) {
             M.HiddenByUser.insert(Head);
             G->HideRows(M.At(Head), M.At(Head));
         }},
        {"HideRows of the node row and the row after it",
         [](SuppressedNodeRoutesTest&, TTestCore* G, TPlainModel& M, Integer Head) {
             const Integer At = M.At(Head);
             M.HiddenByUser.insert(Head);
             M.HiddenByUser.insert(M.Ids[size_t(At + 1)]);
             G->HideRows(At, At + 1);
         }},
        {"SaveToStream and LoadFromStream",
         [](SuppressedNodeRoutesTest&, TTestCore* G, TPlainModel& M, Integer) {
             // What is loaded is texts alone: no node, every row shown.
             M.Spans.clear();
             M.HiddenByUser.clear();
             TMemoryStream Stream;
             G->SaveToStream(&Stream);
             Stream.SetPosition(0);
             G->LoadFromStream(&Stream);
         }},
        {"InsertRows before the node",
         [&](SuppressedNodeRoutesTest&, TTestCore* G, TPlainModel& M, Integer Head) {
             const Integer D = Shown(G, M, Head);
             M.Ids.insert(M.Ids.begin() + M.At(Head), NewRowId);
             G->InsertRows(D, 1);
             G->SetCells(1, D, IntToStr(NewRowId));
         }},
        {"RemoveRows before the node",
         [&](SuppressedNodeRoutesTest&, TTestCore* G, TPlainModel& M, Integer Head) {
             const Integer D = Shown(G, M, Head);
             M.Ids.erase(M.Ids.begin() + M.At(Head) - 1);
             G->RemoveRows(D - 1, 1);
         }},
    };
    const TOpening Openings[] = {
        {"ExpandNode, top down",
         [](TTestCore* G, TPlainModel& M) {
             for (const Integer Head : M.Heads())
                 G->ExpandNode(M.At(Head));
         }},
        {"ExpandAll", [](TTestCore* G, TPlainModel&) { G->ExpandAll(); }},
        {"RemoveAllNodes",
         [](TTestCore* G, TPlainModel& M) {
             G->RemoveAllNodes();
             M.Spans.clear();
         }},
        {"UnHideRowsAll",
         [](TTestCore* G, TPlainModel& M) {
             G->UnHideRowsAll();
             M.HiddenByUser.clear();
         }},
    };
    for (const TShape& Shape : Shapes)
        for (const bool Suppressing : {false, true})
            for (const TNextStep& Step : Steps)
                for (const TOpening& Opening : Openings) {
                    SCOPED_TRACE(std::string(Shape.Name) + (Suppressing ? ", suppressing, " : ", hiding, ") +
                                 Step.Name + ", " + Opening.Name);
                    NewGrid();
                    Fill();
                    Grid->SetFilterType(Suppressing ? ftSuppress : ftHide);
                    Integer Head = Rows;
                    for (const auto& [At, Span] : Shape.Nodes) {
                        Grid->AddNode(At, Span);
                        Model.Spans[At] = Span;
                        Head = std::min(Head, At);
                    }
                    // Contracted bottom up.
                    std::vector<Integer> Order;
                    for (const auto& Node : Shape.Nodes)
                        Order.push_back(Node.first);
                    std::sort(Order.rbegin(), Order.rend());
                    for (const Integer At : Order)
                        Grid->ContractNode(At);
                    if (!ExpectModel("contracted")) continue;
                    Step.Act(*this, Grid, Model, Head);
                    if (!ExpectModel("after the step")) continue;
                    Opening.Open(Grid, Model);
                    if (!ExpectModel("opened")) continue;
                    Grid->ExpandAll();
                    Grid->UnHideRowsAll();
                    Model.HiddenByUser.clear();
                    if (!ExpectModel("everything shown")) continue;
                    for (Integer r = 0; r < Grid->RowCount(); ++r)
                        EXPECT_FALSE(Grid->GetNodeState(r)) << "row " << IdOfReal(Grid->RealRowIndex(r));
                }
}

namespace {
std::string ZeroHighRows(TTestCore* G) {
    std::string S;
    for (Integer r = 0; r < G->RowCount(); ++r)
        if (G->RowHeights(r) == 0) S += " " + Utf8(G->Cells(1, r));
    return S;
}
} // namespace

// A node contracted the suppressing way inside another's span, the spans
// crossing, then sorted on each column both ways: the child stays with its
// node, and opening everything shows every row.
TEST_F(SuppressedNodeRoutesTest, CrossingSpansSortedKeepTheSuppressedChildWithItsNode) {
    for (Integer Col = 1; Col <= 3; ++Col)
        for (const TSortDirection Direction : {sdAscending, sdDescending}) {
            SCOPED_TRACE("column " + std::to_string(Col) + (Direction == sdAscending ? " up" : " down"));
            NewGrid();
            Fill();
            Grid->AddNode(9, 2);
            Grid->SetFilterType(ftSuppress);
            Grid->AddNode(7, 3);
            Grid->ContractNode(9);
            Grid->Sort(Col, Direction);
            Integer NodeRow = -1;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                if (Grid->Cells(1, r) == u"9") NodeRow = r;
            ASSERT_GE(NodeRow, 0);
            EXPECT_EQ(Utf8(Grid->Cells(1, NodeRow + 1)), "10");
            EXPECT_EQ(ZeroHighRows(Grid), " 10");
            Grid->ExpandAll();
            EXPECT_EQ(ZeroHighRows(Grid), "");
        }
}

// A load replaces every row: none stays suppressed, whatever suppressed it
// (filter levels of either way, a node, a call), and nothing stays filtered.
TEST_F(SuppressedNodeRoutesTest, RowsLoadedOverSuppressedRowsAreShownAtTheirHeights) {
    Fill();
    Grid->Filter()->Clear();
    Grid->Filter()->Add(2, u"a*", foNONE);
    Grid->SetFilterActive(true); // hides the even rows
    Grid->SetFilterType(ftSuppress);
    Grid->Filter()->Clear();
    Grid->Filter()->Add(1, u"<5", foNONE);
    Grid->ApplyFilter(); // suppresses 5, 7, 9
    Grid->AddNode(1, 2);
    Grid->ContractNode(1); // suppresses 3
    Grid->SuppressRow(Grid->RowCount() - 1);
    TMemoryStream Stream;
    Grid->SaveToStream(&Stream);
    Stream.SetPosition(0);
    Grid->LoadFromStream(&Stream);
    EXPECT_EQ(Grid->RowCount(), Rows);
    for (Integer r = 0; r < Rows; ++r)
        EXPECT_EQ(Grid->RowHeights(r), 20 + r) << "row " << r;
    EXPECT_FALSE(Grid->FilterActive());
    EXPECT_EQ(Grid->NumNodes(), 0);
    EXPECT_FALSE(Grid->RemoveLastFilter());
    for (Integer r = 0; r < Rows; ++r)
        EXPECT_EQ(Grid->RowHeights(r), 20 + r) << "after RemoveLastFilter, row " << r;
}

// A node contracted the suppressing way, moved to the last body row: it
// lands there with its children, above the footer row.
TEST_F(SuppressedNodeRoutesTest, ASuppressContractedNodeMovesToTheLastBodyRow) {
    Fill();
    Grid->SetFilterType(ftSuppress);
    Grid->AddNode(2, 3);
    Grid->ContractNode(2);
    Grid->MoveRow(2, 10);
    std::string Ids;
    for (Integer r = 1; r < Grid->RowCount(); ++r)
        Ids += Utf8(Grid->Cells(1, r)) + " ";
    EXPECT_EQ(Ids, "1 5 6 7 8 9 10 2 3 4 11 ");
    EXPECT_EQ(ZeroHighRows(Grid), " 3 4");
    EXPECT_TRUE(Grid->GetNodeState(8));
}
