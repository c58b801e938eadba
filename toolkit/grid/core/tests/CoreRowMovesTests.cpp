// Row moves (MoveRow, MoveRows) on grids whose rows are partly out of view:
// what travels with a moved row and where a block lands are the same
// whichever way its neighbours went out of view, and a move costs the rows
// it moves, not the rows before them.

#include "OutOfViewRecordsTest.h"
#include "RecordGridsSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

using TWay = OutOfViewRecordsTest::TWay;

// Every record of a grid with everything shown again: its texts, whether it
// is a node and its span, and its height.
String RecordsShown(TTestCore* G) {
    G->SetFilterActive(false);
    G->ExpandAll();
    G->UnHideRowsAll();
    String S;
    for (Integer r = 1; r < G->RowCount(); ++r) {
        S += G->Cells(1, r) + u"/" + G->Cells(3, r);
        if (G->IsNode(r)) S += u"*" + IntToStr(G->GetNodeSpan(r));
        S += u":" + IntToStr(G->RowHeights(r)) + u" ";
    }
    return S;
}

struct TMove {
    const char* Name;
    // Records named by their number; To 0 stands for "after the last row".
    Integer From, To, Count;   // Count 0: MoveRow
};

}  // namespace

class RowMovesOutOfViewTest : public OutOfViewRecordsTest {
protected:
    // The records, each row at its own height, taken out of view the way
    // asked; one move, then everything shown again.
    String Moved(TWay Way, const TMove& Move) {
        const TGridFilterType Type = Suppressing(Way) ? ftSuppress : ftHide;
        TTestCore* G = MakeRecords(Type, [](Integer Col, Integer r) {
            return (Col == 1 ? u"a" : u"c") + IntToStr(r);
        });
        for (Integer r = 1; r <= Records; ++r) G->SetRowHeights(r, 20 + r);
        if (ByNodes(Way)) AddNodes(G);
        PutOutOfView(G, Way);
        const Integer From = RowHolding(G, u"a" + IntToStr(Move.From));
        const Integer To = Move.To > 0 ? RowHolding(G, u"a" + IntToStr(Move.To)) : G->RowCount();
        if (Move.Count == 0)
            G->MoveRow(From, std::min(To, G->RowCount() - 1));
        else
            G->MoveRows(From, To, Move.Count);
        return RecordsShown(G);
    }
};

// Rows a suppressing filter keeps out of view travel and are passed over as
// the rows a hiding filter keeps out: the out-of-view rows after a row go
// with it, a block counts and lands among the rows in view.
TEST_F(RowMovesOutOfViewTest, MovesUnderBothFilterTypesAgree) {
    // Records 2, 5, 6 and 9 are out of view.
    const std::vector<TMove> Moves = {
        {"MoveRow up", 8, 3, 0},          {"MoveRow up to the first row", 10, 1, 0},
        {"MoveRow down", 1, 4, 0},        {"MoveRow one down", 7, 8, 0},
        {"MoveRow down to the last row", 4, 12, 0},
        {"MoveRows up", 10, 3, 2},        {"MoveRows down", 1, 7, 2},
        {"MoveRows to the end", 3, 0, 2}, {"MoveRows to the first row", 7, 1, 3},
        {"MoveRows over its own rows", 3, 4, 2},
    };
    for (const TMove& M : Moves)
        EXPECT_EQ(Utf8(Moved(TWay::FilterSuppressing, M)), Utf8(Moved(TWay::FilterHiding, M))) << M.Name;
}

// The children of a node contracted the suppressing way travel and are passed
// over as those of a node contracted the hiding way.
TEST_F(RowMovesOutOfViewTest, MovesUnderBothWaysOfContractingAgree) {
    // Nodes 1 over 2, 4 over 5 and 6, 8 over 9, all contracted.
    const std::vector<TMove> Moves = {
        {"MoveRow node down past a node", 4, 10, 0}, {"MoveRow node onto a node", 1, 4, 0},
        {"MoveRow up onto a node", 3, 1, 0},         {"MoveRow up over a node", 7, 3, 0},
        {"MoveRow down over a node", 3, 7, 0},       {"MoveRow node to the first row", 8, 1, 0},
        {"MoveRow node to the last row", 1, 12, 0},  {"MoveRow node one down", 8, 10, 0},
        {"MoveRows down over a node", 3, 10, 2},     {"MoveRows node up", 8, 3, 1},
        {"MoveRows nodes to the end", 1, 0, 3},      {"MoveRows up to the first row", 10, 1, 2},
    };
    for (const TMove& M : Moves)
        EXPECT_EQ(Utf8(Moved(TWay::NodesSuppressing, M)), Utf8(Moved(TWay::NodesHiding, M))) << M.Name;
}

// --- Moves one place at a time stay linear ---

namespace {

enum class TGrown { Plain, Nodes, HiddenRows, FilterHiding, FilterSuppressing, ContractedHiding, ContractedSuppressing };

const char* GrownName(TGrown Grown) {
    switch (Grown) {
    case TGrown::Plain: return "no nodes";
    case TGrown::Nodes: return "nodes";
    case TGrown::HiddenRows: return "every other row hidden";
    case TGrown::FilterHiding: return "hiding filter";
    case TGrown::FilterSuppressing: return "suppressing filter";
    case TGrown::ContractedHiding: return "nodes contracted hiding";
    case TGrown::ContractedSuppressing: return "nodes contracted suppressing";
    }
    return "";
}

}  // namespace

// The last rows of a long grid moved one place down each, by MoveRow and by
// MoveRows, with rows out of view each way, in a child with a limit of CPU
// time that a move walking over the rows before it cannot meet and moves
// costing their own rows meet many times over. Afterwards every record is
// there once.
TEST_F(CoreTest, MovingRowsOnePlaceAtATimeLoads) {
    constexpr Integer Rows = 100000, Moves = 2000, Tail = 8000;
    for (const bool Block : {false, true})
        for (const TGrown Grown : {TGrown::Plain, TGrown::Nodes, TGrown::HiddenRows, TGrown::FilterHiding,
                                   TGrown::FilterSuppressing, TGrown::ContractedHiding, TGrown::ContractedSuppressing}) {
            TTestCore* G = NumberedRecordsGrid(Form, Rows, [](Integer r) { return IntToStr(r % 97); });
            // Nodes and hidden rows among the rows that move.
            const bool Contracting = Grown == TGrown::ContractedHiding || Grown == TGrown::ContractedSuppressing;
            if (Grown == TGrown::Nodes || Contracting)
                for (Integer r = Rows - Tail + 1; r + 3 <= Rows; r += 4) G->AddNode(r, 3);
            if (Grown == TGrown::FilterSuppressing || Grown == TGrown::ContractedSuppressing)
                G->SetFilterType(ftSuppress);
            if (Contracting)
                for (Integer r = Rows - Tail + 1; r < G->RowCount(); ++r)
                    if (G->IsNode(r)) G->ContractNode(r);
            if (Grown == TGrown::HiddenRows)
                for (Integer r = Rows - 1; r > Rows - Tail; r -= 2) G->HideRows(r, r);
            if (Grown == TGrown::FilterHiding || Grown == TGrown::FilterSuppressing) {
                G->Filter()->Add(2, u"<50", foNONE);
                G->SetFilterActive(true);
            }
            const TChildRun Run = RunInChild(
                [&] {
                    const rlimit Limit{20, 20};
                    setrlimit(RLIMIT_CPU, &Limit);
                    for (Integer r = G->RowCount() - Moves - 1; r + 1 < G->RowCount(); ++r)
                        if (Block)
                            G->MoveRows(r, r + 2, 1);
                        else
                            G->MoveRow(r, r + 1);
                    G->SetFilterActive(false);
                    G->ExpandAll();
                    G->UnHideRowsAll();
                    if (G->RowCount() != Rows + 1) return 1;
                    std::vector<bool> Seen(size_t(Rows) + 1);
                    for (Integer r = 1; r <= Rows; ++r) {
                        const Integer Rec = StrToIntDef(G->Cells(1, r), 0);
                        if (Rec < 1 || Rec > Rows || Seen[size_t(Rec)]) return 2;
                        Seen[size_t(Rec)] = true;
                    }
                    return 0;
                },
                600);
            EXPECT_EQ(Run.ExitCode, 0) << (Block ? "MoveRows, " : "MoveRow, ") << GrownName(Grown);
            Free(G);
        }
}

// --- Edits named by the rows they work on agree for both ways out of view ---

namespace {

struct TNamedRowEdit {
    const char* Name;
    std::function<void(TTestCore*)> Run;
};

// Picks the rows holding Texts, each on its own.
void PickRowsHolding(TTestCore* G, std::initializer_list<const char16_t*> Texts) {
    G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    for (const char16_t* Text : Texts)
        G->SetRowSelect(G->RowSelectIndex(RowHolding(G, Text)), true);
}

// Runs Edit on both grids and shows everything in them again: State reads
// the same of the suppressing one as of the hiding one. Frees both.
void ExpectEditAgrees(TTestCore* Hiding, TTestCore* Suppressing, const TNamedRowEdit& Edit,
                      const std::function<String(TTestCore*)>& State) {
    Edit.Run(Hiding);
    Edit.Run(Suppressing);
    ShowEverything(Hiding);
    ShowEverything(Suppressing);
    EXPECT_EQ(Utf8(State(Suppressing)), Utf8(State(Hiding))) << Edit.Name;
    Free(Hiding);
    Free(Suppressing);
}

}  // namespace

// Every edit named by the rows it works on does the same to a grid whose
// filter hides the rows it keeps out as to one whose filter suppresses them:
// once both show everything again they hold the same rows in the same order,
// each at its own height.
TEST_F(CoreTest, EditsByNamedRowsAgreeForBothFilterTypes) {
    const auto At = [](TTestCore* G, const char16_t* Text) { return RowHolding(G, Text); };
    const std::vector<TNamedRowEdit> Edits = {
        {"SwapRows", [&](TTestCore* G) { G->SwapRows(At(G, u"r2"), At(G, u"r7")); }},
        {"MoveRow down", [&](TTestCore* G) { G->MoveRow(At(G, u"r1"), At(G, u"r5")); }},
        {"MoveRow up", [&](TTestCore* G) { G->MoveRow(At(G, u"r8"), At(G, u"r2")); }},
        {"MoveRows", [&](TTestCore* G) { G->MoveRows(At(G, u"r1"), At(G, u"r7"), 2); }},
        {"InsertRows", [&](TTestCore* G) { G->InsertRows(At(G, u"r4"), 1); }},
        {"RemoveRows", [&](TTestCore* G) { G->RemoveRows(At(G, u"r4"), 1); }},
        {"Clear", [&](TTestCore* G) { G->ClearNormalCells(); }},
        {"AddRow", [&](TTestCore* G) { G->AddRow(); }},
        {"Sort", [&](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"HideRows", [&](TTestCore* G) { G->HideRows(At(G, u"r2"), At(G, u"r4")); }},
        {"HideSelectedRows", [](TTestCore* G) {
             PickRowsHolding(G, {u"r2", u"r4"});
             G->HideSelectedRows();
         }},
        {"RemoveSelectedRows", [](TTestCore* G) {
             PickRowsHolding(G, {u"r2", u"r4"});
             G->RemoveSelectedRows();
         }},
        {"Replace", [&](TTestCore* G) { G->Replace(u"r", u"q", TFindParams{fnMatchCase}); }},
    };
    const auto State = [](TTestCore* G) {
        String S;
        for (Integer r = 0; r < G->RowCount(); ++r)
            S += G->Cells(1, r) + u":" + IntToStr(G->RowHeights(r)) + u" ";
        return S;
    };
    for (const TNamedRowEdit& E : Edits) {
        TTestCore* H = TenRecordsGrid(Form, ftHide, true);
        TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
        ExpectEditAgrees(H, S, E, State);
    }
}

// Nodes contracted the hiding way and the suppressing way meet the same edits
// named by rows: once everything is shown they hold the same rows in the same
// order, each at its own height.
TEST_F(CoreTest, EditsByNamedRowsAgreeForBothWaysOfContracting) {
    const auto At = [](TTestCore* G, const char16_t* Text) { return RowHolding(G, Text); };
    const std::vector<TNamedRowEdit> Edits = {
        {"SwapRows", [&](TTestCore* G) { G->SwapRows(At(G, u"r1"), At(G, u"r8")); }},
        {"MoveRow node down", [&](TTestCore* G) { G->MoveRow(At(G, u"r2"), At(G, u"r9")); }},
        {"MoveRow over node", [&](TTestCore* G) { G->MoveRow(At(G, u"r1"), At(G, u"r6")); }},
        {"MoveRow up over node", [&](TTestCore* G) { G->MoveRow(At(G, u"r9"), At(G, u"r1")); }},
        {"MoveRows", [&](TTestCore* G) { G->MoveRows(At(G, u"r5"), At(G, u"r1"), 2); }},
        {"InsertRows after node", [&](TTestCore* G) { G->InsertRows(At(G, u"r5"), 1); }},
        {"RemoveRows node", [&](TTestCore* G) { G->RemoveRows(At(G, u"r2"), 1); }},
        {"RemoveRows after node", [&](TTestCore* G) { G->RemoveRows(At(G, u"r5"), 2); }},
        {"Clear", [&](TTestCore* G) { G->ClearNormalCells(); }},
        {"Sort", [&](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"Sort down", [&](TTestCore* G) { G->Sort(2, sdDescending); }},
        {"HideRows", [&](TTestCore* G) { G->HideRows(At(G, u"r1"), At(G, u"r5")); }},
        {"SetRowCount", [&](TTestCore* G) { G->SetRowCount(At(G, u"r6")); }},
        {"RemoveSelectedRows", [](TTestCore* G) {
             PickRowsHolding(G, {u"r2", u"r6"});
             G->RemoveSelectedRows();
         }},
        {"RemoveUnSelectedRows", [](TTestCore* G) {
             PickRowsHolding(G, {u"r2", u"r6"});
             G->RemoveUnSelectedRows();
         }},
        {"Replace", [&](TTestCore* G) { G->Replace(u"r", u"q", TFindParams{fnMatchCase}); }},
        {"Replace all", [&](TTestCore* G) { G->Replace(u"r", u"q", TFindParams{fnMatchCase, fnIncludeHiddenRows}); }},
    };
    const auto State = [](TTestCore* G) {
        String S;
        for (Integer r = 0; r < G->RowCount(); ++r)
            S += G->Cells(1, r) + (G->IsNode(r) ? u"*" : u"") + u":" + IntToStr(G->RowHeights(r)) + u" ";
        return S;
    };
    for (const TNamedRowEdit& E : Edits) {
        TTestCore* H = TenRecordsGrid(Form, ftHide, false);
        TTestCore* S = TenRecordsGrid(Form, ftSuppress, false);
        S->SetFilterType(ftSuppress);
        for (TTestCore* G : {H, S}) {
            G->AddNode(2, 3);     // r2 over r3 r4
            G->AddNode(7, 2);     // r7 over r8
            G->ContractNode(2);
            G->ContractNode(7);
        }
        Integer NH = 0, NS = 0;
        H->FindAll(u"r", TFindParams{}, NH);
        S->FindAll(u"r", TFindParams{}, NS);
        EXPECT_EQ(NS, NH) << "FindAll before " << E.Name;
        ExpectEditAgrees(H, S, E, State);
    }
}

