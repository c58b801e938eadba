// The user's row moves on grids whose rows are partly out of view, each way
// a row can go, and with nodes left open: Ctrl+Up and Ctrl+Down with
// CursorMoveRows, and a row dragged by its fixed cell and dropped, both
// through the window system. The moved records pass the records up to the
// one aimed at (a node with its whole span), the ones out of view go along
// with the record in view above them, and the current row and the
// selection stay on their records.

#include "InputTestSupport.h"
#include "gridbase/KelCheckBox.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace winapi;

namespace {

enum class TWay {
    None,
    HideRows,
    FilterHiding,
    FilterSuppressing,
    NodesHiding,
    NodesSuppressing,
    NodesOpen,
    NodesPartlyOpen,
    NodesPartlyOpenSuppressing
};

const char* WayName(TWay Way) {
    switch (Way) {
    case TWay::None:
        return "every row in view";
    case TWay::HideRows:
        return "HideRows";
    case TWay::FilterHiding:
        return "hiding filter";
    case TWay::FilterSuppressing:
        return "suppressing filter";
    case TWay::NodesHiding:
        return "nodes contracted hiding";
    case TWay::NodesSuppressing:
        return "nodes contracted suppressing";
    case TWay::NodesOpen:
        return "nodes open";
    case TWay::NodesPartlyOpen:
        return "nodes 4 and 11 open, the others contracted hiding";
    case TWay::NodesPartlyOpenSuppressing:
        return "nodes 4 and 11 open, the others contracted suppressing";
    }
    return "";
}

// The ways whose records in view are each a whole unit of the move.
constexpr TWay FlatWays[] = {TWay::None,         TWay::HideRows,
                             TWay::FilterHiding, TWay::FilterSuppressing,
                             TWay::NodesHiding,  TWay::NodesSuppressing};
constexpr TWay Ways[] = {TWay::None,
                         TWay::HideRows,
                         TWay::FilterHiding,
                         TWay::FilterSuppressing,
                         TWay::NodesHiding,
                         TWay::NodesSuppressing,
                         TWay::NodesOpen,
                         TWay::NodesPartlyOpen,
                         TWay::NodesPartlyOpenSuppressing};

bool HasNodes(TWay Way) {
    return Way >= TWay::NodesHiding;
}
bool Suppressing(TWay Way) {
    return Way == TWay::FilterSuppressing || Way == TWay::NodesSuppressing ||
           Way == TWay::NodesPartlyOpenSuppressing;
}

// Twelve records under a header row and above a fixed footer; records 2, 5,
// 6, 9 and 12 go out of view (as the children of nodes 1, 4, 8 and 11), or
// only 2 and 9 when nodes 4 and 11 stay open, or none when every node does.
constexpr Integer Records = 12;
bool GoesOut(TWay Way, Integer Rec) {
    if (Way == TWay::None || Way == TWay::NodesOpen) return false;
    if (Way == TWay::NodesPartlyOpen || Way == TWay::NodesPartlyOpenSuppressing) return Rec == 2 || Rec == 9;
    return Rec == 2 || Rec == 5 || Rec == 6 || Rec == 9 || Rec == 12;
}
// How the user moves rows: Ctrl+Up/Down, or a row dragged by its fixed cell
// and dropped, with the enhanced move (picture and arrows) or the platform
// grid's plain one.
enum class TRoute { Keys, Drop, PlainDrop };
const char* RouteName(TRoute Route) {
    return Route == TRoute::Keys ? "keys" : Route == TRoute::Drop ? "drop" : "plain drop";
}

String RecordText(Integer Rec) {
    return u"a" + IntToStr(Rec);
}
Integer RowHeightOf(Integer Rec) {
    return 20 + Rec;
}

// The records as the user moves them: units of a record in view with the
// records out of view after it, or of a node with its span.
class TRecordsModel {
public:
    explicit TRecordsModel(TWay Way) : Way(Way) {
        const std::vector<std::vector<Integer>> Spans = {{1, 2}, {3}, {4, 5, 6}, {7}, {8, 9}, {10}, {11, 12}};
        if (HasNodes(Way)) {
            Units = Spans;
            return;
        }
        for (Integer Rec = 1; Rec <= Records; ++Rec)
            if (GoesOut(Way, Rec))
                Units.back().push_back(Rec);
            else
                Units.push_back({Rec});
    }
    Integer UnitCount() const { return Integer(Units.size()); }
    Integer Head(Integer Unit) const { return Units[size_t(Unit)].front(); }
    // The last record in view of a unit.
    Integer Tail(Integer Unit) const {
        const auto& U = Units[size_t(Unit)];
        for (auto It = U.rbegin(); It != U.rend(); ++It)
            if (!GoesOut(Way, *It)) return *It;
        return U.front();
    }
    Integer UnitOf(Integer Rec) const {
        for (Integer I = 0; I < UnitCount(); ++I)
            if (std::count(Units[size_t(I)].begin(), Units[size_t(I)].end(), Rec)) return I;
        return -1;
    }
    std::vector<Integer> InView() const {
        std::vector<Integer> Shown;
        for (const auto& U : Units)
            for (const Integer Rec : U)
                if (!GoesOut(Way, Rec)) Shown.push_back(Rec);
        return Shown;
    }
    Integer IndexInView(Integer Rec) const {
        const std::vector<Integer> Shown = InView();
        return Integer(std::find(Shown.begin(), Shown.end(), Rec) - Shown.begin());
    }
    // The units of records First .. Last pass the unit of record Target:
    // before it going up, after it going down. Answers whether they moved.
    bool MoveOnto(Integer First, Integer Last, Integer Target) {
        const Integer I0 = std::min(UnitOf(First), UnitOf(Last)), I1 = std::max(UnitOf(First), UnitOf(Last));
        const Integer T = UnitOf(Target);
        const auto At = [this](Integer I) { return Units.begin() + I; };
        if (T >= I0 && T <= I1) return false;
        if (T > I1)
            std::rotate(At(I0), At(I1 + 1), At(T + 1));
        else
            std::rotate(At(T), At(I0), At(I1 + 1));
        return true;
    }
    // The units of records First .. Last change places with the next unit,
    // when there is one.
    void MoveBlock(Integer First, Integer Last, bool Down) {
        const Integer I0 = std::min(UnitOf(First), UnitOf(Last)), I1 = std::max(UnitOf(First), UnitOf(Last));
        if (Down && I1 + 1 < UnitCount()) MoveOnto(First, Last, Head(I1 + 1));
        if (!Down && I0 > 0) MoveOnto(First, Last, Head(I0 - 1));
    }
    // Every record in order, as the real rows hold them.
    std::string Order() const {
        std::string S = "h ";
        for (const auto& U : Units)
            for (const Integer Rec : U)
                S += "a" + std::to_string(Rec) + " ";
        return S + "footer";
    }
    // The records in view with their heights.
    std::string Shown() const {
        std::string S;
        for (const Integer Rec : InView())
            S += "a" + std::to_string(Rec) + ":" + std::to_string(RowHeightOf(Rec)) + " ";
        return S;
    }
    // The records in view from one to the other, in order.
    std::string Between(Integer A, Integer B) const {
        const std::vector<Integer> Shown = InView();
        std::string S;
        for (Integer I = std::min(IndexInView(A), IndexInView(B));
             I <= std::max(IndexInView(A), IndexInView(B)); ++I)
            S += "a" + std::to_string(Shown[size_t(I)]) + " ";
        return S;
    }

private:
    TWay Way;
    std::vector<std::vector<Integer>> Units;
};

} // namespace

class RowMoveTest : public GridFormTest<TTestInput> {
protected:
    void SetUp() override {
        GridFormTest<TTestInput>::SetUp();
        Form->SetBounds(100, 100, 600, 500);
        Show();
    }
    void TearDown() override {
        Screen->SetCursor(crDefault);
        GridFormTest<TTestInput>::TearDown();
    }
    // A new grid of the records with a header row, a fixed footer and two
    // fixed columns (column 0 holds the node glyphs, a row is dragged by
    // column 1), each row at its own height, the records that go out taken
    // out of view the way asked; every row fits in view.
    void Build(TWay Way, TRoute Route = TRoute::Drop) {
        Free(Grid);
        Grid = Create<TTestInput>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 420);
        Grid->SetColCount(5);
        Grid->SetRowCount(Records + 2);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(2);
        Grid->SetFixedFooters(1);
        Grid->SetCells(1, 0, u"h");
        Grid->SetCells(1, Records + 1, u"footer");
        for (Integer Rec = 1; Rec <= Records; ++Rec) {
            Grid->SetCells(1, Rec, RecordText(Rec));
            Grid->SetCells(2, Rec, GoesOut(Way, Rec) ? u"x" : u"o");
            Grid->SetRowHeights(Rec, RowHeightOf(Rec));
        }
        TGridOptions O = Grid->Options();
        O.Include(goRangeSelect);
        O.Include(goRowMoving);
        Grid->SetOptions(O);
        Grid->Navigation()->PlainSettings().CursorMoveRows = true;
        Grid->SetEnhRowColMove(Route != TRoute::PlainDrop);
        if (Suppressing(Way)) Grid->SetFilterType(ftSuppress);
        switch (Way) {
        case TWay::None:
            break;
        case TWay::HideRows:
            for (const auto& [From, To] : {std::pair{12, 12}, {9, 9}, {5, 6}, {2, 2}})
                Grid->HideRows(From, To);
            break;
        case TWay::FilterHiding:
        case TWay::FilterSuppressing:
            Grid->Filter()->Add(2, u"o", foNONE);
            Grid->SetFilterActive(true);
            break;
        case TWay::NodesHiding:
        case TWay::NodesSuppressing:
        case TWay::NodesOpen:
        case TWay::NodesPartlyOpen:
        case TWay::NodesPartlyOpenSuppressing:
            for (const auto& [Row, Span] : {std::pair{11, 2}, {8, 2}, {4, 3}, {1, 2}})
                Grid->AddNode(Row, Span);
            for (const Integer Row : {11, 8, 4, 1})
                if (GoesOut(Way, Row + 1)) Grid->ContractNode(Row);
            break;
        }
        Grid->SetFocus();
        Pump();
    }
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    // Presses a key with the modifiers held, through the window system.
    void Press(Word Key, std::initializer_list<Word> Held = {}) {
        for (Word H : Held)
            Input().PressKey(H);
        Input().TypeKey(Key);
        for (Word H : Held)
            Input().ReleaseKey(H);
        Pump();
    }
    void MoveMouseTo(Integer ACol, Integer ARow, Integer Dy = 0) {
        const TRect R = Grid->CellRect(ACol, ARow);
        const TPoint P = Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 + Dy));
        Input().MoveMouse(P.X, P.Y);
        Pump();
    }
    // Drags record Rec by its fixed cell and drops it on displayed row
    // Target, through the window system.
    void Drag(Integer Rec, Integer Target) { DragRow(RowOf(Rec), Target); }
    // Drags displayed row From by its fixed cell and drops it on displayed
    // row Target, through the window system.
    void DragRow(Integer From, Integer Target) {
        Tick(2);
        MoveMouseTo(1, From);
        Input().PressButton();
        Pump();
        MoveMouseTo(1, From, 4);
        MoveMouseTo(2, Target);
        Input().ReleaseButton();
        Pump();
    }
    Integer RowOf(Integer Rec) {
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(1, r) == RecordText(Rec)) return r;
        return -1;
    }
    // Makes record Current current, the selection reaching from record
    // Anchor across columns 2 .. 4.
    void Select(Integer Anchor, Integer Current) {
        Grid->FocusCell(2, RowOf(Current));
        if (Anchor != Current)
            Grid->PlaceSelection(TGridCoord{4, RowOf(Anchor)}, TGridCoord{2, RowOf(Current)});
    }
    std::string Order() {
        std::string S;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            S += Utf8(Grid->AllCells(1, r)) + " ";
        return S.substr(0, S.size() - 1);
    }
    std::string Shown() {
        std::string S;
        for (Integer r = 1; r < Grid->RowCount() - 1; ++r)
            if (Grid->RowHeights(r) > 0)
                S += Utf8(Grid->Cells(1, r)) + ":" + std::to_string(Grid->RowHeights(r)) + " ";
        return S;
    }
    std::string Selected() {
        const TGridRect S = Grid->Selection();
        std::string Recs;
        for (Integer r = S.Top; r <= S.Bottom; ++r)
            if (Grid->RowHeights(r) > 0) Recs += Utf8(Grid->Cells(1, r)) + " ";
        return Recs;
    }
    // What the grid shows against what the model says; empty when they agree.
    std::string Differences(const TRecordsModel& Model, Integer Anchor, Integer Current) {
        std::string D;
        const auto Check = [&D](const char* What, const std::string& Got, const std::string& Want) {
            if (Got != Want) D += std::string(What) + ": got \"" + Got + "\", want \"" + Want + "\"\n";
        };
        Check("order", Order(), Model.Order());
        Check("rows in view", Shown(), Model.Shown());
        Check("selected", Selected(), Model.Between(Anchor, Current));
        Check("current", Utf8(Grid->Cells(1, Grid->Row())), "a" + std::to_string(Current));
        const bool InView =
            Grid->Row() >= 1 && Grid->Row() < Grid->RowCount() - 1 && Grid->RowHeights(Grid->Row()) > 0;
        if (!InView) D += "the current row " + std::to_string(Grid->Row()) + " is out of view\n";
        return D;
    }
};

// Every way out of view and with nodes open, one row and a block, up and
// down, next to the header or the footer and in the middle, by the keys and
// by drops on the last record in view of the next unit (the footer or the
// header past the edge): then every record, the selection and the current
// row against the model.
TEST_F(RowMoveTest, KeysAndDropsMoveTheSelectedRecordsPastTheNextUnit) {
    for (const TRoute Route : {TRoute::Keys, TRoute::Drop, TRoute::PlainDrop})
        for (const TWay Way : Ways)
            for (const bool Block : {false, true})
                for (const bool Down : {false, true})
                    for (const bool Edge : {false, true}) {
                        Build(Way, Route);
                        TRecordsModel Model(Way);
                        const Integer Last = Model.UnitCount() - 1;
                        // The first unit of the moved records.
                        const Integer First = Edge ? (Down ? Last - Integer(Block) : 0) : (Down ? 1 : 3);
                        const Integer Top = Model.Head(First), Bottom = Model.Head(First + Integer(Block));
                        // The current row at the block's far end from the move.
                        const Integer Current = Down ? Top : Bottom, Anchor = Down ? Bottom : Top;
                        Select(Anchor, Current);
                        if (Route == TRoute::Keys) {
                            Press(Down ? VK_DOWN : VK_UP, {VK_CONTROL});
                        } else if (Edge) {
                            Drag(Top, Down ? Grid->RowCount() - 1 : 0);
                        } else {
                            const Integer Next = Down ? First + Integer(Block) + 1 : First - 1;
                            Drag(Top, RowOf(Model.Tail(Next)));
                        }
                        Model.MoveBlock(Top, Bottom, Down);
                        EXPECT_EQ(Differences(Model, Anchor, Current), "")
                            << RouteName(Route) << ", " << WayName(Way) << (Block ? ", block " : ", row ")
                            << Top << (Down ? ", down" : ", up")
                            << (Edge ? ", at the edge" : ", in the middle");
                    }
}

// A row dragged from outside a selection of several rows moves alone; the
// selection then stays on the current cell, on its record.
TEST_F(RowMoveTest, ARowDraggedFromOutsideTheSelectionMovesAlone) {
    for (const TRoute Route : {TRoute::Drop, TRoute::PlainDrop})
        for (const TWay Way : Ways) {
            Build(Way, Route);
            TRecordsModel Model(Way);
            const Integer Current = Model.Head(2), Moved = Model.Head(5);
            Select(Model.Head(1), Current);
            Drag(Moved, RowOf(Model.Head(0)));
            Model.MoveOnto(Moved, Moved, Model.Head(0));
            EXPECT_EQ(Differences(Model, Current, Current), "") << RouteName(Route) << ", " << WayName(Way);
        }
}

// Seeded chains of Ctrl+Up/Down among plain and Shift+Up/Down and drops of
// a record on a random row on each way out of view, checked after every
// step against the model: a plain step goes to the next record in view,
// Shift extends the selection over the records in view, Ctrl moves the
// selected ones, a drop the selected ones when the dragged record is one of
// them and else the dragged record alone.
TEST_F(RowMoveTest, KeyAndDropChainsKeepTheRecordsInStepWithTheModel) {
    struct TKey {
        Word Key, Held;
        const char* Name;
    };
    const TKey Keys[] = {{VK_UP, VK_CONTROL, "Ctrl+Up"},
                         {VK_DOWN, VK_CONTROL, "Ctrl+Down"},
                         {VK_UP, 0, "Up"},
                         {VK_DOWN, 0, "Down"},
                         {VK_UP, VK_SHIFT, "Shift+Up"},
                         {VK_DOWN, VK_SHIFT, "Shift+Down"},
                         {0, 0, "drop"}};
    for (const TRoute Route : {TRoute::Drop, TRoute::PlainDrop})
        for (const TWay Way : FlatWays) {
            Build(Way, Route);
            TRecordsModel Model(Way);
            Integer Anchor = 1, Current = 1;
            Select(Anchor, Current);
            std::mt19937 Random(7 + unsigned(Way) + 16 * unsigned(Route));
            const auto Pick = [&Random](Integer Count) {
                return Integer(std::uniform_int_distribution<Integer>(0, Count - 1)(Random));
            };
            std::string Done;
            for (Integer Step = 0; Step < 120; ++Step) {
                const TKey& K = Keys[size_t(Pick(Integer(std::size(Keys))))];
                const bool Down = K.Key == VK_DOWN;
                const std::vector<Integer> InView = Model.InView();
                // A step with no record in view that way is not the moves'
                // business: the chain takes none.
                const Integer StepTo = Model.IndexInView(Current) + (Down ? 1 : -1);
                const bool Stepping = K.Key != 0 && K.Held != VK_CONTROL;
                if (Stepping && (StepTo < 0 || StepTo >= Integer(InView.size()))) continue;
                if (K.Key == 0) {
                    // A record in view dropped on a record in view or the footer.
                    const Integer Dragged = InView[size_t(Pick(Integer(InView.size())))];
                    const Integer On = Pick(Integer(InView.size()) + 1);
                    const bool OnFooter = On == Integer(InView.size());
                    const Integer Target = OnFooter ? InView.back() : InView[size_t(On)];
                    Done += "drop a" + std::to_string(Dragged) + " on " +
                            (OnFooter ? std::string("footer") : "a" + std::to_string(Target)) + ", ";
                    Drag(Dragged, OnFooter ? Grid->RowCount() - 1 : RowOf(Target));
                    const Integer I = Model.IndexInView(Dragged);
                    const bool InSelection =
                        I >= std::min(Model.IndexInView(Anchor), Model.IndexInView(Current)) &&
                        I <= std::max(Model.IndexInView(Anchor), Model.IndexInView(Current));
                    if (InSelection)
                        Model.MoveOnto(Anchor, Current, Target);
                    else if (Model.MoveOnto(Dragged, Dragged, Target))
                        Anchor = Current;
                } else {
                    Done += std::string(K.Name) + ", ";
                    if (K.Held)
                        Press(K.Key, {K.Held});
                    else
                        Press(K.Key);
                    if (K.Held == VK_CONTROL) {
                        Model.MoveBlock(Anchor, Current, Down);
                    } else {
                        Current = InView[size_t(StepTo)];
                        if (K.Held != VK_SHIFT) Anchor = Current;
                    }
                }
                const std::string D = Differences(Model, Anchor, Current);
                if (!D.empty()) {
                    ADD_FAILURE() << RouteName(Route) << ", " << WayName(Way) << " after " << Done << "\n"
                                  << D;
                    break;
                }
            }
        }
}

// A child of an open node moves among the rows of its node only, by the
// keys and by drops: it keeps its node, a drop beyond its node's rows puts
// it at their first or last place, and at the edge of its node's rows
// nothing moves.
TEST_F(RowMoveTest, AChildOfAnOpenNodeMovesAmongItsNodesRows) {
    const struct {
        TRoute Route;
        Integer Rec;
        bool Down;  // with the keys
        Integer On; // the record dropped on
        const char* Order;
    } Cases[] = {
        {TRoute::Keys, 5, true, 0, "a4 a6 a5"},        {TRoute::Keys, 6, false, 0, "a4 a6 a5"},
        {TRoute::Keys, 5, false, 0, "a4 a5 a6"},       {TRoute::Keys, 6, true, 0, "a4 a5 a6"},
        {TRoute::Drop, 5, false, 6, "a4 a6 a5"},       {TRoute::Drop, 6, false, 5, "a4 a6 a5"},
        {TRoute::Drop, 5, false, 1, "a4 a5 a6"},       {TRoute::Drop, 6, false, 10, "a4 a5 a6"},
        {TRoute::PlainDrop, 5, false, 12, "a4 a6 a5"},
    };
    for (const auto& C : Cases) {
        Build(TWay::NodesOpen, C.Route);
        Select(C.Rec, C.Rec);
        if (C.Route == TRoute::Keys)
            Press(C.Down ? VK_DOWN : VK_UP, {VK_CONTROL});
        else
            Drag(C.Rec, RowOf(C.On));
        const std::string Want = std::string("h a1 a2 a3 ") + C.Order + " a7 a8 a9 a10 a11 a12 footer";
        const std::string Where =
            C.Route == TRoute::Keys ? (C.Down ? " down" : " up") : " onto a" + std::to_string(C.On);
        EXPECT_EQ(Order(), Want) << RouteName(C.Route) << ", a" << C.Rec << Where;
        EXPECT_EQ(Grid->GetParentRow(Grid->Row()), RowOf(4)) << RouteName(C.Route) << ", a" << C.Rec;
        EXPECT_EQ(Grid->Cells(1, Grid->Row()), RecordText(C.Rec)) << RouteName(C.Route) << ", a" << C.Rec;
    }
}

// While a row is dragged with the enhanced move, the arrows mark where the
// drop puts the rows: going up, the top of the dragged record's row after
// the release, going down, the bottom of the last moved row in view; none
// when the drop moves nothing. Over leaves, a child of an open node, a
// contracted node and the footer, up and down, with the children of the
// contracted nodes hidden or kept 0 high.
TEST_F(RowMoveTest, TheDropArrowsMarkWhereTheDropPutsTheRows) {
    constexpr Integer Footer = -1;
    const struct {
        const char* Name;
        Integer Rec, On; // dragged, and dropped on (Footer: the footer row)
        Integer Tail;    // the last moved record in view
        bool Up;
        const char* Order; // the records from the first on, after the drop
    } Cases[] = {
        {"a leaf down over a leaf", 3, 7, 3, false, "a1 a2 a4 a5 a6 a7 a3 a8"},
        {"a leaf up over a leaf", 10, 7, 10, true, "a1 a2 a3 a4 a5 a6 a10 a7 a8"},
        {"a leaf down over a child of an open node", 3, 5, 3, false, "a1 a2 a4 a5 a6 a3 a7"},
        {"a leaf up over a child of an open node", 7, 6, 7, true, "a1 a2 a3 a7 a4 a5 a6 a8"},
        {"a leaf down over a contracted node", 3, 8, 3, false, "a1 a2 a4 a5 a6 a7 a8 a9 a3 a10"},
        {"a leaf up over a contracted node", 10, 8, 10, true, "a1 a2 a3 a4 a5 a6 a7 a10 a8"},
        {"a contracted node up over a leaf", 8, 3, 8, true, "a1 a2 a8 a9 a3 a4"},
        {"an open node down over a leaf", 4, 7, 6, false, "a1 a2 a3 a7 a4 a5 a6 a8"},
        {"a leaf down over the footer", 3, Footer, 3, false, "a1 a2 a4 a5 a6 a7 a8 a9 a10 a11 a12 a3 footer"},
        {"a child beyond its node's rows", 5, 12, 5, false, "a1 a2 a3 a4 a6 a5 a7"},
        {"a child over its node's row", 6, 4, 6, true, "a1 a2 a3 a4 a6 a5 a7"},
        {"a child above its node's rows, at their first place", 5, 1, 5, true, "a1 a2 a3 a4 a5 a6 a7"},
        {"a leaf over itself", 7, 7, 7, true, "a1 a2 a3 a4 a5 a6 a7 a8"},
    };
    for (const TWay Way : {TWay::NodesPartlyOpen, TWay::NodesPartlyOpenSuppressing})
        for (const auto& C : Cases) {
            Build(Way);
            Select(C.Rec, C.Rec);
            const Integer Target = C.On == Footer ? Grid->RowCount() - 1 : RowOf(C.On);
            Tick(2);
            MoveMouseTo(1, RowOf(C.Rec));
            Input().PressButton();
            Pump();
            MoveMouseTo(1, RowOf(C.Rec), 4);
            // The arrows stand for the target of the move event before.
            MoveMouseTo(2, Target);
            MoveMouseTo(2, Target, 1);
            const TArrowWindow *Left = Grid->MoveArrow(arrLeft), *Right = Grid->MoveArrow(arrRight);
            const bool Shown = Left && Left->Visible() && Right && Right->Visible();
            const Integer MarkY = Shown ? Left->BoundsRect().Top + 5 : -1;
            const Integer RightY = Shown ? Right->BoundsRect().Top + 5 : -1;
            const std::string Before = Order();
            Input().ReleaseButton();
            Pump();
            const std::string Trace = std::string(C.Name) + ", " + WayName(Way);
            const std::string Want = std::string("h ") + C.Order;
            EXPECT_EQ(Order().substr(0, Want.size()), Want) << Trace;
            if (Order() == Before) {
                EXPECT_FALSE(Shown) << Trace;
                continue;
            }
            ASSERT_TRUE(Shown) << Trace;
            const TRect Landed = Grid->CellRect(1, RowOf(C.Rec)), Last = Grid->CellRect(1, RowOf(C.Tail));
            EXPECT_EQ(MarkY, Grid->ClientToScreen(TPoint(0, C.Up ? Landed.Top : Last.Bottom)).Y) << Trace;
            EXPECT_EQ(RightY, MarkY) << Trace;
        }
}

// Up at the first row in view and Down at the last one above the footer
// move nothing, whether the row beyond is the header, the footer or a row
// kept 0 high: the current row, the selected cells and the selected rows
// stay as they were, at both ends alike.
TEST_F(RowMoveTest, UpAndDownWithNoRowToGoToKeepTheSelection) {
    enum class TKind { Cells, RowSelect, DisjunctRows };
    for (const bool OutOfViewBeyond : {false, true})
        for (const bool Down : {false, true})
            for (const TKind Kind : {TKind::Cells, TKind::RowSelect, TKind::DisjunctRows}) {
                Build(TWay::None, TRoute::Keys);
                if (OutOfViewBeyond)
                    for (const Integer Rec : {1, Records})
                        Grid->SetRowHeights(RowOf(Rec), 0);
                if (Kind == TKind::RowSelect) {
                    TGridOptions O = Grid->Options();
                    O.Include(goRowSelect);
                    Grid->SetOptions(O);
                }
                if (Kind == TKind::DisjunctRows)
                    Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
                const Integer End = Down ? Records - Integer(OutOfViewBeyond) : 1 + Integer(OutOfViewBeyond);
                const Integer Other = Down ? End - 3 : End + 3;
                Select(Other, End);
                if (Kind == TKind::DisjunctRows)
                    for (const Integer Rec : {Other, End})
                        Grid->SetRowSelect(RowOf(Rec), true);
                const TGridRect Before = Grid->Selection();
                const Integer SelectedRows = Grid->RowSelectCount();
                Press(Down ? VK_DOWN : VK_UP);
                const std::string Trace = std::string(Down ? "Down" : "Up") + ", kind " +
                                          std::to_string(int(Kind)) +
                                          (OutOfViewBeyond ? ", a row out of view beyond" : "");
                EXPECT_EQ(Grid->Row(), RowOf(End)) << Trace;
                EXPECT_EQ(Grid->Selection(), Before) << Trace;
                EXPECT_EQ(Grid->RowSelectCount(), SelectedRows) << Trace;
            }
    // A Down that appends a row goes to it, and the selected rows follow the
    // step as for any other.
    Build(TWay::None, TRoute::Keys);
    Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    Grid->Navigation()->PlainSettings().AppendOnArrowDown = true;
    Select(Records - 3, Records);
    for (const Integer Rec : {Records - 3, Records})
        Grid->SetRowSelect(RowOf(Rec), true);
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), RowOf(Records) + 1);
    EXPECT_EQ(Grid->RowSelectCount(), 1);
}

// A group of a grouped grid with summary rows moves as one with its summary
// row, by Ctrl+Down and Ctrl+Up on its node row and by drops of its node
// row: onto a row of another group or onto its summary row, the group lands
// past that whole group, never between a group's rows and its summary row.
// A summary row asked to move on its own, by the keys or a drop, stays
// after its group's rows and nothing moves, as a first child asked up stays
// in its node. GroupSum then writes each group's own sum into its summary
// row.
TEST_F(RowMoveTest, AGroupMovesWithItsSummaryRow) {
    constexpr const char* Unmoved = "x: a1 a3 a5 =21.00 | y: a2 a4 =4.00 | z: a6 =4.00";
    const struct {
        TRoute Route;
        char Group;   // the group whose node row moves
        bool Down;    // with the keys
        char On;      // dropped on a row of this group
        bool Summary; // dropped on that group's summary row
        const char* Order;
        bool BySummary = false; // the group's summary row moves, not its node row
    } Cases[] = {
        {TRoute::Keys, 'x', true, 0, false, "y: a2 a4 =4.00 | x: a1 a3 a5 =21.00 | z: a6 =4.00"},
        {TRoute::Keys, 'y', false, 0, false, "y: a2 a4 =4.00 | x: a1 a3 a5 =21.00 | z: a6 =4.00"},
        {TRoute::Keys, 'y', true, 0, false, "x: a1 a3 a5 =21.00 | z: a6 =4.00 | y: a2 a4 =4.00"},
        {TRoute::Drop, 'x', false, 'y', false, "y: a2 a4 =4.00 | x: a1 a3 a5 =21.00 | z: a6 =4.00"},
        {TRoute::Drop, 'x', false, 'y', true, "y: a2 a4 =4.00 | x: a1 a3 a5 =21.00 | z: a6 =4.00"},
        {TRoute::Drop, 'z', false, 'x', false, "z: a6 =4.00 | x: a1 a3 a5 =21.00 | y: a2 a4 =4.00"},
        {TRoute::Drop, 'z', false, 'x', true, "z: a6 =4.00 | x: a1 a3 a5 =21.00 | y: a2 a4 =4.00"},
        {TRoute::PlainDrop, 'x', false, 'z', true, "y: a2 a4 =4.00 | z: a6 =4.00 | x: a1 a3 a5 =21.00"},
        {TRoute::Keys, 'x', true, 0, false, Unmoved, true},
        {TRoute::Keys, 'y', false, 0, false, Unmoved, true},
        {TRoute::Keys, 'y', true, 0, false, Unmoved, true},
        {TRoute::Keys, 'z', false, 0, false, Unmoved, true},
        {TRoute::Drop, 'y', false, 'x', false, Unmoved, true},
        {TRoute::Drop, 'z', false, 'x', true, Unmoved, true},
        {TRoute::Drop, 'x', false, 'z', false, Unmoved, true},
        {TRoute::Drop, 'x', false, 'y', true, Unmoved, true},
        {TRoute::PlainDrop, 'y', false, 'z', true, Unmoved, true},
        {TRoute::PlainDrop, 'z', false, 'y', false, Unmoved, true},
    };
    // The groups in order, each as its records and its summary's text.
    const auto Groups = [this] {
        std::string S;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r))
                S += (S.empty() ? "" : " | ") + Utf8(Grid->Cells(2, r)) + ":";
            else if (Grid->IsSummary(r))
                S += " =" + Utf8(Grid->Cells(3, r));
            else
                S += " " + Utf8(Grid->Cells(1, r));
        return S;
    };
    const auto NodeOf = [this](char Group) {
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r) && Grid->Cells(2, r) == String(1, Char(Group))) return r;
        return Integer(-1);
    };
    // The summary row of the group at Node, or the group's last row.
    const auto Last = [this](Integer Node, bool Summary) {
        Integer r = Node + 1;
        while (!Grid->IsSummary(r))
            ++r;
        return Summary ? r : r - 1;
    };
    for (const auto& C : Cases) {
        Free(Grid);
        Grid = Create<TTestInput>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 420);
        Grid->SetColCount(5);
        Grid->SetRowCount(7);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(2);
        const char16_t* Data[][2] = {{u"5", u"x"}, {u"3", u"y"}, {u"9", u"x"},
                                     {u"1", u"y"}, {u"7", u"x"}, {u"4", u"z"}};
        for (Integer Rec = 1; Rec <= 6; ++Rec) {
            Grid->SetCells(1, Rec, RecordText(Rec));
            Grid->SetCells(3, Rec, Data[Rec - 1][0]);
            Grid->SetCells(4, Rec, Data[Rec - 1][1]);
        }
        TGridOptions O = Grid->Options();
        O.Include(goRowMoving);
        Grid->SetOptions(O);
        Grid->Navigation()->PlainSettings().CursorMoveRows = true;
        Grid->SetEnhRowColMove(C.Route != TRoute::PlainDrop);
        Grid->SortSettings()->SetAutoSortForGrouping(true);
        Grid->Grouping()->SetSummary(true);
        Grid->Group(4);
        // The captions went to column 2, the values stand in column 3.
        Grid->GroupSum(3);
        Grid->SetFocus();
        Pump();
        ASSERT_EQ(Groups(), "x: a1 a3 a5 =21.00 | y: a2 a4 =4.00 | z: a6 =4.00");
        // The row that moves, where it stands now and after the move.
        const auto Moving = [&] { return C.BySummary ? Last(NodeOf(C.Group), true) : NodeOf(C.Group); };
        Grid->FocusCell(2, Moving());
        if (C.Route == TRoute::Keys)
            Press(C.Down ? VK_DOWN : VK_UP, {VK_CONTROL});
        else
            DragRow(Moving(), Last(NodeOf(C.On), C.Summary));
        const std::string Trace = std::string(RouteName(C.Route)) + ", group " + C.Group +
                                  (C.BySummary ? "'s summary row" : "") +
                                  (C.Route == TRoute::Keys ? (C.Down ? " down" : " up")
                                                           : std::string(" onto ") + C.On +
                                                                 (C.Summary ? "'s summary" : "'s last row"));
        EXPECT_EQ(Groups(), C.Order) << Trace;
        EXPECT_EQ(Grid->Row(), Moving()) << Trace;
        Grid->GroupSum(3);
        EXPECT_EQ(Groups(), C.Order) << Trace << ", summed again";
    }
}
