// Seeded chains over a tree of nodes (nested, contracted, expanded) mixed
// with hidden rows, filters, sorts, row heights, row flags and cell writes,
// checked after every step against a plain tree of records: no record is
// lost or doubled, and whenever everything is shown again every record
// stands under its own node with its own height and flags, each level in
// the order the model expects.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

// One record of the model: its id, its sort value and what must stay on it.
struct TRecord {
    Integer Id = 0;
    Integer Value = 0;
    Integer Height = 0;
    bool Selected = false;
    bool Modified = false;
    bool HiddenByUser = false;
    bool Contracted = false; // for a node
    bool IsNode = false;
    std::vector<Integer> Children; // ids, for a node
};

class TTreeChain {
public:
    TTreeChain(TTestCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    std::string Run(int Steps) {
        Build();
        if (!Error.empty()) return Error;
        for (int Step = 0; Step < Steps && Error.empty(); ++Step) {
            DoStep();
            if (Error.empty()) CheckRecordsKept();
            if (Error.empty() && Pick(4) == 0) {
                Normalize();
                if (Error.empty()) CheckShownTree();
            }
            if (!Error.empty()) Error = "step " + std::to_string(Step) + ": " + Error + "\n" + Log.str();
        }
        return Error;
    }

private:
    Integer Pick(Integer N) { return Integer(std::uniform_int_distribution<Integer>(0, N - 1)(Random)); }
    static String IdText(Integer Id) { return u"id" + IntToStr(Id); }

    void Fail(const std::string& What) {
        if (!Error.empty()) return;
        Error = What;
        {
            // What the grid holds by real row: h hidden, * selected, s suppressed.
            std::ostringstream S;
            S << "\n  grid:";
            for (Integer r = 0; r < Grid->TotalRowCount(); ++r) {
                const bool Hidden = Grid->IsHiddenRow(r);
                const Integer d = Hidden ? -1 : Grid->DisplRowIndex(r);
                S << " " << Utf8(Grid->AllCells(2, r)) << (Hidden ? "h" : "")
                  << (d >= 0 && Grid->RowSelect(SelectIndex(d)) ? "*" : "")
                  << (d >= 0 && Grid->RowHeights(d) == 0 ? "s" : "");
            }
            S << "\n  model sel:";
            for (auto& [Id, R] : Records)
                if (R.Selected) S << " " << Id;
            Error += S.str();
        }
    }

    // ---- Model helpers ----
    // Ids in tree order (depth first) from a list of siblings.
    void Flatten(const std::vector<Integer>& Siblings, std::vector<Integer>& Out) const {
        for (const Integer Id : Siblings) {
            Out.push_back(Id);
            const TRecord& R = Records.at(Id);
            if (R.IsNode) Flatten(R.Children, Out);
        }
    }
    std::vector<Integer> TreeOrder() const {
        std::vector<Integer> Out;
        Flatten(Top, Out);
        return Out;
    }
    Integer SubtreeSize(Integer Id) const {
        std::vector<Integer> Out;
        Flatten({Id}, Out);
        return Integer(Out.size());
    }
    // The real row holding a record, or -1.
    Integer RealRowOf(Integer Id) {
        const String Text = IdText(Id);
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            if (Grid->AllCells(2, r) == Text) return r;
        return -1;
    }
    Integer DisplayedRowOf(Integer Id) {
        const String Text = IdText(Id);
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(2, r) == Text) return r;
        return -1;
    }
    Integer IdOfDisplayed(Integer ARow) {
        const String T = Grid->Cells(2, ARow);
        return T.size() > 2 ? StrToInt(T.substr(2)) : -1;
    }
    std::vector<Integer>* SiblingsOf(Integer Id) {
        if (std::find(Top.begin(), Top.end(), Id) != Top.end()) return &Top;
        for (auto& [Key, R] : Records)
            if (R.IsNode && std::find(R.Children.begin(), R.Children.end(), Id) != R.Children.end())
                return &R.Children;
        return nullptr;
    }
    // Every level ordered by value, ties by the id column's text (the sort
    // breaks ties over the columns after the sorted one).
    void SortModel(std::vector<Integer>& Siblings, bool Ascending) {
        std::stable_sort(Siblings.begin(), Siblings.end(), [&](Integer a, Integer b) {
            const auto A = std::make_pair(Records[a].Value, IdText(a)),
                       B = std::make_pair(Records[b].Value, IdText(b));
            return Ascending ? A < B : B < A;
        });
        for (const Integer Id : Siblings)
            if (Records[Id].IsNode) SortModel(Records[Id].Children, Ascending);
    }

    // ---- Building ----
    void Build() {
        const Integer N = 12 + Pick(30);
        Grid->SetColCount(3);
        Grid->SetRowCount(N + 1);
        Grid->SetCells(1, 0, u"value");
        Grid->SetCells(2, 0, u"id");
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        Persistent = Pick(2) == 0;
        Grid->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
        Suppress = Pick(3) == 0;
        if (Suppress) Grid->SetFilterType(ftSuppress);
        Log << "rows " << N << (Suppress ? " suppress" : "") << (Persistent ? " persistent" : "") << "\n";
        for (Integer i = 1; i <= N; ++i) {
            TRecord R;
            R.Id = i;
            R.Value = Pick(12);
            R.Height = 17 + i;
            Records[i] = R;
            Top.push_back(i);
            Grid->SetCells(1, i, IntToStr(R.Value));
            Grid->SetCells(2, i, IdText(i));
            Grid->SetRowHeights(i, R.Height);
        }
        // Nodes over runs of siblings, outer ones around inner ones too.
        const Integer Nodes = 1 + Pick(6);
        for (Integer k = 0; k < Nodes; ++k) {
            // A list of siblings: the top or a node's children.
            std::vector<std::vector<Integer>*> Lists{&Top};
            for (auto& [Id, R] : Records)
                if (R.IsNode && !R.Children.empty()) Lists.push_back(&R.Children);
            std::vector<Integer>& Siblings = *Lists[size_t(Pick(Integer(Lists.size())))];
            std::vector<size_t> Leaves;
            for (size_t i = 0; i < Siblings.size(); ++i)
                if (!Records[Siblings[i]].IsNode) Leaves.push_back(i);
            if (Leaves.empty()) continue;
            const size_t i = Leaves[size_t(Pick(Integer(Leaves.size())))];
            const size_t Following = size_t(Pick(Integer(std::min<size_t>(Siblings.size() - i, 5))));
            TRecord& Head = Records[Siblings[i]];
            Head.IsNode = true;
            Head.Children.assign(Siblings.begin() + long(i) + 1, Siblings.begin() + long(i + 1 + Following));
            Siblings.erase(Siblings.begin() + long(i) + 1, Siblings.begin() + long(i + 1 + Following));
            const Integer Span = SubtreeSize(Head.Id);
            const Integer Real = RealRowOf(Head.Id);
            Log << "AddNode(" << Real << "," << Span << ") id" << Head.Id << "\n";
            Grid->AddNode(Real, Span);
        }
        CheckShownTree();
    }

    // ---- Steps ----
    void DoStep() {
        switch (Pick(12)) {
        case 0:
        case 1: { // contract or expand a node
            std::vector<Integer> Nodes;
            for (auto& [Id, R] : Records)
                if (R.IsNode) Nodes.push_back(Id);
            if (Nodes.empty()) return;
            TRecord& R = Records[Nodes[size_t(Pick(Integer(Nodes.size())))]];
            const Integer Real = RealRowOf(R.Id);
            if (Real < 0 || Grid->IsHiddenRow(Real)) return; // a hidden node is not toggled by a user
            if (Grid->RowHeights(Grid->DisplRowIndex(Real)) == 0) return; // nor a suppressed one
            const bool Contract = Pick(2) == 0;
            Log << (Contract ? "ContractNode(" : "ExpandNode(") << Real << ") id" << R.Id << "\n";
            if (Contract && !R.Contracted && !Suppress) {
                // A nested node shown contracted opens, to show its
                // children when its parent opens again.
                std::function<void(const TRecord&)> OpenShown = [&](const TRecord& Node) {
                    for (const Integer Id : Node.Children) {
                        TRecord& C = Records[Id];
                        if (!C.IsNode) continue;
                        const Integer d = DisplayedRowOf(Id);
                        if (C.Contracted && d >= 0)
                            C.Contracted = false;
                        else if (!C.Contracted)
                            OpenShown(C);
                    }
                };
                OpenShown(R);
            }
            if (!Contract && R.Contracted && Suppress) {
                // Expanding in the suppressing way opens every node under it
                // but one hidden contracted, which keeps its children.
                std::function<void(const TRecord&)> OpenAll = [&](const TRecord& Node) {
                    for (const Integer Id : Node.Children) {
                        TRecord& C = Records[Id];
                        if (!C.IsNode || (C.Contracted && Grid->IsHiddenRow(RealRowOf(Id)))) continue;
                        C.Contracted = false;
                        OpenAll(C);
                    }
                };
                OpenAll(R);
            }
            if (Contract)
                Grid->ContractNode(Real);
            else
                Grid->ExpandNode(Real);
            R.Contracted = Contract;
            return;
        }
        case 2: { // hide a real range of rows
            const Integer Total = Grid->TotalRowCount();
            if (Total < 3) return;
            const Integer From = 1 + Pick(Total - 1);
            const Integer To = std::min(Total - 1, From + Pick(3));
            Log << "HideRows(" << From << "," << To << ")\n";
            // Rows out of view already (under a contracted node, filtered
            // out) are hidden by the program all the same.
            for (Integer r = From; r <= To; ++r)
                Records[StrToInt(Grid->AllCells(2, r).substr(2))].HiddenByUser = true;
            Grid->HideRows(From, To);
            return;
        }
        case 3: { // show hidden records that HideRows hid, by one of the routes
            std::vector<Integer> Hidden;
            for (auto& [Id, R] : Records)
                if (R.HiddenByUser) Hidden.push_back(Id);
            if (Hidden.empty()) return;
            const Integer Id = Hidden[size_t(Pick(Integer(Hidden.size())))];
            const Integer Real = RealRowOf(Id);
            // Shown unless a contraction or a filter still keeps it out (a
            // row under a contracted node waits for the node to open).
            switch (Pick(4)) {
            case 0:
                Log << "UnHideRow(" << Real << ") id" << Id << "\n";
                Grid->UnHideRow(Real);
                Records[Id].HiddenByUser = false;
                return;
            case 1: {
                // A range from the record on: every record HideRows hid in it.
                const Integer To = std::min(Grid->TotalRowCount() - 1, Real + Pick(4));
                Log << "UnHideRows(" << Real << "," << To << ") id" << Id << "\n";
                for (Integer r = Real; r <= To; ++r)
                    Records[StrToInt(Grid->AllCells(2, r).substr(2))].HiddenByUser = false;
                Grid->UnHideRows(Real, To);
                return;
            }
            case 2:
                Log << "UnHideRowsAll\n";
                Grid->UnHideRowsAll();
                // Every row comes back; a node with rows of its own opens
                // (under the suppressing type they come back suppressed).
                for (auto& [Key, R] : Records) {
                    R.HiddenByUser = false;
                    if (!Suppress && !R.Children.empty()) R.Contracted = false;
                }
                return;
            default:
                Log << "UnHideRows(" << Real << "," << Real << ") id" << Id << "\n";
                Grid->UnHideRows(Real, Real);
                Records[Id].HiddenByUser = false;
                return;
            }
        }
        case 4: { // a filter on the value
            if (Grid->FilterActive()) return;
            const Integer Limit = 2 + Pick(9);
            Log << "Filter <" << Limit << "\n";
            Grid->Filter()->Clear();
            Grid->Filter()->Add(1, u"<" + IntToStr(Limit), foNONE);
            Grid->SetFilterActive(true);
            return;
        }
        case 5: { // the filter goes
            if (!Grid->FilterActive()) return;
            Log << "SetFilterActive(false)\n";
            Grid->SetFilterActive(false);
            return;
        }
        case 6:
        case 7: { // sort on the value
            const bool Ascending = Pick(2) == 0;
            const bool Exact = !AnyHiddenByUser() && !Grid->FilterActive();
            Log << "Sort(1," << (Ascending ? "up" : "down") << ")\n";
            Grid->Sort(1, Ascending ? sdAscending : sdDescending);
            if (Exact)
                SortModel(Top, Ascending);
            else
                OrderUnknown = true;
            return;
        }
        case 8: { // a row height on a displayed row
            if (Grid->RowCount() < 2) return;
            const Integer r = 1 + Pick(Grid->RowCount() - 1);
            if (Grid->RowHeights(r) == 0) return; // suppressed
            const Integer Id = IdOfDisplayed(r);
            if (Id < 0) return;
            Records[Id].Height = 16 + Pick(40);
            Log << "SetRowHeights(" << r << "," << Records[Id].Height << ") id" << Id << "\n";
            Grid->SetRowHeights(r, Records[Id].Height);
            return;
        }
        case 9: { // select or unselect a displayed row
            if (Grid->RowCount() < 2) return;
            const Integer r = 1 + Pick(Grid->RowCount() - 1);
            const Integer Id = IdOfDisplayed(r);
            if (Id < 0) return;
            Records[Id].Selected = !Records[Id].Selected;
            Log << "SetRowSelect(" << r << "," << Records[Id].Selected << ") id" << Id << "\n";
            Grid->SetRowSelect(SelectIndex(r), Records[Id].Selected);
            return;
        }
        case 10: { // a modified flag by real row
            const Integer Id = 1 + Pick(Integer(Records.size()));
            const Integer Real = RealRowOf(Id);
            Records[Id].Modified = !Records[Id].Modified;
            Log << "SetRowModified(" << Real << "," << Records[Id].Modified << ") id" << Id << "\n";
            Grid->SetRowModified(Real, Records[Id].Modified);
            return;
        }
        case 11: { // a new value written on a displayed row
            if (Grid->RowCount() < 2) return;
            const Integer r = 1 + Pick(Grid->RowCount() - 1);
            const Integer Id = IdOfDisplayed(r);
            if (Id < 0) return;
            Records[Id].Value = Pick(12);
            Log << "SetCells(1," << r << "," << Records[Id].Value << ") id" << Id << "\n";
            Grid->SetCells(1, r, IntToStr(Records[Id].Value));
            return;
        }
        }
    }
    // The persistent row selection is indexed by real rows.
    Integer SelectIndex(Integer Displayed) const {
        return Persistent ? Grid->RealRowIndex(Displayed) : Displayed;
    }
    // Without a persistent selection a hidden row is out of the selection
    // (which names displayed rows) and comes back with the state it left
    // with: the selection is read on shown rows only.
    bool AnyHiddenByUser() const {
        for (auto& [Id, R] : Records)
            if (R.HiddenByUser) return true;
        return false;
    }

    // ---- Checks ----
    // Every record once among displayed and hidden rows, and the displayed
    // rows exactly those the model shows (with a filter: a subset of them).
    void CheckRecordsKept() {
        if (Grid->TotalRowCount() != Integer(Records.size()) + 1)
            return Fail("TotalRowCount " + std::to_string(Grid->TotalRowCount()));
        std::set<Integer> Seen;
        for (Integer r = 1; r < Grid->TotalRowCount(); ++r) {
            const String T = Grid->AllCells(2, r);
            const Integer Id = T.size() > 2 ? StrToInt(T.substr(2)) : -1;
            if (!Records.count(Id) || !Seen.insert(Id).second)
                return Fail("real row " + std::to_string(r) + " holds " + Utf8(T));
        }
        if (Grid->AllCells(2, 0) != u"id") return Fail("the header moved");
        if (Grid->FixedRows() != 1 || Grid->TBaseGrid::FixedRows() != 1) return Fail("fixed rows changed");
        // Which records must be out of view, which may be.
        std::set<Integer> MustHide;
        std::function<void(const std::vector<Integer>&, bool)> Walk = [&](const std::vector<Integer>& L,
                                                                          bool Under) {
            for (const Integer Id : L) {
                const TRecord& R = Records[Id];
                if (Under || R.HiddenByUser) MustHide.insert(Id);
                if (R.IsNode) Walk(R.Children, Under || R.Contracted);
            }
        };
        Walk(Top, false);
        for (Integer r = 1; r < Grid->RowCount(); ++r) {
            const Integer Id = IdOfDisplayed(r);
            const bool OutOfView = Suppress && Grid->RowHeights(r) == 0;
            if (MustHide.count(Id) && !OutOfView)
                return Fail("id" + std::to_string(Id) + " shown on row " + std::to_string(r));
            if (!Grid->FilterActive() && !MustHide.count(Id) && OutOfView)
                return Fail("id" + std::to_string(Id) + " suppressed on row " + std::to_string(r));
            // What stays on a record can be read wherever it is shown. A row
            // out of view is out of a selection naming displayed rows, as a
            // hidden one is.
            const TRecord& R = Records[Id];
            if (Grid->RowSelect(SelectIndex(r)) != (R.Selected && (Persistent || !Grid->IsRowOutOfView(r))))
                return Fail("id" + std::to_string(Id) + " selection shown");
            if (Grid->RowModified(Grid->RealRowIndex(r)) != R.Modified)
                return Fail("id" + std::to_string(Id) + " modified flag shown");
            if (!OutOfView && Grid->RowHeights(r) != R.Height)
                return Fail("id" + std::to_string(Id) + " height shown " +
                            std::to_string(Grid->RowHeights(r)));
        }
        if (!Grid->FilterActive())
            for (auto& [Id, R] : Records)
                if (!MustHide.count(Id) && Grid->IsHiddenRow(RealRowOf(Id)))
                    return Fail("id" + std::to_string(Id) + " hidden");
    }

    // Everything back in view: filter off, every node expanded, every
    // hidden row shown; the model does the same.
    void Normalize() {
        Log << "-- all shown\n";
        Grid->SetFilterActive(false);
        Grid->UnHideRowsAll();
        Grid->ExpandAll();
        for (auto& [Id, R] : Records) {
            R.Contracted = false;
            R.HiddenByUser = false;
        }
    }

    // The displayed tree against the model: order, spans, levels, heights,
    // flags. After a sort the model could not foresee, the grid's order of
    // siblings is taken over once the same children stand under each node.
    void CheckShownTree() {
        if (Grid->NumHiddenRows() != 0)
            return Fail("hidden rows left: " + std::to_string(Grid->NumHiddenRows()));
        if (Grid->RowCount() != Integer(Records.size()) + 1) return Fail("RowCount");
        // Read the tree the grid shows.
        std::vector<Integer> GridTop;
        std::map<Integer, std::vector<Integer>> GridChildren;
        std::function<Integer(Integer, Integer, std::vector<Integer>&, Integer)> ReadLevel =
            [&](Integer r, Integer End, std::vector<Integer>& Out, Integer Level) -> Integer {
            while (r < End) {
                const Integer Id = IdOfDisplayed(r);
                Out.push_back(Id);
                const Integer Expected = Level + (Records[Id].IsNode ? 1 : 0);
                if (Grid->IsNode(r)) {
                    if (!Records[Id].IsNode) Fail("id" + std::to_string(Id) + " became a node");
                    if (Grid->GetNodeLevel(r) != Expected)
                        Fail("id" + std::to_string(Id) + " level " + std::to_string(Grid->GetNodeLevel(r)));
                    const Integer Span = Grid->GetNodeSpan(r);
                    const Integer SpanEnd = Span > 0 ? std::min(End, r + Span) : End;
                    if (Span != SubtreeSize(Id))
                        Fail("id" + std::to_string(Id) + " span " + std::to_string(Span) + " not " +
                             std::to_string(SubtreeSize(Id)));
                    r = ReadLevel(r + 1, SpanEnd, GridChildren[Id], Level + 1);
                } else {
                    if (Records[Id].IsNode) Fail("id" + std::to_string(Id) + " lost its node");
                    ++r;
                }
            }
            return r;
        };
        ReadLevel(1, Grid->RowCount(), GridTop, 0);
        if (!Error.empty()) return;
        auto SameMembers = [](std::vector<Integer> a, std::vector<Integer> b) {
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            return a == b;
        };
        auto Text = [&](const std::vector<Integer>& L) {
            std::string S;
            for (const Integer i : L)
                S += std::to_string(i) + ":" + std::to_string(Records[i].Value) + " ";
            return S;
        };
        auto CompareList = [&](const std::string& Where, std::vector<Integer>& Model,
                               const std::vector<Integer>& Shown) {
            if (!SameMembers(Model, Shown))
                return Fail(Where + " holds " + Text(Shown) + "not " + Text(Model));
            if (OrderUnknown) {
                Model = Shown;
                return;
            }
            if (Model != Shown) Fail(Where + " in order " + Text(Shown) + "not " + Text(Model));
        };
        CompareList("the top", Top, GridTop);
        for (auto& [Id, R] : Records)
            if (R.IsNode) CompareList("node id" + std::to_string(Id), R.Children, GridChildren[Id]);
        if (!Error.empty()) return;
        OrderUnknown = false;
        for (Integer r = 1; r < Grid->RowCount(); ++r) {
            const Integer Id = IdOfDisplayed(r);
            const TRecord& R = Records[Id];
            const std::string Where = "id" + std::to_string(Id) + " on row " + std::to_string(r);
            if (Grid->Cells(1, r) != IntToStr(R.Value))
                return Fail(Where + " value " + Utf8(Grid->Cells(1, r)));
            if (Grid->RowHeights(r) != R.Height)
                return Fail(Where + " height " + std::to_string(Grid->RowHeights(r)) + " not " +
                            std::to_string(R.Height));
            if (Grid->RowSelect(SelectIndex(r)) != R.Selected) return Fail(Where + " selection");
            if (Grid->RowModified(r) != R.Modified) return Fail(Where + " modified flag");
        }
    }

    TTestCore* Grid;
    std::mt19937 Random;
    std::map<Integer, TRecord> Records;
    std::vector<Integer> Top;
    bool Suppress = false;
    bool Persistent = false;
    bool OrderUnknown = false;
    std::ostringstream Log;
    std::string Error;
};

class TreeChainTest : public CoreTest {};

TEST_F(TreeChainTest, RecordsStayUnderTheirNodesThroughChainsOfTreeEdits) {
    uint32_t First = 1, Seeds = 40;
    if (const char* S = std::getenv("TREE_CHAIN_SEEDS")) Seeds = uint32_t(std::atoi(S));
    if (const char* S = std::getenv("TREE_CHAIN_FIRST")) First = uint32_t(std::atoi(S));
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        const std::string Error = TTreeChain(Grid, Seed).Run(120);
        ASSERT_EQ(Error, "") << "seed " << Seed;
    }
}

} // namespace
