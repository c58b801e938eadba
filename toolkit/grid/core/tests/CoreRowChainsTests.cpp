// Chains of row edits held against what a user expects: fixed lines stay
// fixed, records stay with their rows, sorts keep every node with its
// children, moves treat rows out of view alike whichever way they went.

#include "OutOfViewRecordsTest.h"
#include "CoreTestSupport.h"
#include "RecordGridsSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

using RowChainsTest = CoreTest;

// fontconfig keeps caches for the life of the process that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// --- Random chains of row edits that keep every record ---

namespace {

struct TChainGrid {
    TTestCore* G;
    Integer N;
};

// Records r1 .. rN under a header row "H" and above a fixed footer "F";
// column 2 marks the rows a filter keeps out ("x"), column 3 a sort key,
// each record 20 + its number high.
TChainGrid ChainGrid(TForm* Form, Integer N, TGridFilterType Type, std::mt19937& Random) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(4);
    G->SetRowCount(N + 2);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->SetCells(1, 0, u"H");
    G->SetCells(1, N + 1, u"F");
    for (Integer r = 1; r <= N; ++r) {
        G->SetCells(1, r, u"r" + IntToStr(r));
        G->SetCells(2, r, Random() % 4 == 0 ? u"x" : u"o");
        G->SetCells(3, r, IntToStr(Integer(Random() % 50)));
        G->SetRowHeights(r, 20 + r);
    }
    G->SetFixedFooters(1);
    G->SetFilterType(Type);
    return {G, N};
}

std::string ShowAllAndCheck(TTestCore* G, Integer N, const std::vector<String>& Keys) {
    G->SetFilterActive(false);
    G->ExpandAll();
    G->UnHideRowsAll();
    std::string Err;
    if (G->Cells(1, 0) != u"H") Err += "header moved; ";
    if (G->Cells(1, G->RowCount() - 1) != u"F") Err += "footer moved; ";
    if (G->RowCount() != N + 2) Err += "row count " + std::to_string(G->RowCount()) + "; ";
    std::multiset<String> Seen;
    Integer NodeRows = 0;
    for (Integer r = 1; r + 1 < G->RowCount(); ++r) {
        const String Name = G->Cells(1, r);
        Seen.insert(Name);
        if (G->IsNode(r)) ++NodeRows;
        if (Name.size() < 2 || Name[0] != u'r') { Err += "row " + std::to_string(r) + " holds " + Utf8(Name) + "; "; continue; }
        const Integer K = StrToInt(Name.substr(1));
        if (K < 1 || K > N) continue;
        if (G->Cells(3, r) != Keys[size_t(K)]) Err += Utf8(Name) + " lost its key; ";
        if (G->RowHeights(r) != 20 + K)
            Err += Utf8(Name) + " is " + std::to_string(G->RowHeights(r)) + " high; ";
    }
    std::multiset<String> Every;
    for (Integer r = 1; r <= N; ++r) Every.insert(u"r" + IntToStr(r));
    if (Seen != Every) Err += "records lost or doubled; ";
    if (NodeRows != G->NumNodes()) Err += "node count " + std::to_string(G->NumNodes()) + " for " + std::to_string(NodeRows) + " node rows; ";
    return Err;
}

}  // namespace

// Moves, swaps, sorts, hides, filters and nodes in any order keep every
// record with its own key and height, the header first and the footer last,
// and the current row among the normal rows.
TEST_F(RowChainsTest, RandomChainsKeepEveryRecordWithItsHeight) {
    int Failures = 0;
    for (unsigned Seed = 1; Seed <= 300 && Failures < 6; ++Seed) {
        std::mt19937 Random(Seed);
        const TGridFilterType Type = Seed % 2 ? ftSuppress : ftHide;
        const Integer N = 10 + Integer(Random() % 6);
        TChainGrid C = ChainGrid(Form, N, Type, Random);
        TTestCore* G = C.G;
        std::vector<String> Keys(size_t(N + 1));
        for (Integer r = 1; r <= N; ++r) Keys[size_t(r)] = G->Cells(3, r);
        std::string Log;
        std::string Err;
        for (int Step = 0; Step < 14 && Err.empty(); ++Step) {
            const Integer Body = G->RowCount() - G->FixedFooters();
            auto Normal = [&] { return Body > 1 ? 1 + Integer(Random() % unsigned(Body - 1)) : 1; };
            auto RealNormal = [&] { return 1 + Integer(Random() % unsigned(N)); };
            const int Op = int(Random() % 11);
            Integer A = Normal(), B = Normal(), K = 1 + Integer(Random() % 3);
            try {
                switch (Op) {
                case 0: Log += "MoveRow(" + std::to_string(A) + "," + std::to_string(B) + ") "; G->MoveRow(A, B); break;
                case 1: Log += "MoveRows(" + std::to_string(A) + "," + std::to_string(B) + "," + std::to_string(K) + ") "; G->MoveRows(A, B, K); break;
                case 2: Log += "SwapRows(" + std::to_string(A) + "," + std::to_string(B) + ") "; G->SwapRows(A, B); break;
                case 3: { const bool Up = Random() % 2; Log += std::string("Sort(3,") + (Up ? "asc" : "desc") + ") "; G->Sort(3, Up ? sdAscending : sdDescending); break; }
                case 4: { const Integer R = RealNormal(); const Integer E = std::min(N, R + Integer(Random() % 2));
                          Log += "HideRows(" + std::to_string(R) + "," + std::to_string(E) + ") "; G->HideRows(R, E); break; }
                case 5: Log += "UnHideRowsAll "; G->UnHideRowsAll(); break;
                case 6: if (!G->FilterActive()) { Log += "filter on "; G->Filter()->Clear(); G->Filter()->Add(2, u"o", foNONE); G->SetFilterActive(true); }
                        else { Log += "filter off "; G->SetFilterActive(false); } break;
                case 7: { const Integer R = RealNormal(); const Integer S = 2 + Integer(Random() % 3);
                          Log += "AddNode(" + std::to_string(R) + "," + std::to_string(S) + ") "; G->AddNode(R, S); break; }
                case 8: { const Integer R = RealNormal(); Log += "ToggleReal(" + std::to_string(R) + ") ";
                          if (!G->IsHiddenRow(R)) { const Integer D = G->DisplRowIndex(R); if (G->IsNode(D)) { if (G->GetNodeState(D)) G->ExpandNode(R); else G->ContractNode(R); } } break; }
                case 9: Log += "SortLine(3," + std::to_string(A) + "," + std::to_string(B) + ") "; G->SortLine(3, A, B); break;
                case 10: Log += "QuickSort(3," + std::to_string(std::min(A, B)) + "," + std::to_string(std::max(A, B)) + ") "; G->QuickSort(3, std::min(A, B), std::max(A, B)); break;
                }
            } catch (const std::exception& E) {
                Err += std::string("threw ") + E.what();
            }
            if (G->Cells(1, 0) != u"H") Err += "header left row 0; ";
            if (G->Cells(1, G->RowCount() - 1) != u"F") Err += "footer left the last row; ";
            if (G->RowCount() - G->FixedFooters() > G->FixedRows() &&
                (G->Row() < G->FixedRows() || G->Row() >= G->RowCount() - G->FixedFooters()))
                Err += "current row " + std::to_string(G->Row()) + " on a fixed row; ";
        }
        if (Err.empty()) Err = ShowAllAndCheck(G, N, Keys);
        if (!Err.empty()) {
            ++Failures;
            ADD_FAILURE() << "seed " << Seed << (Type == ftSuppress ? " suppress" : " hide") << " N=" << N << ": " << Log
                          << "\n  -> " << Err;
        }
        Free(G);
    }
}

// --- The same chain of edits, by record, whichever way rows went out ---

namespace {

class WaysChainTest : public OutOfViewRecordsTest {
protected:
    // Records named r1 .. r12 in column 1, keys in column 3, each its own
    // height; r2, r5, r6 and r9 out of view the way asked.
    TTestCore* MakeWay(TWay Way, unsigned Seed) {
        std::mt19937 Keys(Seed);
        std::vector<String> K;
        for (Integer r = 0; r <= Records; ++r) K.push_back(IntToStr(Integer(Keys() % 7)));
        TTestCore* G = MakeRecords(Suppressing(Way) ? ftSuppress : ftHide, [&](Integer Col, Integer r) {
            return Col == 1 ? u"r" + IntToStr(r) : K[size_t(r)];
        });
        for (Integer r = 1; r <= Records; ++r) G->SetRowHeights(r, 20 + r);
        if (ByNodes(Way)) AddNodes(G);
        // Merges in column 4, made while every row is in view.
        G->SetColCount(5);
        if (WithMerges)
            for (Integer r = 1; r < Records;) {
                const Integer Span = 1 + Integer(Keys() % 3);
                if (Span > 1 && r + Span - 1 <= Records) G->MergeCells(4, r, 1, Span);
                r += Span;
            }
        if (WithFlags) {
            G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
            for (const Integer r : {3, 5, 7, 10, 12}) G->SetRowSelect(r, true);
        }
        PutOutOfView(G, Way);
        return G;
    }
    static Integer RowOfRecord(TTestCore* G, Integer Rec) {
        for (Integer r = 0; r < G->RowCount(); ++r)
            if (G->Cells(1, r) == u"r" + IntToStr(Rec)) return r;
        return -1;
    }
    // The records in view, top down.
    static std::vector<Integer> InView(TTestCore* G) {
        std::vector<Integer> Out;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            if (!G->IsRowOutOfView(r) && G->Cells(1, r).size() > 1) Out.push_back(StrToInt(G->Cells(1, r).substr(1)));
        return Out;
    }
    void Chains(std::vector<TWay> Ways, int Ops, unsigned Seeds);

    bool WithMerges = false;
    bool WithFlags = false;
    static std::string Shown(TTestCore* G, bool Flags = false) {
        G->SetFilterActive(false);
        G->ExpandAll();
        G->UnHideRowsAll();
        std::string S;
        for (Integer r = 1; r < G->RowCount(); ++r)
            S += Utf8(G->Cells(1, r)) + ":" + std::to_string(G->RowHeights(r)) + (G->IsNode(r) ? "*" : "") +
                 (Flags && G->RowSelect(r) ? "+" : "") + " ";
        return S;
    }
};

}  // namespace

// Moves, swaps, sorts and selection edits named by the records in view
// come to the same records whether the rows out of view were hidden with
// HideRows, by a hiding filter or by a suppressing one.
TEST_F(WaysChainTest, ChainsByRecordAgreeForEveryWayOfHidingRows) {
    Chains({TWay::FilterHiding, TWay::HideRows, TWay::FilterSuppressing}, 6, 400);
}

// The same with the selection's rows removed and merges reaching past the
// selection among the edits.
TEST_F(WaysChainTest, ChainsWithRemovalsAndMergesAgreeForEveryWayOfHidingRows) {
    WithMerges = true;
    Chains({TWay::FilterHiding, TWay::HideRows, TWay::FilterSuppressing}, 9, 400);
}

// The rows' selection flags stay with their records through the same chains
// whichever way the rows went out of view.
TEST_F(WaysChainTest, SelectedRowsStayWithTheirRecordsThroughChains) {
    WithFlags = true;
    Chains({TWay::FilterHiding, TWay::HideRows, TWay::FilterSuppressing}, 7, 300);
}

// Nodes contracted the hiding way and the suppressing way: the same chains
// come to the same records.
TEST_F(WaysChainTest, ChainsByRecordAgreeForBothWaysOfContracting) {
    WithMerges = true;
    Chains({TWay::NodesHiding, TWay::NodesSuppressing}, 9, 400);
}

// Moves, swaps and sorts alone, on trees contracted either way.
TEST_F(WaysChainTest, MovesAndSortsAgreeForBothWaysOfContracting) {
    WithMerges = true;
    Chains({TWay::NodesHiding, TWay::NodesSuppressing}, 5, 400);
}

void WaysChainTest::Chains(std::vector<TWay> Ways, int Ops, unsigned Seeds) {
    int Failures = 0;
    for (unsigned Seed = 1; Seed <= Seeds && Failures < 5; ++Seed) {
        std::map<std::string, std::string> Result;
        std::string Log;
        for (const TWay Way : Ways) {
            TTestCore* G = MakeWay(Way, Seed);
            std::mt19937 Random(Seed * 7919u);
            Log.clear();
            for (int Step = 0; Step < 5; ++Step) {
                // Every way has the same records in view at each step.
                const std::vector<Integer> V = InView(G);
                if (V.size() < 2) break;
                const Integer A = V[Random() % V.size()], B = V[Random() % V.size()];
                const Integer K = 1 + Integer(Random() % 3);
                const int Op = int(Random() % unsigned(Ops));
                const Integer RA = RowOfRecord(G, A), RB = RowOfRecord(G, B);
                switch (Op) {
                case 0: Log += "MoveRow(r" + std::to_string(A) + ",r" + std::to_string(B) + ") "; G->MoveRow(RA, RB); break;
                case 1: Log += "MoveRows(r" + std::to_string(A) + ",r" + std::to_string(B) + "," + std::to_string(K) + ") "; G->MoveRows(RA, RB, K); break;
                case 2: Log += "MoveRows(r" + std::to_string(A) + ",end," + std::to_string(K) + ") "; G->MoveRows(RA, G->RowCount(), K); break;
                case 3: Log += "SwapRows(r" + std::to_string(A) + ",r" + std::to_string(B) + ") "; G->SwapRows(RA, RB); break;
                case 4: Log += "Sort(3) "; G->Sort(3, Random() % 2 ? sdAscending : sdDescending); break;
                case 5: Log += "HideSelectedRows(r" + std::to_string(A) + "..r" + std::to_string(B) + ") ";
                        G->SetSelection(TGridRect{1, std::min(RA, RB), 3, std::max(RA, RB)}); G->HideSelectedRows(); break;
                case 6: Log += "RemoveSelectedRows(r" + std::to_string(A) + "..r" + std::to_string(B) + ") ";
                        G->SetSelection(TGridRect{1, std::min(RA, RB), 3, std::max(RA, RB)}); G->RemoveSelectedRows(); break;
                case 7: Log += "SelectAll+HideSelectedRows "; G->SetSelection(TGridRect{1, G->FixedRows(), 3, G->RowCount() - 1}); G->HideUnSelectedRows(); break;
                case 8: Log += "HideUnSelectedRows(r" + std::to_string(A) + "..r" + std::to_string(B) + ") ";
                        G->SetSelection(TGridRect{1, std::min(RA, RB), 3, std::max(RA, RB)}); G->HideUnSelectedRows(); break;
                }
            }
            Result[Name(Way)] = Shown(G, WithFlags);
        }
        const std::string Ref = Result[Name(Ways.front())];
        for (const auto& [Way, Got] : Result)
            if (Got != Ref) {
                ++Failures;
                ADD_FAILURE() << "seed " << Seed << ": " << Log << "\n  " << Name(Ways.front()) << ": " << Ref << "\n  " << Way << ": " << Got;
            }
    }
}

// A node row hidden with HideRows whose node is contracted: MoveRows and
// MoveRow of the row in view before it leave the hidden node and its
// children where they are, whether the children are hidden or kept 0 high,
// as they do with every row in view.
TEST_F(WaysChainTest, AHiddenNodeRowStaysPutWhenTheRowBeforeItMoves) {
    struct TSeq { const char* Name; Integer Hide; std::function<void(TTestCore*)> Run; };
    const std::vector<TSeq> Seqs = {
        {"MoveRows r7 to the end", 8, [](TTestCore* G) { G->MoveRows(RowOfRecord(G, 7), G->RowCount(), 1); }},
        {"MoveRow r7 onto r12", 8, [](TTestCore* G) { G->MoveRow(RowOfRecord(G, 7), RowOfRecord(G, 12)); }},
        {"MoveRows r3 to the end", 4, [](TTestCore* G) { G->MoveRows(RowOfRecord(G, 3), G->RowCount(), 1); }},
    };
    for (const TSeq& Q : Seqs) {
        std::map<TWay, std::string> Out;
        for (const TWay Way : {TWay::NodesHiding, TWay::NodesSuppressing}) {
            TTestCore* G = MakeWay(Way, 1);
            G->HideRows(Q.Hide, Q.Hide);
            Q.Run(G);
            Out[Way] = Shown(G);
        }
        EXPECT_EQ(Out[TWay::NodesSuppressing], Out[TWay::NodesHiding]) << Q.Name;
    }
    // Spelled out for the first: r7 goes to the end alone.
    TTestCore* G = MakeWay(TWay::NodesSuppressing, 1);
    G->HideRows(8, 8);
    G->MoveRows(RowOfRecord(G, 7), G->RowCount(), 1);
    EXPECT_EQ(Shown(G), "r1:21* r2:22 r3:23 r4:24* r5:25 r6:26 r8:28* r9:29 r10:30 r11:31 r12:32 r7:27 ");
}

// Under a suppressing filter a count of rows counts the rows in view: the
// row kept out 0 high between them is neither removed nor cleared, as a row
// a hiding filter keeps out is not.
TEST_F(WaysChainTest, CountedEditsUnderASuppressingFilterLeaveTheRowOutOfView) {
    struct TEdit { const char* Name; std::function<void(TTestCore*, Integer)> Run; };
    const std::vector<TEdit> Edits = {
        {"RemoveRows", [](TTestCore* G, Integer d) { G->RemoveRows(d, 2); }},
        {"DeleteRows", [](TTestCore* G, Integer d) { G->DeleteRows(d, 2); }},
        {"ClearRows", [](TTestCore* G, Integer d) { G->ClearRows(d, 2); }},
    };
    for (const TEdit& E : Edits) {
        std::map<TWay, std::string> Out;
        for (const TWay Way : {TWay::FilterHiding, TWay::FilterSuppressing}) {
            TTestCore* G = MakeWay(Way, 1);
            E.Run(G, RowOfRecord(G, 1));   // r1 and r3 in view; r2 out of view between them
            Out[Way] = Shown(G);
        }
        EXPECT_EQ(Out[TWay::FilterSuppressing], Out[TWay::FilterHiding]) << E.Name;
        // r2, which the user never saw, is still there.
        EXPECT_NE(Out[TWay::FilterSuppressing].find("r2:22"), std::string::npos) << E.Name;
    }
}

// --- Sorts over trees: every node keeps its children ---

namespace {

// For each node record, the records under it once everything is shown.
std::map<String, std::set<String>> Children(TTestCore* G) {
    std::map<String, std::set<String>> Out;
    for (Integer r = 1; r < G->RowCount(); ++r)
        if (G->IsNode(r)) {
            std::set<String>& Kids = Out[G->Cells(1, r)];
            const Integer Span = G->GetNodeSpan(r);
            for (Integer k = r + 1; k < r + Span && k < G->RowCount(); ++k) Kids.insert(G->Cells(1, k));
        }
    return Out;
}

}  // namespace

// Every kind of sort (whole, a range, SortLine, on indexes), with the nodes
// open or contracted either way, keeps each node over its own children and
// every record with its height.
TEST_F(WaysChainTest, EverySortKeepsEachNodeWithItsChildren) {
    struct TSort { const char* Name; std::function<void(TTestCore*)> Run; };
    const std::vector<TSort> Sorts = {
        {"Sort", [](TTestCore* G) { G->Sort(3, sdDescending); }},
        {"QuickSort over every row", [](TTestCore* G) { G->Sort(3, sdAscending); G->QuickSort(3, 1, G->RowCount() - 1); }},
        {"QuickSort over a range", [](TTestCore* G) { G->Sort(3, sdDescending); G->QuickSort(3, 2, G->RowCount() - 2); }},
        {"QuickSortIndexed", [](TTestCore* G) { G->SortIndexes()->AddIndex(3, true); G->QuickSortIndexed(1, G->RowCount() - 1); }},
        {"QSortIndexed", [](TTestCore* G) { G->SortIndexes()->AddIndex(3, false); G->QSortIndexed(); }},
        {"SortLine over every pair", [](TTestCore* G) {
             G->Sort(3, sdAscending);
             for (Integer a = 1; a < G->RowCount(); ++a)
                 for (Integer b = a + 1; b < G->RowCount(); ++b) G->SortLine(3, b, a);
         }},
    };
    for (unsigned Seed = 1; Seed <= 25; ++Seed)
        for (const TWay Way : {TWay::None, TWay::NodesHiding, TWay::NodesSuppressing})
            for (const TSort& S : Sorts) {
                TTestCore* G = MakeWay(Way, Seed);
                if (Way == TWay::None) AddNodes(G);
                G->AddNode(10, 2);   // r10 over r11
                const std::map<String, std::set<String>> Before = {
                    {u"r1", {u"r2"}}, {u"r4", {u"r5", u"r6"}}, {u"r8", {u"r9"}}, {u"r10", {u"r11"}}};
                S.Run(G);
                const std::string After = Shown(G);
                const auto Kids = Children(G);
                EXPECT_EQ(Kids, Before) << S.Name << ", " << Name(Way) << ", seed " << Seed << ": " << After;
                for (Integer r = 1; r < G->RowCount(); ++r)
                    EXPECT_EQ(G->RowHeights(r), 20 + StrToInt(G->Cells(1, r).substr(1)))
                        << S.Name << ", " << Name(Way) << ", seed " << Seed << ": " << After;
            }
}

// --- Row by row over a long grid with rows out of view all through it ---

namespace {

class RowByRowLoadTest : public CoreTest {
protected:
    static constexpr Integer Rows = 100000, Steps = 5000;
    // Out: 0 HideRows, 1 a hiding filter, 2 a suppressing filter, 3 nodes
    // contracted the suppressing way, 4 nodes contracted the hiding way.
    struct TWork { const char* Name; int Out; std::function<void(TTestCore*)> Run; };

    // Each work on a long grid whose every third row is out of view the way
    // asked (with nodes: a node over every four rows, contracted), in a child whose processor-time limit only catches work that
    // goes over the rows at every step.
    void RunEach(const std::vector<TWork>& Works) {
        for (const TWork& W : Works) {
            TTestCore* G =
                NumberedRecordsGrid(Form, Rows, [](Integer r) -> String { return r % 3 == 2 ? u"x" : u"o"; });
            if (W.Out == 2 || W.Out == 3) G->SetFilterType(ftSuppress);
            if (W.Out == 0)
                for (Integer r = Rows - 1; r >= 2; r -= 3) G->HideRows(r, r);
            if (W.Out == 1 || W.Out == 2) {
                G->Filter()->Add(2, u"o", foNONE);
                G->SetFilterActive(true);
            }
            if (W.Out == 3 || W.Out == 4) {
                for (Integer r = 1; r + 3 <= Rows; r += 4) G->AddNode(r, 3);
                G->ContractAll();
            }
            const TChildRun Run = RunInChild(
                [&] {
                    const rlimit Limit{30, 30};
                    setrlimit(RLIMIT_CPU, &Limit);
                    W.Run(G);
                    return 0;
                },
                600);
            EXPECT_EQ(Run.ExitCode, 0) << W.Name;
            Free(G);
        }
    }
};

} // namespace

// Edits one row at a time from the top of a long grid whose every third row
// is out of view: each costs a few steps, not a walk over the rows after it.
TEST_F(RowByRowLoadTest, RowByRowEditsFromTheTopLoad) {
    RunEach({
        {"SwapRows down the top rows, suppressing filter", 2,
         [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->SwapRows(r, r + 1); }},
        {"MoveRows one place down the top rows, HideRows", 0,
         [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->MoveRows(r, r + 2, 1); }},
        {"DeleteRows of the first row, suppressing filter", 2,
         [](TTestCore* G) { for (Integer k = 0; k < Steps; ++k) G->DeleteRows(1, 1); }},
        {"DeleteRows of the first two rows in view, suppressing filter", 2,
         [](TTestCore* G) { for (Integer k = 0; k < Steps / 2; ++k) G->DeleteRows(1, 2); }},
        {"RemoveSelectedRows of a one-row selection, suppressing filter", 2,
         [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) { G->SetSelection(TGridRect{1, r, 2, r}); G->RemoveSelectedRows(); } }},
        {"RemoveRows of the first row, suppressing filter", 2,
         [](TTestCore* G) { for (Integer k = 0; k < Steps; ++k) G->RemoveRows(1, 1); }},
        {"RemoveRows of the first row, contracted nodes", 3,
         [](TTestCore* G) { for (Integer k = 0; k < Steps; ++k) G->RemoveRows(1, 1); }},
        {"RemoveRowsEx of the first two rows in view, suppressing filter", 2,
         [](TTestCore* G) { for (Integer k = 0; k < Steps / 2; ++k) G->RemoveRowsEx(1, 2); }},
        {"InsertRows at the first row, HideRows", 0,
         [](TTestCore* G) { for (Integer k = 0; k < Steps; ++k) G->InsertRows(1, 1); }},
        {"InsertRows at the first row, suppressing filter", 2,
         [](TTestCore* G) { for (Integer k = 0; k < Steps; ++k) G->InsertRows(1, 1); }},
        {"ClearRows row by row, suppressing filter", 2,
         [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->ClearRows(r, 1); }},
        {"ClearNormalRows two rows in view at a time, suppressing filter", 2,
         [](TTestCore* G) { for (Integer r = 1; r <= Steps; r += 3) G->ClearNormalRows(r, 2); }},
        {"SortLine over neighbours, hiding filter", 1,
         [](TTestCore* G) { G->Sort(2, sdAscending); for (Integer r = 1; r <= Steps; ++r) G->SortLine(2, r + 1, r); }},
        {"HideRows then UnHideRows row by row", 1,
         [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) { G->HideRows(3 * r + 1, 3 * r + 1); } for (Integer r = 1; r <= Steps; ++r) G->UnHideRows(3 * r + 1, 3 * r + 1); }},
        {"Contract and expand nodes one by one from the top", 3,
         [](TTestCore* G) { for (Integer r = 1; r <= 4 * Steps; r += 4) if (G->IsNode(G->DisplRowIndex(r))) { G->ExpandNode(r); G->ContractNode(r); } }},
    });
}

// Rows moved one place at a time from the top of the same long grid, by
// every move and every way out of view: each move costs the rows it moves
// and passes, not a walk over the rows after them.
class RowByRowMovesLoadTest : public RowByRowLoadTest {
protected:
    // Every move and way out of view but MoveRow down under a suppressing
    // filter, or (Slow) that one alone.
    void RunMoves(bool Slow) {
        const char* const Ways[] = {"HideRows", "hiding filter", "suppressing filter", "nodes contracted suppressing",
                                    "nodes contracted hiding"};
        const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Moves = {
            {"MoveRow down", [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->MoveRow(r, r + 1); }},
            {"MoveRow up", [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->MoveRow(r + 1, r); }},
            {"MoveRows down", [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->MoveRows(r, r + 2, 1); }},
            {"MoveRows up", [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->MoveRows(r + 1, r, 2); }},
            {"SwapRows", [](TTestCore* G) { for (Integer r = 1; r <= Steps; ++r) G->SwapRows(r, r + 1); }},
        };
        for (int Out = 0; Out < 5; ++Out)
            for (const auto& [Move, Run] : Moves) {
                if ((Out == 2 && std::string(Move) == "MoveRow down") != Slow) continue;
                SCOPED_TRACE(Ways[Out]);
                RunEach({{Move, Out, Run}});
            }
    }
};

TEST_F(RowByRowMovesLoadTest, RowByRowMovesFromTheTopLoad) {
    RunMoves(false);
}

// MoveRow one place down under a suppressing filter still costs more per
// move the more moves were made: a 0-high row has a row index of its own,
// so the row moved at a step can be one, and it takes the 0-high rows after
// it along. The 0-high rows passed gather behind the moved row and travel
// with every later move, and each move shifts that whole run in every row
// store.
TEST_F(RowByRowMovesLoadTest, DISABLED_MoveRowDownUnderASuppressingFilterLoad) {
    RunMoves(true);
}

// --- Counts and indexes out of every range ---

// Row edits given counts and indexes far out of range neither crash nor
// wrap round: they do what the rows in range allow, or nothing, and every
// record is there afterwards whichever way rows were out of view.
TEST_F(WaysChainTest, EditsWithCountsOutOfRangeKeepTheGridWhole) {
    constexpr Integer Big = 2147483647, Small = -2147483647 - 1;
    struct TEdit { const char* Name; bool Removes; std::function<void(TTestCore*)> Run; };
    const std::vector<TEdit> Edits = {
        {"MoveRows huge count", false, [](TTestCore* G) { G->MoveRows(2, 4, Big); }},
        {"MoveRows huge count to the end", false, [](TTestCore* G) { G->MoveRows(1, G->RowCount(), Big); }},
        {"MoveRows up huge count", false, [](TTestCore* G) { G->MoveRows(5, 1, Big); }},
        {"MoveRows negative count", false, [](TTestCore* G) { G->MoveRows(2, 4, Small); }},
        {"MoveRow far target", false, [](TTestCore* G) { G->MoveRow(2, Big); }},
        {"MoveRow negative", false, [](TTestCore* G) { G->MoveRow(Small, 2); }},
        {"SwapRows far", false, [](TTestCore* G) { G->SwapRows(2, Big); G->SwapRows(Small, 3); }},
        {"QuickSort wide range", false, [](TTestCore* G) { G->Sort(3, sdAscending); G->QuickSort(3, Small, Big); }},
        {"SortLine far rows", false, [](TTestCore* G) { G->Sort(3, sdAscending); G->SortLine(3, Small, Big); G->SortLine(3, 2, Big); }},
        {"ClearRows huge count", false, [](TTestCore* G) { G->ClearRows(G->RowCount() - 1, Big); }},
        {"ClearRows from far before", false, [](TTestCore* G) { G->ClearRows(Small, 2); }},
        {"InsertRows far", false, [](TTestCore* G) { G->InsertRows(Big, 1); }},
        {"UnHideRows wide", false, [](TTestCore* G) { G->UnHideRows(Small, Big); }},
        {"HideRows wide", false, [](TTestCore* G) { G->HideRows(Small, Big); }},
        {"AddNode huge span", false, [](TTestCore* G) { G->AddNode(3, Big); }},
        {"RemoveRows huge count", true, [](TTestCore* G) { G->RemoveRows(G->RowCount() - 2, Big); }},
        {"DeleteRows huge count", true, [](TTestCore* G) { G->DeleteRows(G->RowCount() - 2, Big); }},
    };
    for (const TWay Way : {TWay::None, TWay::HideRows, TWay::FilterHiding, TWay::FilterSuppressing, TWay::NodesHiding,
                           TWay::NodesSuppressing})
        for (const TEdit& E : Edits) {
            TTestCore* G = MakeWay(Way, 3);
            try {
                E.Run(G);
            } catch (const std::exception& X) {
                ADD_FAILURE() << E.Name << ", " << Name(Way) << ": threw " << X.what();
            }
            const std::string S = Shown(G);
            if (!E.Removes && E.Name != std::string("ClearRows huge count") && E.Name != std::string("ClearRows from far before")) {
                for (Integer r = 1; r <= Records; ++r) {
                    EXPECT_NE(S.find("r" + std::to_string(r) + ":"), std::string::npos)
                        << E.Name << ", " << Name(Way) << ": r" << r << " missing from " << S;
                }
            }
            EXPECT_LE(G->RowCount(), Records + 2) << E.Name << ", " << Name(Way);
        }
}

// The current cell never stands on the row-header column or the header
// row, whichever column or rows go out of view.
TEST_F(RowChainsTest, CurrentCellLeavesNoNormalLineForAFixedOne) {
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    for (Integer r = 1; r < 6; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
    Grid->FocusCell(1, 1);
    Grid->HideColumns(1, 1);
    EXPECT_GE(Grid->Col(), Grid->FixedCols());
    Grid->UnHideColumnsAll();
    Grid->FocusCell(1, 1);
    Grid->RemoveCols(1, 1);
    EXPECT_GE(Grid->Col(), Grid->FixedCols());
    Grid->FocusCell(1, 1);
    Grid->HideRows(1, 5);
    EXPECT_GE(Grid->Row(), 1);
    EXPECT_GE(Grid->TBaseGrid::FixedRows(), 1);
    Grid->UnHideRowsAll();
    Grid->FocusCell(1, 5);
    Grid->RemoveRows(1, 5);
    EXPECT_GE(Grid->Row(), 1);
    EXPECT_GE(Grid->Selection().Top, 1);
}

// After a move or a sort the current row is a row in view, never one a
// suppressing filter or contraction keeps 0 high; and a row moved alone
// keeps the current row with its record, as with every row in view.
TEST_F(WaysChainTest, TheCurrentRowStaysInViewThroughMovesAndSorts) {
    struct TSeq { const char* Name; Integer Cur; std::function<void(TTestCore*)> Run; };
    const std::vector<TSeq> Seqs = {
        {"current r1, MoveRow(r1, r7)", 1, [](TTestCore* G) { G->MoveRow(RowOfRecord(G, 1), RowOfRecord(G, 7)); }},
        {"current r7, MoveRow(r1, r10)", 7, [](TTestCore* G) { G->MoveRow(RowOfRecord(G, 1), RowOfRecord(G, 10)); }},
        {"current r7, MoveRows(r3, r10, 2)", 7, [](TTestCore* G) { G->MoveRows(RowOfRecord(G, 3), RowOfRecord(G, 10), 2); }},
        {"current r7, Sort", 7, [](TTestCore* G) { G->Sort(3, sdAscending); }},
        {"current r10, Sort", 10, [](TTestCore* G) { G->Sort(3, sdDescending); }},
    };
    for (const TSeq& Q : Seqs) {
        std::map<TWay, String> Current;
        for (const TWay Way : {TWay::None, TWay::HideRows, TWay::FilterHiding, TWay::FilterSuppressing,
                               TWay::NodesHiding, TWay::NodesSuppressing}) {
            TTestCore* G = MakeWay(Way, 1);
            G->FocusCell(1, RowOfRecord(G, Q.Cur));
            Q.Run(G);
            EXPECT_FALSE(G->IsRowOutOfView(G->Row())) << Q.Name << ", " << Name(Way) << ": current row on "
                                                      << Utf8(G->Cells(1, G->Row()));
            Current[Way] = G->Cells(1, G->Row());
        }
        if (std::string(Q.Name).find("MoveRow(") != std::string::npos) {
            EXPECT_EQ(Current[TWay::FilterSuppressing], Current[TWay::FilterHiding]) << Q.Name;
            EXPECT_EQ(Current[TWay::NodesSuppressing], Current[TWay::NodesHiding]) << Q.Name;
        }
    }
}
