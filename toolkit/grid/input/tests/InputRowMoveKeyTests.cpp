// Ctrl+Up and Ctrl+Down with CursorMoveRows, pressed through the window
// system on grids whose rows are partly out of view, each way a row can go:
// the moved records change places with the record in view next to them,
// the ones out of view go along with the record in view above them, and
// the current row and the selection stay on their records.

#include "InputTestSupport.h"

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

enum class TWay { None, HideRows, FilterHiding, FilterSuppressing, NodesHiding, NodesSuppressing };

const char* WayName(TWay Way) {
    switch (Way) {
    case TWay::None: return "every row in view";
    case TWay::HideRows: return "HideRows";
    case TWay::FilterHiding: return "hiding filter";
    case TWay::FilterSuppressing: return "suppressing filter";
    case TWay::NodesHiding: return "nodes contracted hiding";
    case TWay::NodesSuppressing: return "nodes contracted suppressing";
    }
    return "";
}

constexpr TWay Ways[] = {TWay::None,         TWay::HideRows,          TWay::FilterHiding,
                         TWay::FilterSuppressing, TWay::NodesHiding, TWay::NodesSuppressing};

// Twelve records under a header row and above a fixed footer; records 2, 5,
// 6, 9 and 12 go out of view (as the children of nodes 1, 4, 8 and 11).
constexpr Integer Records = 12;
bool GoesOut(TWay Way, Integer Rec) {
    return Way != TWay::None && (Rec == 2 || Rec == 5 || Rec == 6 || Rec == 9 || Rec == 12);
}
String RecordText(Integer Rec) { return u"a" + IntToStr(Rec); }
Integer RowHeightOf(Integer Rec) { return 20 + Rec; }

// The records as the user sees them: each record in view with the records
// out of view after it, which move with it.
class TRecordsModel {
public:
    explicit TRecordsModel(TWay Way) {
        for (Integer Rec = 1; Rec <= Records; ++Rec)
            if (GoesOut(Way, Rec))
                Units.back().push_back(Rec);
            else
                Units.push_back({Rec});
    }
    std::vector<Integer> InView() const {
        std::vector<Integer> Heads;
        for (const auto& U : Units) Heads.push_back(U.front());
        return Heads;
    }
    Integer IndexInView(Integer Rec) const {
        const std::vector<Integer> Heads = InView();
        return Integer(std::find(Heads.begin(), Heads.end(), Rec) - Heads.begin());
    }
    // The records in view First .. Last change places with the next record
    // in view, when there is one.
    void MoveBlock(Integer First, Integer Last, bool Down) {
        const Integer I0 = std::min(IndexInView(First), IndexInView(Last));
        const Integer I1 = std::max(IndexInView(First), IndexInView(Last));
        const auto At = [this](Integer I) { return Units.begin() + I; };
        if (Down && I1 + 1 < Integer(Units.size())) std::rotate(At(I0), At(I1 + 1), At(I1 + 2));
        if (!Down && I0 > 0) std::rotate(At(I0 - 1), At(I0), At(I1 + 1));
    }
    // Every record in order, as the real rows hold them.
    std::string Order() const {
        std::string S = "h ";
        for (const auto& U : Units)
            for (const Integer Rec : U) S += "a" + std::to_string(Rec) + " ";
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
        const std::vector<Integer> Heads = InView();
        std::string S;
        for (Integer I = std::min(IndexInView(A), IndexInView(B)); I <= std::max(IndexInView(A), IndexInView(B));
             ++I)
            S += "a" + std::to_string(Heads[size_t(I)]) + " ";
        return S;
    }

private:
    std::vector<std::vector<Integer>> Units;
};

}  // namespace

class RowMoveKeyTest : public GridFormTest<TTestInput> {
protected:
    void SetUp() override {
        GridFormTest<TTestInput>::SetUp();
        Show();
    }
    // A new grid of the records with a header row, fixed column 0 and a
    // fixed footer, each row at its own height, the records that go out
    // taken out of view the way asked.
    void Build(TWay Way) {
        Free(Grid);
        Grid = Create<TTestInput>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 380);
        Grid->SetColCount(4);
        Grid->SetRowCount(Records + 2);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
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
        Grid->SetOptions(O);
        Grid->Navigation()->PlainSettings().CursorMoveRows = true;
        if (Way == TWay::FilterSuppressing || Way == TWay::NodesSuppressing) Grid->SetFilterType(ftSuppress);
        switch (Way) {
        case TWay::None: break;
        case TWay::HideRows:
            for (const auto& [From, To] : {std::pair{12, 12}, {9, 9}, {5, 6}, {2, 2}}) Grid->HideRows(From, To);
            break;
        case TWay::FilterHiding:
        case TWay::FilterSuppressing:
            Grid->Filter()->Add(2, u"o", foNONE);
            Grid->SetFilterActive(true);
            break;
        case TWay::NodesHiding:
        case TWay::NodesSuppressing:
            for (const auto& [Row, Span] : {std::pair{11, 2}, {8, 2}, {4, 3}, {1, 2}}) Grid->AddNode(Row, Span);
            for (const Integer Row : {11, 8, 4, 1}) Grid->ContractNode(Row);
            break;
        }
        Grid->SetFocus();
        Pump();
    }
    // Presses a key with the modifiers held, through the window system.
    void Press(Word Key, std::initializer_list<Word> Held = {}) {
        auto& Keys = static_cast<THeadlessBackend&>(Backend());
        for (Word H : Held) Keys.PressKey(H);
        Keys.TypeKey(Key);
        for (Word H : Held) Keys.ReleaseKey(H);
        Pump();
    }
    Integer RowOf(Integer Rec) {
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(1, r) == RecordText(Rec)) return r;
        return -1;
    }
    // Makes record Current current, the selection reaching from record
    // Anchor across columns 1 .. 3.
    void Select(Integer Anchor, Integer Current) {
        Grid->FocusCell(1, RowOf(Current));
        if (Anchor != Current) Grid->PlaceSelection(TGridCoord{3, RowOf(Anchor)}, TGridCoord{1, RowOf(Current)});
    }
    std::string Order() {
        std::string S;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r) S += Utf8(Grid->AllCells(1, r)) + " ";
        return S.substr(0, S.size() - 1);
    }
    std::string Shown() {
        std::string S;
        for (Integer r = 1; r < Grid->RowCount() - 1; ++r)
            if (Grid->RowHeights(r) > 0) S += Utf8(Grid->Cells(1, r)) + ":" + std::to_string(Grid->RowHeights(r)) + " ";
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
        const bool InView = Grid->Row() >= 1 && Grid->Row() < Grid->RowCount() - 1 && Grid->RowHeights(Grid->Row()) > 0;
        if (!InView) D += "the current row " + std::to_string(Grid->Row()) + " is out of view\n";
        return D;
    }
};

// Every way out of view, one row and a block, up and down, next to the
// header or the footer and in the middle: one press, then every record, the
// selection and the current row against the model.
TEST_F(RowMoveKeyTest, CtrlUpAndDownMoveTheSelectedRecordsPastTheNextRecordInView) {
    for (const TWay Way : Ways)
        for (const bool Block : {false, true})
            for (const bool Down : {false, true})
                for (const bool Edge : {false, true}) {
                    Build(Way);
                    TRecordsModel Model(Way);
                    const std::vector<Integer> InView = Model.InView();
                    const Integer Last = Integer(InView.size()) - 1;
                    // The first index in view of the moved records.
                    const Integer First = Edge ? (Down ? Last - Integer(Block) : 0) : (Down ? 1 : 3);
                    const Integer Top = InView[size_t(First)], Bottom = InView[size_t(First + Integer(Block))];
                    // The current row at the block's far end from the move.
                    const Integer Current = Down ? Top : Bottom, Anchor = Down ? Bottom : Top;
                    Select(Anchor, Current);
                    Press(Down ? VK_DOWN : VK_UP, {VK_CONTROL});
                    Model.MoveBlock(Top, Bottom, Down);
                    EXPECT_EQ(Differences(Model, Anchor, Current), "")
                        << WayName(Way) << (Block ? ", block " : ", row ") << Top << (Down ? ", down" : ", up")
                        << (Edge ? ", at the edge" : ", in the middle");
                }
}

// Seeded chains of Ctrl+Up/Down among plain and Shift+Up/Down on each way
// out of view, checked after every press against the model: a plain step
// goes to the next record in view, Shift extends the selection over the
// records in view, Ctrl moves the selected ones.
TEST_F(RowMoveKeyTest, KeyChainsKeepTheRecordsInStepWithTheModel) {
    struct TKey {
        Word Key, Held;
        const char* Name;
    };
    const TKey Keys[] = {{VK_UP, VK_CONTROL, "Ctrl+Up"}, {VK_DOWN, VK_CONTROL, "Ctrl+Down"},
                         {VK_UP, 0, "Up"},               {VK_DOWN, 0, "Down"},
                         {VK_UP, VK_SHIFT, "Shift+Up"},  {VK_DOWN, VK_SHIFT, "Shift+Down"}};
    for (const TWay Way : Ways) {
        Build(Way);
        TRecordsModel Model(Way);
        Integer Anchor = 1, Current = 1;
        Select(Anchor, Current);
        std::mt19937 Random(7 + unsigned(Way));
        std::string Pressed;
        for (Integer Step = 0; Step < 150; ++Step) {
            const TKey& K = Keys[std::uniform_int_distribution<size_t>(0, std::size(Keys) - 1)(Random)];
            Pressed += std::string(K.Name) + " ";
            if (K.Held)
                Press(K.Key, {K.Held});
            else
                Press(K.Key);
            const bool Down = K.Key == VK_DOWN;
            if (K.Held == VK_CONTROL) {
                Model.MoveBlock(Anchor, Current, Down);
            } else {
                const std::vector<Integer> InView = Model.InView();
                const Integer I = Model.IndexInView(Current) + (Down ? 1 : -1);
                // With no record in view that way nothing changes.
                if (I >= 0 && I < Integer(InView.size())) {
                    Current = InView[size_t(I)];
                    if (K.Held != VK_SHIFT) Anchor = Current;
                }
            }
            const std::string D = Differences(Model, Anchor, Current);
            if (!D.empty()) {
                ADD_FAILURE() << WayName(Way) << " after " << Pressed << "\n" << D;
                break;
            }
        }
    }
}
