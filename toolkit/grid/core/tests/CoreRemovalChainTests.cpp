// Every way rows leave or come in, on a grid with header and footer rows,
// hidden rows, check boxes and a disjunct row selection: seeded chains of
// RemoveDuplicates, RemoveCheckedRows, RemoveSelectedRows,
// RemoveUnSelectedRows, RemoveRowList, RemoveRows, InsertRows, AddRow,
// SetRowCount, SwapRows, MoveRow, hides, shows and Replace, checked after
// every step against a plain list of the rows: each real row's texts, check
// box and hidden state, each displayed row's selection, and the counts of
// FindAll and Replace.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A plain vector of rows is kept beside the grid as a model: each step makes one random change to
// both, then the grid is read back and compared with the model. The model is in real order, hidden
// rows included, while most grid calls take displayed indices, so a step first lists the shown
// rows and translates through that list. Removals and arrivals rebuild the model, and arrivals
// also write the new rows' texts and boxes into the grid. Every random choice comes from the seed,
// so a failing seed replays the same chain.
struct TPlainRow {
    std::string Id, Key;
    int Box = -1; // -1 none, 0 unchecked, 1 checked
    bool Hidden = false, Selected = false;
};

// One instance serves one chain: Rows, NextId and Log only grow from their starting state, and Run
// appends its first rows to Rows. The grid is borrowed; the test that created it frees it.
class TRemovalChain {
public:
    TRemovalChain(TTestCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    // Runs Steps operations; answers "" or what went wrong, with the steps.
    std::string Run(Integer Steps) {
        Fixed = 1 + Pick(2);
        Footers = Pick(3);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        Grid->SetColCount(4);
        // The body starts with 4 to 11 rows, between 1 or 2 header rows and 0 to 2 footer rows.
        const Integer N = Fixed + Footers + 4 + Pick(8);
        Grid->SetRowCount(N);
        Grid->SetFixedRows(Fixed);
        Grid->SetFixedFooters(Footers);
        for (Integer r = 0; r < N; ++r) {
            Rows.push_back(NewRow(r >= Fixed && r < N - Footers));
            Write(r, Rows.back());
        }
        for (Integer s = 0; s < Steps; ++s) {
            Step();
            // The check also runs after a step that returned early without a change; Log then has
            // no entry for it.
            if (std::string Wrong = Compare(); !Wrong.empty()) return Wrong + "\n  after " + Log;
        }
        return "";
    }

private:
    TTestCore* Grid;
    std::mt19937 Random;
    std::vector<TPlainRow> Rows; // in real order
    // NextId is never reset, so no two rows of a chain share an id; the MoveRow case relies on
    // that to find rows again.
    Integer Fixed = 1, Footers = 0, NextId = 0;
    std::string Log, Fault;

    // Gives 0 to Count - 1. Count must be above zero, so callers rule out an empty range first.
    // Taking the generator's raw output keeps a seed's chain the same with every standard library.
    int Pick(int Count) { return int(Random() % unsigned(Count)); }
    static String Text(const std::string& S) { return FromUtf8(S); }
    // The keys hold "k" in either case, or not, for Replace and duplicates.
    TPlainRow NewRow(bool Normal) {
        static const char* Keys[] = {"a", "b", "k", "K", "ak", "kk", "Ka", ""};
        TPlainRow Row;
        Row.Id = "r" + std::to_string(NextId++);
        // Header and footer rows hold "k", so a Replace or FindAll that strayed outside the body
        // would give a wrong count.
        Row.Key = Normal ? Keys[Pick(8)] : "k";
        Row.Box = Normal ? Pick(3) - 1 : -1;
        return Row;
    }
    void Write(Integer Displayed, const TPlainRow& Row) {
        Grid->SetCells(1, Displayed, Text(Row.Id));
        Grid->SetCells(2, Displayed, Text(Row.Key));
        if (Row.Box >= 0) Grid->AddCheckBox(3, Displayed, Row.Box == 1, false);
    }
    // Maps displayed to real indices: with real row 2 of five hidden the result is 0, 1, 3, 4, so
    // displayed row 2 is real row 3.
    std::vector<size_t> Shown() const {
        std::vector<size_t> D;
        for (size_t i = 0; i < Rows.size(); ++i)
            if (!Rows[i].Hidden) D.push_back(i);
        return D;
    }
    // Gone holds real indices as they were before the removal, so the kept rows are copied in one
    // pass and no index shifts midway. Callers fill Gone from the shown rows, which is why hidden
    // rows outlast every removal.
    void Drop(const std::set<size_t>& Gone) {
        std::vector<TPlainRow> Kept;
        for (size_t i = 0; i < Rows.size(); ++i)
            if (!Gone.count(i)) Kept.push_back(Rows[i]);
        Rows.swap(Kept);
    }
    // New rows at real index Real, named through their displayed rows.
    void Arrive(size_t Real, Integer Count, bool Boxes) {
        for (Integer k = 0; k < Count; ++k) {
            TPlainRow Row = NewRow(true);
            // Without Boxes the row keeps its fresh id but has an empty key and no check box.
            if (!Boxes) Row = {Row.Id, "", -1, false, false};
            Rows.insert(Rows.begin() + long(Real) + k, Row);
        }
        // The grid must already hold the new rows here. The shown rows are listed again because
        // the insertion moved the later ones; new rows are never hidden, so each is found.
        const std::vector<size_t> D = Shown();
        for (Integer k = 0; k < Count; ++k)
            Write(Integer(std::find(D.begin(), D.end(), Real + size_t(k)) - D.begin()),
                  Rows[Real + size_t(k)]);
    }
    bool HoldsK(const std::string& Key, bool MatchCase) const {
        return Key.find_first_of(MatchCase ? "k" : "kK") != std::string::npos;
    }

    void Step() {
        // Taken before the grid changes. The cases use it afterwards to turn the old displayed
        // indices into real ones.
        const std::vector<size_t> D = Shown();
        const Integer Count = Integer(D.size());
        const Integer BodyEnd = Count - Footers; // displayed
        // Rows are hidden only within the body, so Fixed and Footers count the same in displayed
        // and in real rows.
        const Integer RealBodyEnd = Integer(Rows.size()) - Footers;
        // Needs at least one displayed body row. Hiding or removing can leave none, so each case
        // that calls this returns early first.
        const auto Body = [&] { return Fixed + Pick(int(BodyEnd - Fixed)); };
        std::set<size_t> Gone;
        switch (Pick(15)) {
        case 0: { // hide a real range of normal rows
            if (RealBodyEnd <= Fixed) return;
            // The range is cut at the last body row: with RealBodyEnd 6, A = 5 and a pick of 2, B
            // is 5 and not 7.
            const Integer A = Fixed + Pick(int(RealBodyEnd - Fixed)),
                          B = std::min(A + Pick(3), RealBodyEnd - 1);
            Log += "HideRows(" + std::to_string(A) + "," + std::to_string(B) + ") ";
            Grid->HideRows(A, B);
            // A row out of view is out of the selection, and comes back with
            // the state it left with.
            for (Integer r = A; r <= B; ++r)
                Rows[size_t(r)].Hidden = true;
            return;
        }
        case 1: { // show a real range: nothing when its first row is shown
            if (RealBodyEnd <= Fixed) return;
            const Integer A = Fixed + Pick(int(RealBodyEnd - Fixed)),
                          B = std::min(A + Pick(4), RealBodyEnd - 1);
            Log += "UnHideRows(" + std::to_string(A) + "," + std::to_string(B) + ") ";
            Grid->UnHideRows(A, B);
            if (Rows[size_t(A)].Hidden)
                for (Integer r = A; r <= B; ++r)
                    Rows[size_t(r)].Hidden = false;
            return;
        }
        case 2:
            Log += "RemoveDuplicates ";
            Grid->RemoveDuplicates(2, true);
            {
                // The first displayed row of each key stays, and case counts: of a, k, K, a only
                // the last goes. Header, footer and hidden rows are not looked at, so a header's
                // "k" does not cost the first body "k" its place.
                std::set<std::string> Seen;
                for (Integer d = Fixed; d < BodyEnd; ++d)
                    if (!Seen.insert(Rows[D[size_t(d)]].Key).second) Gone.insert(D[size_t(d)]);
            }
            return Drop(Gone);
        case 3: { // the rows whose box is in one state go; those without a box stay
            const bool Checked = Pick(2);
            Log += std::string("RemoveCheckedRows(") + (Checked ? "true" : "false") + ") ";
            Grid->RemoveCheckedRows(3, Checked);
            // The loop may run over the footer rows because they have no box.
            for (Integer d = Fixed; d < Count; ++d)
                if (const TPlainRow& Row = Rows[D[size_t(d)]]; Row.Box >= 0 && (Row.Box == 1) == Checked)
                    Gone.insert(D[size_t(d)]);
            return Drop(Gone);
        }
        case 4: { // inserted among or past the footer rows, they go above them
            const Integer At = Fixed + Pick(int(Count - Fixed + 1)), N = 1 + Pick(2);
            Log += "InsertRows(" + std::to_string(At) + "," + std::to_string(N) + ") ";
            Grid->InsertRows(At, N);
            // With 8 displayed rows, 2 of them footers, At = 8 becomes 6, the first footer.
            // Without footers At = 8 means the very end, behind any hidden rows there.
            const Integer Before = Footers > 0 ? std::min(At, BodyEnd) : At;
            return Arrive(Before < Count ? D[size_t(Before)] : Rows.size(), N, true);
        }
        case 5: {
            if (BodyEnd <= Fixed) return;
            const Integer At = Body(), N = std::min<Integer>(1 + Pick(2), BodyEnd - At);
            Log += "RemoveRows(" + std::to_string(At) + "," + std::to_string(N) + ") ";
            Grid->RemoveRows(At, N);
            // Neighbours on display may have hidden rows between them in real order; those stay.
            for (Integer k = 0; k < N; ++k)
                Gone.insert(D[size_t(At + k)]);
            return Drop(Gone);
        }
        case 6:
            Log += "AddRow ";
            Grid->AddRow();
            return Arrive(Footers > 0 ? D[size_t(BodyEnd)] : Rows.size(), 1, true);
        case 7: { // Replace counts and writes every cell holding "k" once
            TFindParams Params;
            const bool HiddenToo = Pick(2), MatchCase = Pick(2);
            if (HiddenToo) Params.Include(fnIncludeHiddenRows);
            if (MatchCase) Params.Include(fnMatchCase);
            Log += std::string("Replace(") + (HiddenToo ? "hidden rows" : "") + (MatchCase ? " case" : "") +
                   ") ";
            Integer Want = 0;
            for (Integer r = Fixed; r < RealBodyEnd; ++r)
                if (TPlainRow& Row = Rows[size_t(r)];
                    (HiddenToo || !Row.Hidden) && HoldsK(Row.Key, MatchCase)) {
                    ++Want;
                    // Both cases are replaced whatever MatchCase says. That holds only while no
                    // entry in Keys mixes "k" and "K". "kk" becomes "qq" but counts once, as one
                    // cell.
                    for (char& C : Row.Key)
                        if (C == 'k' || C == 'K') C = 'q';
                }
            Integer Found = 0;
            // FindAll has to come before Replace, which leaves no match behind. Ids are "r" and
            // digits, so they never match.
            Grid->FindAll(u"k", Params, Found);
            const Integer Replaced = Grid->Replace(u"k", u"q", Params);
            if (Found != Want || Replaced != Want)
                Fault = "found " + std::to_string(Found) + ", replaced " + std::to_string(Replaced) +
                        ", want " + std::to_string(Want);
            return;
        }
        case 8: { // a normal row selected or unselected
            if (BodyEnd <= Fixed) return;
            TPlainRow& Row = Rows[D[size_t(Body())]];
            // The reference's offset in the vector is its real index, which is then looked up
            // among the shown rows for the displayed one.
            const Integer At = Integer(std::find(D.begin(), D.end(), size_t(&Row - Rows.data())) - D.begin());
            Log += "SetRowSelect(" + std::to_string(At) + ") ";
            Row.Selected = !Row.Selected;
            Grid->SetRowSelect(At, Row.Selected);
            return;
        }
        case 9:
        case 10: { // the (un)selected rows go; the selection is cleared
            const bool Selected = Pick(2);
            Log += Selected ? "RemoveSelectedRows " : "RemoveUnSelectedRows ";
            Selected ? Grid->RemoveSelectedRows() : Grid->RemoveUnSelectedRows();
            for (Integer d = Fixed; d < BodyEnd; ++d)
                if (Rows[D[size_t(d)]].Selected == Selected) Gone.insert(D[size_t(d)]);
            Drop(Gone);
            // Hidden rows are not removed even when selected, but they lose their selection too,
            // so they come back unselected.
            for (TPlainRow& Row : Rows)
                Row.Selected = false;
            return;
        }
        case 11: { // a list of normal rows goes, never every row
            std::vector<Integer> List;
            // List takes displayed indices for the grid, Gone real ones for the model. With real
            // row 3 hidden, displayed rows 2 and 4 are real rows 2 and 5.
            for (Integer d = Fixed; d < BodyEnd; ++d)
                if (Pick(4) == 0) List.push_back(d), Gone.insert(D[size_t(d)]);
            if (List.empty()) return;
            Log += "RemoveRowList(" + std::to_string(List.size()) + " rows) ";
            Grid->RemoveRowList(List);
            return Drop(Gone);
        }
        case 12: { // the row count changes just above the footer rows
            const bool AnyHidden =
                std::any_of(Rows.begin(), Rows.end(), [](const TPlainRow& R) { return R.Hidden; });
            // By runs from 0 to 3 while rows are hidden and from -2 to 1 otherwise, so the count
            // shrinks only when every row is shown.
            const Integer By = Pick(4) - (AnyHidden ? 0 : 2);
            if (BodyEnd + By <= Fixed || By == 0) return;
            Log += "SetRowCount(" + std::to_string(Count + By) + ") ";
            Grid->SetRowCount(Count + By);
            if (By > 0) return Arrive(Footers > 0 ? D[size_t(BodyEnd)] : Rows.size(), By, false);
            // With BodyEnd 6 and By -2, displayed rows 4 and 5 go, the last two above the footers.
            for (Integer d = BodyEnd + By; d < BodyEnd; ++d)
                Gone.insert(D[size_t(d)]);
            return Drop(Gone);
        }
        case 13: {
            if (BodyEnd - Fixed < 2) return;
            const Integer A = Body(), B = Body();
            Log += "SwapRows(" + std::to_string(A) + "," + std::to_string(B) + ") ";
            Grid->SwapRows(A, B);
            // The whole row changes place, so its check box and selection travel with its texts. A
            // and B may be equal, which changes nothing.
            std::swap(Rows[D[size_t(A)]], Rows[D[size_t(B)]]);
            return;
        }
        case 14: { // the displayed order is the plain one; where hidden rows go is read back
            if (BodyEnd - Fixed < 2) return;
            const Integer From = Body(), To = Body();
            Log += "MoveRow(" + std::to_string(From) + "," + std::to_string(To) + ") ";
            Grid->MoveRow(From, To);
            std::vector<std::string> Order;
            for (const size_t i : D)
                Order.push_back(Rows[i].Id);
            const std::string Moving = Order[size_t(From)];
            // To is the row's final index, counted after it was taken out: from 2 to 5, the old
            // rows 3 to 5 each move up one.
            Order.erase(Order.begin() + From);
            Order.insert(Order.begin() + To, Moving);
            for (size_t d = 0; d < Order.size(); ++d)
                if (Utf8(Grid->Cells(1, Integer(d))) != Order[d])
                    Fault = "moved, displayed row " + std::to_string(d);
            std::map<std::string, TPlainRow> ById;
            for (const TPlainRow& Row : Rows)
                ById[Row.Id] = Row;
            // This must follow the order check above, since it copies the grid's own order. Only
            // positions are taken over; keys, boxes, hidden and selected states still come from
            // the model, so Compare can still catch those.
            for (size_t r = 0; r < Rows.size(); ++r)
                Rows[r] = ById[Utf8(Grid->AllCells(1, Integer(r)))];
            return;
        }
        }
    }

    std::string Compare() {
        if (!Fault.empty()) return Fault;
        const std::vector<size_t> D = Shown();
        // The counts come first because the loops below address the grid by the model's sizes.
        if (Grid->RowCount() != Integer(D.size()) || Grid->TotalRowCount() != Integer(Rows.size()))
            return "row counts " + std::to_string(Grid->RowCount()) + "/" +
                   std::to_string(Grid->TotalRowCount());
        if (Grid->FixedRows() != Fixed || Grid->FixedFooters() != Footers) return "fixed rows changed";
        const bool AnyHidden = Grid->NumHiddenRows() > 0;
        for (size_t r = 0; r < Rows.size(); ++r) {
            const TPlainRow& Row = Rows[r];
            const Integer Real = Integer(r);
            const std::string At = "real row " + std::to_string(r) + " (" + Row.Id + "): ";
            if (Utf8(Grid->AllCells(1, Real)) != Row.Id || Utf8(Grid->AllCells(2, Real)) != Row.Key)
                return At + "texts " + Utf8(Grid->AllCells(1, Real)) + "," + Utf8(Grid->AllCells(2, Real));
            if (Grid->IsHiddenRow(Real) != Row.Hidden) return At + "hidden state";
            // With rows hidden the check-box states take real rows.
            const Integer Addressed = AnyHidden ? Real : Grid->DisplRowIndex(Real);
            bool State = false;
            const bool Has = Grid->GetCheckBoxState(3, Addressed, State);
            // State starts as false, so a row without a box must also leave it false.
            if (Has != (Row.Box >= 0) || State != (Row.Box == 1)) return At + "check box";
        }
        Integer Selected = 0;
        for (size_t d = 0; d < D.size(); ++d) {
            if (Grid->RowSelect(Integer(d)) != Rows[D[d]].Selected)
                return "displayed row " + std::to_string(d) + " selection";
            // Hidden selected rows are not counted, as only shown rows are visited.
            Selected += d >= size_t(Fixed) && Rows[D[d]].Selected;
        }
        if (Grid->SelectedRowCount() != Selected)
            return "SelectedRowCount " + std::to_string(Grid->SelectedRowCount());
        return "";
    }
};

} // namespace

TEST_F(CoreTest, RowsLeaveAndComeInEveryWayAsAPlainListSays) {
    for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        const std::string Wrong = TRemovalChain(G, Seed).Run(60);
        // Freed before the assertion, which leaves the test at once when it fails.
        Free(G);
        ASSERT_EQ(Wrong, "") << "seed " << Seed;
    }
}
