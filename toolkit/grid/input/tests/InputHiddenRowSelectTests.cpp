// The disjunct row selection made by clicks, keys and Tab while rows are
// hidden (HideRows, a filter, a contracted node): each seeded chain plays
// the same presses on a grid with hidden records and on a grid that holds
// only the records shown, and the two must select the same records, with
// and without a persistent selection. A hidden record is never selected by
// what was done to the rows on view.

#include "InputTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace winapi;

namespace {

enum class THide { Rows, Filter, Node };

constexpr Integer ColName = 1, ColKey = 2, Cols = 4;

String Name(Integer Record) {
    return u"rec" + IntToStr(Record);
}

class HiddenRowSelectTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Ref = Create<TTestInput>(Form);
        Ref->SetParent(Form);
        Show();
    }

    // Both grids anew for the next chain.
    void Fresh() {
        for (TTestInput** G : {&Grid, &Ref}) {
            Free(*G);
            *G = Create<TTestInput>(Form);
            (*G)->SetParent(Form);
        }
        Pump();
    }

    TTestInput* Ref = nullptr;

    static void Prepare(TTestInput* G, Integer Rows, bool Persistent) {
        G->SetBounds(0, 0, 580, 380);
        G->SetColCount(Cols);
        G->SetRowCount(Rows + 1);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        TGridOptions Opts = G->Options();
        Opts.Include(goTabs);
        G->SetOptions(Opts);
        G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        G->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
    }

    // The records selected, read through the rows on view, and the current
    // record; a selection flag on a hidden record shows as a count mismatch.
    static std::string Selected(TTestInput* G) {
        const bool Persistent = G->MouseActions()->Settings().RowSelectPersistent;
        std::string S;
        Integer Shown = 0;
        for (Integer d = G->FixedRows(); d < G->RowCount(); ++d) {
            if (!G->RowSelect(Persistent ? G->RealRowIndex(d) : d)) continue;
            S += Utf8(G->Cells(ColName, d)) + " ";
            ++Shown;
        }
        S += "| current " + Utf8(G->Cells(ColName, G->Row()));
        if (G->RowSelectCount() != Shown) S += " | " + std::to_string(G->RowSelectCount()) + " flags set";
        return S;
    }

    void Click(TTestInput* G, Integer ACol, Integer ARow, const std::vector<Word>& Held) {
        auto& Keys = static_cast<THeadlessBackend&>(Backend());
        G->SetFocus();
        Pump();
        for (Word H : Held)
            Keys.PressKey(H);
        const TRect R = G->CellRect(ACol, ARow);
        const LPARAM P = MAKELPARAM((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        G->Perform(WM_LBUTTONDOWN, MK_LBUTTON, P);
        G->Perform(WM_LBUTTONUP, 0, P);
        for (Word H : Held)
            Keys.ReleaseKey(H);
        Pump();
    }

    void Type(TTestInput* G, Word Key, const std::vector<Word>& Held) {
        auto& Keys = static_cast<THeadlessBackend&>(Backend());
        G->SetFocus();
        Pump();
        for (Word H : Held)
            Keys.PressKey(H);
        Keys.TypeKey(Key);
        for (Word H : Held)
            Keys.ReleaseKey(H);
        Pump();
    }

    // Plays one seeded chain; returns the first disagreement, or "".
    std::string Chain(uint32_t Seed, THide Kind, bool Persistent, Integer Steps) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer N) { return Integer(Random() % uint32_t(N)); };
        const Integer Rows = 8 + Pick(6);
        // The row check boxes of the Hotmail style in column 0 take clicks too.
        const bool Hotmail = Pick(2) == 0;
        Fresh();
        Prepare(Grid, Rows, Persistent);
        // The records hidden: most of them above the rows clicked and moved to.
        std::vector<bool> Hidden(size_t(Rows + 1), false);
        Integer NodeRow = -1, NodeSpan = 0;
        if (Kind == THide::Node) {
            NodeRow = 1 + Pick(3);
            NodeSpan = 2 + Pick(3);
            for (Integer r = NodeRow + 1; r < NodeRow + NodeSpan; ++r)
                Hidden[size_t(r)] = true;
        } else {
            for (Integer r = 1; r <= Rows; ++r)
                Hidden[size_t(r)] = Pick(r <= Rows / 2 ? 2 : 5) == 0;
            Hidden[size_t(Rows)] = false;
        }
        std::vector<Integer> Shown;
        for (Integer r = 1; r <= Rows; ++r)
            if (!Hidden[size_t(r)]) Shown.push_back(r);
        Prepare(Ref, Integer(Shown.size()), Persistent);
        for (TTestInput* G : {Grid, Ref})
            G->MouseActions()->SetHotmailRowSelect(Hotmail);
        for (Integer r = 1; r <= Rows; ++r) {
            Grid->SetCells(ColName, r, Name(r));
            Grid->SetCells(ColKey, r, Hidden[size_t(r)] ? u"drop" : u"keep");
        }
        for (size_t i = 0; i < Shown.size(); ++i) {
            Ref->SetCells(ColName, Integer(i + 1), Name(Shown[i]));
            Ref->SetCells(ColKey, Integer(i + 1), u"keep");
        }
        std::ostringstream Log;
        Log << "seed " << Seed << " rows " << Rows << (Persistent ? " persistent" : "")
            << (Hotmail ? " hotmail" : "") << " hidden";
        for (Integer r = 1; r <= Rows; ++r)
            if (Hidden[size_t(r)]) Log << " " << r;
        switch (Kind) {
        case THide::Rows:
            for (Integer r = Rows; r >= 1; --r)
                if (Hidden[size_t(r)]) Grid->HideRows(r, r);
            break;
        case THide::Filter:
            Grid->Filter()->Add(ColKey, u"keep", foNONE);
            Grid->SetFilterActive(true);
            break;
        case THide::Node:
            Grid->AddNode(NodeRow, NodeSpan);
            Grid->ContractNode(NodeRow);
            break;
        }
        Log << ";";
        if (Grid->RowCount() != Ref->RowCount())
            return Log.str() + " rows on view " + std::to_string(Grid->RowCount());
        for (TTestInput* G : {Grid, Ref})
            G->FocusCell(1, 1);
        const Word Moves[] = {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_NEXT, VK_PRIOR};
        for (Integer Step = 0; Step < Steps; ++Step) {
            const Integer What = Pick(7);
            const Integer Mod = Pick(3);
            const std::vector<Word> Held = Mod == 0   ? std::vector<Word>{}
                                           : Mod == 1 ? std::vector<Word>{VK_CONTROL}
                                                      : std::vector<Word>{VK_SHIFT};
            const char* ModName = Mod == 0 ? "" : Mod == 1 ? "ctrl+" : "shift+";
            if (What <= 1) {
                // Column 0 of a node row holds its expand button, not a row check box.
                const bool RowBox = Hotmail && Kind != THide::Node && Pick(3) == 0;
                const Integer ACol = RowBox ? 0 : 1 + Pick(Cols - 1), ARow = 1 + Pick(Integer(Shown.size()));
                Log << " " << ModName << "click(" << ACol << "," << ARow << ")";
                for (TTestInput* G : {Grid, Ref})
                    Click(G, ACol, ARow, Held);
            } else {
                Word Key = Moves[Pick(6)];
                if (What == 4) Key = VK_SPACE;
                if (What == 5) Key = VK_TAB;
                if (What == 6) Key = 'A';
                Log << " " << ModName << "key" << Key;
                for (TTestInput* G : {Grid, Ref})
                    Type(G, Key, Held);
            }
            const std::string Got = Selected(Grid), Want = Selected(Ref);
            if (Got != Want) return Log.str() + "\n  selects " + Got + "\n  expected " + Want;
        }
        return "";
    }
};

// Seeds swept: VANDREL_SWEEP_SEEDS (default 12 per kind and mode).
uint32_t SeedCount() {
    const char* S = std::getenv("VANDREL_SWEEP_SEEDS");
    return S ? uint32_t(std::strtoul(S, nullptr, 10)) : 12;
}

struct TChainCase {
    const char* Name;
    THide Kind;
    bool Persistent;
};

const TChainCase ChainCases[] = {
    {"hidden rows", THide::Rows, false},     {"hidden rows, persistent", THide::Rows, true},
    {"filter", THide::Filter, false},        {"filter, persistent", THide::Filter, true},
    {"contracted node", THide::Node, false}, {"contracted node, persistent", THide::Node, true},
};

TEST_F(HiddenRowSelectTest, ClicksKeysAndTabSelectTheRecordsOnView) {
    for (const TChainCase& C : ChainCases) {
        uint32_t Failed = 0;
        std::string First;
        for (uint32_t Seed = 1; Seed <= SeedCount(); ++Seed) {
            const std::string Fault = Chain(Seed, C.Kind, C.Persistent, 30);
            if (Fault.empty()) continue;
            if (Failed++ == 0) First = Fault;
        }
        EXPECT_EQ(Failed, 0u) << C.Name << ": " << First;
    }
}

} // namespace
