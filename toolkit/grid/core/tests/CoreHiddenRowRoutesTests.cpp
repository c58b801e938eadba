// Rows answer for themselves while rows around them are hidden (HideRows, a
// filter, a contracted node): seeded chains read and write every row's check
// boxes, row check box, selection, modified and enabled flags and its texts
// through every route (displayed row, real row, the cell objects, the row
// check box) against a plain table by real row; and searches that go to what
// they find land on that cell, opening the node that holds it.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace {

// The row check box as the mouse and the keyboard reach it.
class TRoutesCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TZirOvararIzazCore::RowCheckSelected;
    using TZirOvararIzazCore::SetRowCheckSelected;
};

using RoutesTest = GridFormTest<TRoutesCore>;

// Columns: 0 row check box, 1 the row's name, 2 check box, 3 data check box,
// 4 three-state box, 5 the filter's key, 6 the nodes.
enum : Integer {
    // Nothing in Run adds a box to this column with AddCheckBox, yet HasBox answers true for every
    // row here: the row check box shows the row's selection and has no field of its own in
    // TRowModel.
    ColRow = 0,
    ColName = 1,
    ColBox = 2,
    ColData = 3,
    ColTri = 4,
    ColKey = 5,
    ColNode = 6,
    // Passed to SetColCount, so a column added to this enum has to come before it and raise it.
    Cols = 7
};

// What the grid should hold for one real row. Steps change it beside the grid and Check reads it
// back; the defaults describe a row with no boxes, no node and nothing hiding it.
struct TRowModel {
    Integer Box = -1; // -1 none, else 0 / 1
    bool DataBox = false;
    String DataText;  // the data column's text, with or without a box
    Integer Tri = -1; // -1 none, else a TCheckBoxState
    bool Selected = false, Modified = false, Enabled = true;
    bool Dropped = false;  // fails the filter
    bool Filtered = false; // hidden by the filter (it was shown when it came on)
    bool HiddenByHide = false;
    Integer NodeSpan = 0;    // > 0 on a node row
    // Stays -1 on a node row too, as nodes here don't nest; Hidden therefore looks one level up
    // and no further.
    Integer Parent = -1;     // the node row whose span holds the row
    bool Contracted = false; // on a node row
};

// Plays one random chain of edits on a grid and on a plain model, comparing the two after each
// step. Run builds both from the same draws, DoStep changes both, Check walks the rows for the
// first difference. A seed repeats its chain only while the draws keep their number and order, so
// an added or moved Pick changes what the known seeds do.
class TCheckChain {
public:
    TCheckChain(TRoutesCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    // Returns an empty string when grid and model agreed throughout, else the log of the calls
    // made followed by the difference. Rows lies in 6..19, as Pick(14) gives 0..13.
    std::string Run(Integer Steps) {
        const Integer Rows = 6 + Pick(14);
        Persistent = Pick(2) == 0;
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        Grid->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
        Grid->MouseActions()->SetHotmailRowSelect(true);
        Grid->CellNode()->SetNodeColumn(ColNode);
        // One more than Rows, so that a real row number is also its index here; element 0 stands
        // for the header row and keeps its defaults.
        Model.assign(size_t(Rows + 1), TRowModel{});
        Log << "rows " << Rows << (Persistent ? " persistent" : "") << ";";
        for (Integer r = 1; r <= Rows; ++r) {
            TRowModel& M = Model[size_t(r)];
            Grid->SetCells(ColName, r, Name(r));
            // Y and N serve as the data box's checked and unchecked texts. The text is drawn for
            // every row, so rows without a box test the plain text on its own.
            M.DataText = Pick(2) ? u"Y" : u"N";
            Grid->SetCells(ColData, r, M.DataText);
            // True for two draws of three, so each kind of box is missing from some rows and the
            // answers for a row without a box get tested as well.
            if (Pick(3)) {
                M.Box = Pick(2);
                Grid->AddCheckBox(ColBox, r, M.Box == 1, false);
            }
            if (Pick(3)) {
                M.DataBox = true;
                Grid->AddCheckBox(ColData, r, M.DataText == u"Y", true);
            }
            if (Pick(3)) {
                M.Tri = Pick(3);
                // The draw 0..2 is cast straight to TCheckBoxState, and Tri is later compared with
                // the cb constants as a number; -1 stays outside that range to mean no box.
                Grid->AddCheckBox(ColTri, r, TCheckBoxState(M.Tri));
            }
        }
        // Top-level nodes, each span filtered alike.
        for (Integer r = 1; r <= Rows;) {
            // A node takes its own row and the Span - 1 rows after it. With 10 rows and r at 8, a
            // span of 3 ends at row 10 and fits; a span of 4 would end at 11, so row 8 stays plain
            // and the loop tries row 9.
            const Integer Span = 2 + Pick(3);
            if (Pick(3) == 0 && r + Span - 1 <= Rows) {
                Grid->AddNode(r, Span);
                Model[size_t(r)].NodeSpan = Span;
                for (Integer i = 1; i < Span; ++i)
                    Model[size_t(r + i)].Parent = r;
                Log << " AddNode(" << r << "," << Span << ")";
                // Stepping past the whole span keeps the nodes apart: none begins inside another.
                r += Span;
            } else {
                ++r;
            }
        }
        // The filter leaves node rows alone: it takes rows outside the nodes.
        for (Integer r = 1; r <= Rows; ++r) {
            TRowModel& M = Model[size_t(r)];
            // The last draw is made only for rows outside the nodes, so the layout of nodes
            // decides how many draws the loop uses. The same seed still gives the same rows.
            M.Dropped = M.NodeSpan == 0 && M.Parent < 0 && Pick(3) == 0;
            Grid->SetCells(ColKey, r, M.Dropped ? u"drop" : u"keep");
        }
        // Only the condition is set here; the filter comes on in DoStep's case 3. FilterOn starts
        // as false to match, and the Check that follows expects every row on view.
        Grid->Filter()->Add(ColKey, u"keep", foNONE);
        // This local hides the member of the same name. Expect writes to the member, and Check
        // hands the member back before it looks at the grid, which is how a wrong answer from a
        // call reaches this loop.
        std::string Fault = Check();
        for (Integer Step = 0; Step < Steps && Fault.empty(); ++Step) {
            // Each step writes its log entry before calling the grid, so when a call throws, the
            // last entry in the returned log is that call.
            try {
                DoStep();
            } catch (const Exception& E) {
                return Log.str() + " threw " + Utf8(E.Message());
            }
            // Without a persistent selection a hidden row is out of the
            // selection; it comes back with the state it left with.
            Fault = Check();
        }
        return Fault.empty() ? "" : Log.str() + " -> " + Fault;
    }

private:
    // Gives 0..N - 1, so N must be at least 1. The standard leaves the distribution's algorithm to
    // the library, so one seed can play a different chain under another standard library.
    Integer Pick(Integer N) { return std::uniform_int_distribution<Integer>(0, N - 1)(Random); }
    static String Name(Integer r) { return u"#" + IntToStr(r); }
    Integer Total() const { return Integer(Model.size()); }
    // A row can be out of view for three reasons, kept apart so that lifting one leaves the others
    // standing. A child of a contracted node is hidden without a flag of its own.
    bool Hidden(Integer r) const {
        const TRowModel& M = Model[size_t(r)];
        return M.HiddenByHide || M.Filtered || (M.Parent >= 0 && Model[size_t(M.Parent)].Contracted);
    }
    // A random data row (real), optionally one that is shown.
    Integer AnyRow() { return 1 + Pick(Total() - 1); }
    // Ten tries and then -1, so the search ends even when every data row is hidden. Callers have
    // to test for -1 and let the step pass.
    Integer ShownRow() {
        for (int Try = 0; Try < 10; ++Try)
            if (const Integer r = AnyRow(); !Hidden(r)) return r;
        return -1;
    }
    // Expects 0 or 1: the -1 of a row without a box would turn into 1, so Toggle returns before
    // calling it for such a row.
    static Integer Flip(Integer State) { return State == 1 ? 0 : 1; }

    // Makes one random change to the grid and the same one to the model. A draw that doesn't suit
    // the row returns with both untouched, and Run still checks afterwards. Rows are drawn as real
    // rows and turned into displayed ones only for the calls that take those.
    void DoStep() {
        switch (Pick(16)) {
        case 0: { // hide a row outside every node
            const Integer r = ShownRow();
            // Since the row is on view, the filter isn't hiding it; HiddenByHide and Filtered are
            // therefore not both set on one row.
            if (r < 0 || Model[size_t(r)].NodeSpan > 0 || Model[size_t(r)].Parent >= 0) return;
            Log << " HideRows(" << r << ")";
            Grid->HideRows(r, r);
            Model[size_t(r)].HiddenByHide = true;
            return;
        }
        case 1: {
            // Drawn from all rows, as ShownRow would pass over the very rows this step is for.
            const Integer r = AnyRow();
            if (!Model[size_t(r)].HiddenByHide) return;
            Log << " UnHideRows(" << r << ")";
            Grid->UnHideRows(r, r);
            // Say row 5 fails the filter and was hidden by hand before the filter came on: its
            // Filtered is still false. Shown again with the filter on, Filtered turns true, and
            // Hidden(5) stays true for the new reason.
            Model[size_t(r)].HiddenByHide = false;
            // Shown again, it meets the filter it missed.
            Model[size_t(r)].Filtered = FilterOn && Model[size_t(r)].Dropped;
            return;
        }
        case 2: { // a shown node opens or closes
            const Integer r = ShownRow();
            if (r < 0 || Model[size_t(r)].NodeSpan == 0) return;
            TRowModel& M = Model[size_t(r)];
            Log << (M.Contracted ? " ExpandNode(" : " ContractNode(") << r << ")";
            if (M.Contracted)
                Grid->ExpandNode(r);
            else
                Grid->ContractNode(r);
            // Flipped after the call, because the old value chose between expanding and
            // contracting. The rows below the node need no change, as Hidden reads this flag
            // through Parent.
            M.Contracted = !M.Contracted;
            return;
        }
        case 3:
            Log << (FilterOn ? " FilterOff" : " FilterOn");
            Grid->SetFilterActive(!FilterOn);
            // Flipped before the loop, which needs the new value. When the filter comes on, every
            // Filtered is still false, so Hidden there answers for HideRows and contracted nodes
            // alone.
            FilterOn = !FilterOn;
            // The filter tests the rows on view.
            for (Integer r = 1; r < Total(); ++r)
                Model[size_t(r)].Filtered = FilterOn && Model[size_t(r)].Dropped && !Hidden(r);
            return;
        case 4: { // state by real row, hidden or not
            // Row and column are drawn in separate declarators, which run in order. As two
            // arguments of one call their order would be left to the compiler, and a seed could
            // play differently.
            const Integer r = AnyRow(), c = PickBoxColumn();
            const bool V = Pick(2);
            Log << " SetCheckBoxState(" << c << "," << r << "," << V << ")";
            // For a hidden row's row check box without a persistent selection, False is expected
            // and Apply isn't called: Selected keeps its value, and the row must show that value
            // when it returns to view.
            const bool Done = Grid->SetCheckBoxState(c, r, V);
            // Without a persistent selection a hidden row is not in it.
            if (c == ColRow && Hidden(r) && !Persistent)
                Expect(Done, false, "SetCheckBoxState's answer on a hidden row");
            else
                Expect(Done, Apply(c, r, V), "SetCheckBoxState's answer");
            return;
        }
        case 5: { // the three-state form by real row
            const Integer r = AnyRow(), c = PickBoxColumn();
            const Integer S = Pick(3);
            Log << " SetCheckBoxState(" << c << "," << r << ",tri " << S << ")";
            const bool Done = Grid->SetCheckBoxState(c, r, TCheckBoxState(S));
            // Only a three-state box takes this form. For the other columns the call has to answer
            // False and leave their state alone, which the next Check confirms.
            bool Expected = false;
            if (c == ColTri && Model[size_t(r)].Tri >= 0) {
                Model[size_t(r)].Tri = S;
                Expected = true;
            }
            Expect(Done, Expected, "three-state SetCheckBoxState's answer");
            return;
        }
        case 6:
        case 7: { // a toggle on the displayed row, as a click makes it
            const Integer r = ShownRow();
            if (r < 0) return;
            // The grid is given the displayed row d and the model the real row r. The log shows
            // both, so 3=5 reads as real row 5 shown at 3.
            const Integer c = PickBoxColumn(), d = Grid->DisplRowIndex(r);
            Log << " ToggleCheckBox(" << c << "," << d << "=" << r << ")";
            const bool Done = Grid->ToggleCheckBox(c, d);
            Expect(Done, Toggle(c, r), "ToggleCheckBox's answer");
            return;
        }
        case 8: { // with events, on the displayed row
            const Integer r = ShownRow();
            if (r < 0) return;
            const Integer c = PickBoxColumn(), d = Grid->DisplRowIndex(r);
            const bool V = Pick(2);
            Log << " ApplyCheckBoxState(" << c << "," << d << "=" << r << "," << V << ")";
            const bool Done = Grid->ApplyCheckBoxState(c, d, V);
            // Apply runs on a line of its own so that a three-state box changes in the model too,
            // although the answer expected for it is False.
            const bool Had = Apply(c, r, V);
            // A three-state box takes the state and answers False.
            Expect(Done, Had && c != ColTri, "ApplyCheckBoxState's answer");
            return;
        }
        case 9: { // the row check box helpers and RowSelect, displayed row
            const Integer r = ShownRow();
            if (r < 0) return;
            const Integer d = Grid->DisplRowIndex(r);
            const bool V = Pick(2);
            // Two routes to one state: the helper takes the displayed row, while SetRowSelect
            // takes the index that RowSelectIndex makes of it. Either way the model just sets
            // Selected.
            if (Pick(2)) {
                Log << " SetRowCheckSelected(" << d << "=" << r << "," << V << ")";
                Grid->SetRowCheckSelected(d, V);
            } else {
                Log << " SetRowSelect(" << Grid->RowSelectIndex(d) << "=" << r << "," << V << ")";
                Grid->SetRowSelect(Grid->RowSelectIndex(d), V);
            }
            Model[size_t(r)].Selected = V;
            return;
        }
        case 10: {
            // Any real row will do, as this flag can be written while its row is hidden; Check
            // reads it back by real row whether or not the row shows.
            const Integer r = AnyRow();
            const bool V = Pick(2);
            Log << " SetRowModified(" << r << "," << V << ")";
            Grid->SetRowModified(r, V);
            Model[size_t(r)].Modified = V;
            return;
        }
        case 11: {
            const Integer r = AnyRow();
            const bool V = Pick(2);
            Log << " SetRowEnabled(" << r << "," << V << ")";
            Grid->SetRowEnabled(r, V);
            Model[size_t(r)].Enabled = V;
            return;
        }
        case 12: { // every box of a column, displayed rows
            // Hidden rows must keep their state, so the model's loop passes them over. Apply's
            // answer is dropped because a row without a box in the column simply stays as it is.
            const Integer c = PickBoxColumn();
            const bool V = Pick(2);
            Log << (V ? " CheckAll(" : " UnCheckAll(") << c << ")";
            if (V)
                Grid->CheckAll(c);
            else
                Grid->UnCheckAll(c);
            for (Integer r = 1; r < Total(); ++r)
                if (!Hidden(r)) Apply(c, r, V);
            return;
        }
        case 13: { // the data column's text by real row
            const Integer r = AnyRow();
            const String W = Pick(2) ? u"Y" : u"N";
            Log << " SetAllCells(" << ColData << "," << r << "," << Utf8(W) << ")";
            Grid->SetAllCells(ColData, r, W);
            // The data box has no state of its own in the model: Checked reads this text, so
            // writing the text also checks or unchecks the box, on a hidden row as on a shown one.
            Model[size_t(r)].DataText = W;
            return;
        }
        default: // more reads between the writes
            return;
        }
    }

    Integer PickBoxColumn() {
        const Integer Columns[] = {ColRow, ColBox, ColData, ColTri};
        // The bound has to equal the number of entries above.
        return Columns[Pick(4)];
    }

    // Sets the model's state of a box; answers whether the row has one.
    bool Apply(Integer c, Integer r, bool V) {
        TRowModel& M = Model[size_t(r)];
        switch (c) {
        case ColRow:
            M.Selected = V;
            return true;
        case ColBox:
            if (M.Box < 0) return false;
            M.Box = V;
            return true;
        case ColData:
            if (!M.DataBox) return false;
            // The box is set by writing its text, so a row's data text and its box can't drift
            // apart in the model.
            M.DataText = V ? u"Y" : u"N";
            return true;
        default:
            if (M.Tri < 0) return false;
            // A two-state value never leaves the box grayed; only the three-state call and Toggle
            // do that.
            M.Tri = V ? cbChecked : cbUnchecked;
            return true;
        }
    }

    // The model's side of ToggleCheckBox: changes the state and answers whether the row has a box
    // in the column.
    bool Toggle(Integer c, Integer r) {
        TRowModel& M = Model[size_t(r)];
        switch (c) {
        case ColRow:
            M.Selected = !M.Selected;
            return true;
        case ColBox:
            if (M.Box < 0) return false;
            M.Box = Flip(M.Box);
            return true;
        case ColData:
            if (!M.DataBox) return false;
            M.DataText = M.DataText == u"Y" ? u"N" : u"Y";
            return true;
        default:
            if (M.Tri < 0) return false;
            // On a node row the box goes between two states, on other rows through three. From
            // unchecked, a node row goes to checked but a plain row to grayed; the plain row then
            // goes on to checked and back to unchecked.
            if (M.NodeSpan > 0)
                M.Tri = M.Tri == cbChecked ? cbUnchecked : cbChecked;
            else
                M.Tri = M.Tri == cbUnchecked ? cbGrayed : M.Tri == cbChecked ? cbUnchecked : cbChecked;
            return true;
        }
    }

    // Keeps the first wrong answer only, as later ones may just follow from it. Check returns it
    // and so ends the chain.
    void Expect(bool Got, bool Wanted, const std::string& What) {
        if (Got != Wanted && Fault.empty())
            Fault = What + " " + std::to_string(Got) + " not " + std::to_string(Wanted);
    }

    // Lists each row with the grid's own view of it (hidden or shown, and its key text) beside the
    // model's flags, so that the reason the two differ can be read from the failure message.
    std::string Dump() {
        std::string S;
        for (Integer r = 1; r < Total(); ++r)
            S += "\n  " + std::to_string(r) + (Grid->IsHiddenRow(r) ? " hidden" : " shown") +
                 (Model[size_t(r)].Dropped ? " drop" : "") + " " + Utf8(Grid->AllCells(ColKey, r)) +
                 (Model[size_t(r)].NodeSpan ? " node" : "") +
                 (Model[size_t(r)].Contracted ? " contracted" : "") +
                 (Model[size_t(r)].HiddenByHide ? " hide" : "") +
                 (Model[size_t(r)].Selected ? " selected" : "");
        return S;
    }

    // The state expected when a box is read by real row. It doesn't tell whether there is a box: a
    // data text Y gives True without one, so callers pair it with HasBox. A grayed box counts as
    // unchecked.
    bool Checked(Integer c, Integer r) const {
        const TRowModel& M = Model[size_t(r)];
        switch (c) {
        case ColRow:
            // Without a persistent selection a hidden row is out of it.
            return M.Selected && (Persistent || !Hidden(r));
        case ColBox:
            return M.Box == 1;
        case ColData:
            return M.DataText == u"Y";
        default:
            return M.Tri == cbChecked;
        }
    }
    bool HasBox(Integer c, Integer r) const {
        const TRowModel& M = Model[size_t(r)];
        return c == ColRow || (c == ColBox && M.Box >= 0) || (c == ColData && M.DataBox) ||
               (c == ColTri && M.Tri >= 0);
    }

    // Compares the grid with the model row by row and returns the first difference, or an empty
    // string. Each row is read by real row; a shown row is then read again by displayed row, a
    // hidden one through its stored record.
    std::string Check() {
        if (!Fault.empty()) return Fault;
        if (Grid->TotalRowCount() != Total()) return "TotalRowCount " + std::to_string(Grid->TotalRowCount());
        // Shown starts at 1 for the header and counts up over the rows on view, giving each its
        // expected displayed index. With five rows and rows 2 and 3 hidden, row 1 is expected at
        // 1, row 4 at 2 and row 5 at 3, and the final 4 is the expected RowCount.
        Integer Shown = 1, SelectedShown = 0;
        for (Integer r = 1; r < Total(); ++r) {
            const std::string At = " of row " + std::to_string(r);
            const TRowModel& M = Model[size_t(r)];
            // Comes first because the tests below choose what to expect by Hidden(r); if the grid
            // disagreed on that, they would report something misleading.
            if (Grid->IsHiddenRow(r) != Hidden(r)) return "hidden state" + At + Dump();
            if (Grid->AllCells(ColName, r) != Name(r))
                return "name" + At + " reads " + Utf8(Grid->AllCells(ColName, r));
            if (Grid->GetCellsEx(ColData, r) != M.DataText)
                return "data text" + At + " reads " + Utf8(Grid->GetCellsEx(ColData, r));
            if (Grid->RowModified(r) != M.Modified) return "modified flag" + At;
            if (Grid->RowEnabled(r) != M.Enabled) return "enabled flag" + At;
            // By real row.
            for (const Integer c : {ColRow, ColBox, ColData, ColTri}) {
                const std::string In = At + ", column " + std::to_string(c);
                // Starts as the opposite of what is expected, so a call that answers True without
                // setting the state is caught.
                bool State = !Checked(c, r);
                const bool Read = Grid->GetCheckBoxState(c, r, State);
                if (Read != HasBox(c, r)) return "GetCheckBoxState's answer" + In;
                if (Read && State != Checked(c, r)) return "GetCheckBoxState" + In + Dump();
                if (Grid->IsChecked(c, r) != (HasBox(c, r) && Checked(c, r))) return "IsChecked" + In;
                // For the two-state columns grayed is a wrong result, so here too a value left
                // unwritten shows up.
                TCheckBoxState Tri = cbGrayed;
                if (Grid->GetCheckBoxState(c, r, Tri) != HasBox(c, r))
                    return "three-state GetCheckBoxState's answer" + In;
                // The three-state box is expected to give its exact state, the others checked or
                // unchecked. Where there is no three-state box this is -1, which the next line
                // doesn't compare.
                const Integer WantedTri = c == ColTri ? M.Tri : Checked(c, r) ? cbChecked : cbUnchecked;
                if (HasBox(c, r) && Tri != WantedTri) return "three-state GetCheckBoxState" + In;
            }
            if (Hidden(r)) {
                // The stored record of the hidden row.
                const TCellProperties* P = Grid->GetRealObject(ColBox, r);
                // A missing record and a graphic of another class both end as null here, which is
                // right only for a row whose Box is -1.
                const auto* G = P ? dynamic_cast<const TCellGraphic*>(P->GraphicObject()) : nullptr;
                if ((M.Box >= 0) != (G && G->CellType() == ctCheckBox)) return "stored box" + At;
                if (G && G->CellType() == ctCheckBox && G->CellBoolean() != (M.Box == 1))
                    return "stored box state" + At;
                continue;
            }
            // By displayed row.
            const Integer d = Shown++;
            // Tested both ways, real to displayed and back, because the steps go by the first and
            // a search's result by the second.
            if (Grid->DisplRowIndex(r) != d || Grid->RealRowIndex(d) != r) return "displayed index" + At;
            const std::string In = At + " shown at " + std::to_string(d);
            if (Grid->Cells(ColName, d) != Name(r)) return "name" + In;
            if (Grid->Cells(ColData, d) != M.DataText) return "data text" + In;
            TCellGraphic* Row = Grid->GetCellGraphic(ColRow, d);
            // Compared with Selected directly: the rule that takes hidden rows out of the
            // selection doesn't touch a row on view.
            if (!Row || Row->CellType() != ctRowCheckBox || Row->CellBoolean() != M.Selected)
                return "row check box" + In;
            if (Grid->RowCheckSelected(d) != M.Selected) return "RowCheckSelected" + In;
            if (Grid->RowSelect(Grid->RowSelectIndex(d)) != M.Selected) return "RowSelect" + In;
            SelectedShown += M.Selected;
            const TCellGraphic* Box = Grid->GetCellGraphic(ColBox, d);
            if ((M.Box >= 0) != (Box && Box->CellType() == ctCheckBox)) return "box" + In;
            if (Box && Box->CellBoolean() != (M.Box == 1)) return "box state" + In;
            if (Grid->HasCheckBox(ColData, d) != M.DataBox) return "data box" + In;
            const TCellGraphic* Tri = Grid->GetCellGraphic(ColTri, d);
            if ((M.Tri >= 0) != (Tri && Tri->CellType() == ctTriStateCheckBox)) return "three-state box" + In;
            if (Tri && Tri->CellCheckBoxState() != M.Tri) return "three-state box state" + In;
        }
        if (Grid->RowCount() != Shown) return "RowCount " + std::to_string(Grid->RowCount());
        // The header's box sums up the shown rows.
        const TCellGraphic* Head = Grid->GetCellGraphic(ColRow, 0);
        // The data rows on view, without the header. With 4 of them, 4 selected must give a
        // checked header box at angle 0, 2 selected an unchecked box at angle 1, and none selected
        // an unchecked box at angle 0. With no data rows on view both stay off.
        const Integer Normal = Shown - 1;
        if (Head->CellBoolean() != (Normal > 0 && SelectedShown >= Normal) ||
            Head->CellAngle() != (SelectedShown > 0 && SelectedShown < Normal ? 1 : 0))
            return "header row check box";
        return "";
    }

    // Not owned: the test creates the grid and frees it once Run has returned.
    TRoutesCore* Grid;
    std::mt19937 Random;
    std::vector<TRowModel> Model;
    bool Persistent = false, FilterOn = false;
    std::ostringstream Log;
    std::string Fault;
};

// ROUTE_SEEDS sets how many seeds run and ROUTE_FIRST where they begin. To replay a failure
// reported for seed 37, set ROUTE_FIRST to 37 and ROUTE_SEEDS to 1.
TEST_F(RoutesTest, EveryRowAnswersForItsOwnBoxesAndFlagsWhileRowsAreHidden) {
    uint32_t First = 1, Seeds = 100;
    if (const char* S = std::getenv("ROUTE_SEEDS")) Seeds = uint32_t(std::atoi(S));
    if (const char* S = std::getenv("ROUTE_FIRST")) First = uint32_t(std::atoi(S));
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        auto* G = Create<TRoutesCore>(Form);
        G->SetParent(Form);
        // The chain is a temporary and is gone at the end of this line, before the grid it points
        // to is freed.
        const std::string Fault = TCheckChain(G, Seed).Run(60);
        // Freed before the assertion, which leaves the test when it fails.
        Free(G);
        ASSERT_EQ(Fault, "") << "seed " << Seed;
    }
}

// ---- Searches that go to what they find ----

struct TSearchRow {
    // These flags follow the same rules as those of TRowModel; the box and selection fields are
    // left out, as a search depends only on the texts and on what is in view.
    bool HiddenByHide = false, Dropped = false, Filtered = false, Contracted = false;
    Integer NodeSpan = 0, Parent = -1;
};

// Works out from its own copy of the texts which cell a search should find, then compares the
// grid's answer and where the current cell ends up. Between searches, other steps hide and show
// rows and columns, so real and displayed positions come apart.
class TGotoChain {
public:
    TGotoChain(TRoutesCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    std::string Run(Integer Steps) {
        const Integer Rows = 6 + Pick(16);
        NCols = 4 + Pick(3);
        // Decides what Search looks at after a move: with it, the found row must be the only one
        // selected; without it, the current column is compared as well.
        Disjunct = Pick(3) == 0;
        Grid->SetColCount(NCols);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = Disjunct;
        Grid->MouseActions()->PlainSettings().RowSelectPersistent = Pick(2) == 0;
        Model.assign(size_t(Rows + 1), TSearchRow{});
        // Indexed by real row, then real column. Row 0 and column 0 stay empty and aren't part of
        // the scan.
        Text.assign(size_t(Rows + 1), std::vector<String>(size_t(NCols)));
        ColHidden.assign(size_t(NCols), false);
        Log << "rows " << Rows << ", columns " << NCols << (Disjunct ? " disjunct" : "") << ";";
        for (Integer r = 1; r <= Rows; ++r)
            for (Integer c = 2; c < NCols; ++c) {
                // About one cell in four holds the searched word, enough for FindNext to have
                // somewhere to go and for some searches to find nothing.
                Text[size_t(r)][size_t(c)] = Pick(4) == 0 ? u"key" : u"no";
                Grid->SetCells(c, r, Text[size_t(r)][size_t(c)]);
            }
        for (Integer r = 1; r <= Rows;) {
            const Integer Span = 2 + Pick(4);
            if (Pick(3) == 0 && r + Span - 1 <= Rows) {
                Grid->AddNode(r, Span);
                Model[size_t(r)].NodeSpan = Span;
                for (Integer i = 1; i < Span; ++i)
                    Model[size_t(r + i)].Parent = r;
                Log << " AddNode(" << r << "," << Span << ")";
                r += Span;
            } else {
                ++r;
            }
        }
        // Column 1 holds the filter's key; the filter leaves node rows alone,
        // it takes rows outside the nodes.
        for (Integer r = 1; r <= Rows; ++r) {
            TSearchRow& M = Model[size_t(r)];
            M.Dropped = M.NodeSpan == 0 && M.Parent < 0 && Pick(4) == 0;
            // Neither word is the searched one, so this column is scanned but never holds the
            // answer.
            Text[size_t(r)][1] = M.Dropped ? u"drop" : u"keep";
            Grid->SetCells(1, r, Text[size_t(r)][1]);
        }
        Grid->Filter()->Add(1, u"keep", foNONE);
        // Nothing is compared between steps as in TCheckChain; it is Search that compares, so a
        // difference left by a hide or filter step shows in a later search.
        for (Integer Step = 0; Step < Steps && Fault.empty(); ++Step) {
            try {
                DoStep();
            } catch (const Exception& E) {
                return Log.str() + " threw " + Utf8(E.Message());
            }
        }
        return Fault.empty() ? "" : Log.str() + " -> " + Fault;
    }

private:
    Integer Pick(Integer N) { return std::uniform_int_distribution<Integer>(0, N - 1)(Random); }
    Integer Total() const { return Integer(Model.size()); }
    bool Hidden(Integer r) const {
        const TSearchRow& M = Model[size_t(r)];
        return M.HiddenByHide || M.Filtered || (M.Parent >= 0 && Model[size_t(M.Parent)].Contracted);
    }
    // Returns nothing, so that Search can report and leave in one statement.
    void Fail(const std::string& What) {
        if (Fault.empty()) Fault = What;
    }

    // The cells a search visits, in scan order, as (real column, real row).
    std::vector<std::pair<Integer, Integer>> ScanOrder(TFindParams P) const {
        // Filled in ascending real order and kept to what is in view unless the parameters ask for
        // hidden rows or columns; direction and order are applied afterwards.
        std::vector<Integer> Rs, Cs;
        for (Integer r = 1; r < Total(); ++r)
            if (!Hidden(r) || P.Contains(fnIncludeHiddenRows)) Rs.push_back(r);
        for (Integer c = 1; c < NCols; ++c)
            if (!ColHidden[size_t(c)] || P.Contains(fnIncludeHiddenColumns)) Cs.push_back(c);
        const Integer CurrentRow = Grid->RealRowIndex(Grid->Row()),
                      CurrentCol = Grid->RealColIndex(Grid->Col());
        if (P.Contains(fnFindInCurrentRow)) Rs.assign(1, CurrentRow);
        if (P.Contains(fnFindInCurrentCol)) Cs.assign(1, CurrentCol);
        // FindRow is a displayed row, while the scan works in real ones. A single named row or
        // column replaces the list made above instead of narrowing it.
        if (P.Contains(fnFindInPresetRow)) Rs.assign(1, Grid->RealRowIndex(Grid->FindRow));
        if (P.Contains(fnFindInPresetCol)) Cs.assign(1, Grid->RealColIndex(Grid->FindCol));
        std::vector<std::pair<Integer, Integer>> Out;
        // For rows 1 and 2 and columns 1 and 2, written as column,row: left to right gives 1,1
        // then 2,1 then 1,2 then 2,2; otherwise 1,1 then 1,2 then 2,1 then 2,2.
        if (P.Contains(fnDirectionLeftRight)) {
            for (const Integer r : Rs)
                for (const Integer c : Cs)
                    Out.emplace_back(c, r);
        } else {
            for (const Integer c : Cs)
                for (const Integer r : Rs)
                    Out.emplace_back(c, r);
        }
        // Reversing the finished list turns both the rows and the columns around, so a backward
        // search starts at the last cell.
        if (P.Contains(fnBackward)) std::reverse(Out.begin(), Out.end());
        return Out;
    }

    TFindParams PickParams(bool Restricted) {
        TFindParams P;
        for (const TFindParameters O :
             {fnBackward, fnDirectionLeftRight, fnIncludeHiddenRows, fnIncludeHiddenColumns})
            if (Pick(2)) P.Include(O);
        // Besides filling P, two of these cases set FindRow or FindCol on the grid. ScanOrder
        // reads them, so it has to be called after this method.
        if (Restricted) {
            // One row or column: the current one, or one named beforehand
            // (displayed).
            switch (Pick(4)) {
            case 0:
                P.Include(fnFindInCurrentRow);
                break;
            case 1:
                P.Include(fnFindInCurrentCol);
                break;
            case 2:
                P.Include(fnFindInPresetRow);
                // A displayed row in 1..RowCount() - 1, which leaves the header out.
                Grid->FindRow = 1 + Pick(Grid->RowCount() - 1);
                break;
            default:
                P.Include(fnFindInPresetCol);
                Grid->FindCol = 1 + Pick(Grid->ColCount() - 1);
                break;
            }
        }
        if (Pick(6)) P.Include(fnAutoGoto);
        return P;
    }
    static std::string ParamsText(TFindParams P) {
        std::string S;
        // Looked up by the numeric value of TFindParameters, so the positions must follow that
        // enumeration. Parameters with an empty name are left out of the log.
        const char* Names[] = {"",     "", "",     "lr",    "",     "crow", "ccol", "",
                               "goto", "", "back", "hcols", "pcol", "prow", "",     "hrows"};
        for (int i = 0; i < 16; ++i)
            if (P.Contains(TFindParameters(i)) && *Names[i]) S += std::string(Names[i]) + " ";
        return S;
    }

    void DoStep() {
        // Kinds 0 to 4 change what shows or where the current cell is; 5 to 8, four draws of nine,
        // search. The first group drops LastParams even when the step then does nothing, so no
        // FindNext follows it.
        const Integer Kind = Pick(9);
        // A change of what shows moves the displayed answer FindNext goes on from.
        if (Kind < 5) LastParams.reset();
        switch (Kind) {
        case 0: {
            const Integer r = 1 + Pick(Total() - 1);
            TSearchRow& M = Model[size_t(r)];
            if (M.NodeSpan > 0 || M.Parent >= 0) return;
            if (M.HiddenByHide) {
                Log << " UnHideRows(" << r << ")";
                Grid->UnHideRows(r, r);
            } else {
                // Leaves alone a row the filter already hides, so that one row doesn't carry both
                // reasons.
                if (Hidden(r)) return;
                Log << " HideRows(" << r << ")";
                Grid->HideRows(r, r);
            }
            // Flipped first, as the next test is meant for a row that has just been shown again.
            M.HiddenByHide = !M.HiddenByHide;
            // Shown again, it meets the filter it missed.
            if (!M.HiddenByHide) M.Filtered = FilterOn && M.Dropped;
            return;
        }
        case 1: {
            const Integer r = 1 + Pick(Total() - 1);
            TSearchRow& M = Model[size_t(r)];
            if (M.NodeSpan == 0 || Hidden(r)) return;
            Log << (M.Contracted ? " ExpandNode(" : " ContractNode(") << r << ")";
            if (M.Contracted)
                Grid->ExpandNode(r);
            else
                Grid->ContractNode(r);
            M.Contracted = !M.Contracted;
            return;
        }
        case 2:
            Log << (FilterOn ? " FilterOff" : " FilterOn");
            Grid->SetFilterActive(!FilterOn);
            FilterOn = !FilterOn;
            // The filter tests the rows on view.
            for (Integer r = 1; r < Total(); ++r)
                Model[size_t(r)].Filtered = FilterOn && Model[size_t(r)].Dropped && !Hidden(r);
            return;
        case 3: {
            // Columns 0 and 1 stay out of this, so the fixed column and the filter's key column
            // remain in view. ColHidden goes by real column.
            const Integer c = 2 + Pick(NCols - 2);
            if (ColHidden[size_t(c)]) {
                Log << " UnHideColumns(" << c << ")";
                Grid->UnHideColumns(c, c);
            } else {
                if (Grid->ColCount() < 3) return;
                Log << " HideColumns(" << c << ")";
                Grid->HideColumns(c, c);
            }
            ColHidden[size_t(c)] = !ColHidden[size_t(c)];
            return;
        }
        case 4: { // the current cell moves somewhere
            const Integer d = 1 + Pick(Grid->RowCount() - 1), c = 1 + Pick(Grid->ColCount() - 1);
            Log << " Goto(" << c << "," << d << ")";
            Grid->SetRow(d);
            Grid->SetCol(c);
            return;
        }
        default:
            return Search();
        }
    }

    // Runs one search on the grid after predicting its result from the model. The prediction has
    // to come first, since the search may move the current cell, which ScanOrder reads.
    void Search() {
        const bool Restricted = Pick(4) == 0;
        // Only possible while the previous search left an answer and nothing has changed since; it
        // then repeats that search's parameters.
        const bool Next = !Restricted && LastParams && Pick(2) == 0;
        const bool All = !Restricted && !Next && Pick(3) == 0;
        const TFindParams P = Next ? *LastParams : PickParams(Restricted);
        const auto Order = ScanOrder(P);
        // Where the scan starts: after the last answer for FindNext.
        size_t From = 0;
        if (Next) {
            // LastReal is kept in real coordinates, the ones ScanOrder uses. If the last answer
            // was at index 4, the scan goes on from 5; if it was the final cell, nothing is left
            // and the grid must answer that it found nothing.
            const auto At = std::find(Order.begin(), Order.end(), LastReal);
            if (At == Order.end()) return Fail("the last answer is not in the scan");
            From = size_t(At - Order.begin()) + 1;
        }
        std::pair<Integer, Integer> Wanted{-1, -1};
        for (size_t i = From; i < Order.size(); ++i)
            if (Text[size_t(Order[i].second)][size_t(Order[i].first)] == u"key") {
                Wanted = Order[i];
                break;
            }
        const Integer RowBefore = Grid->Row(), ColBefore = Grid->Col();
        Log << (Next ? " FindNext" : All ? " FindAll(" : " FindFirst(") << (Next ? "" : ParamsText(P) + ")");
        if (P.Contains(fnFindInPresetRow)) Log << "FindRow " << Grid->FindRow;
        if (P.Contains(fnFindInPresetCol)) Log << "FindCol " << Grid->FindCol;
        TPoint Got;
        if (Next) {
            Got = Grid->FindNext();
        } else if (All) {
            // FindAll is expected to answer with the first match, just as FindFirst does, so the
            // same Wanted serves both.
            Integer N = 0;
            Got = Grid->FindAll(u"key", P, N);
        } else {
            Got = Grid->FindFirst(u"key", P);
        }
        // Set again below once the answer has proved right, so a search that finds nothing leaves
        // FindNext nothing to go on from.
        LastParams.reset();
        if (Wanted.first == -1) {
            if (Got.X != -1 || Got.Y != -1) Fail("found a cell where none is");
            if (Grid->Row() != RowBefore || Grid->Col() != ColBefore) Fail("moved without a find");
            return;
        }
        // The answer is a displayed column (row) unless hidden ones are searched.
        const Integer WantedX =
            P.Contains(fnIncludeHiddenColumns) ? Wanted.first : Grid->DisplColIndex(Wanted.first);
        // With rows 2 and 3 hidden, a match in real row 5 is expected as 3, or as 5 when hidden
        // rows are searched. Asking the grid after the search is no problem: a row found without
        // fnIncludeHiddenRows was in view already, so no node opened to shift it.
        const Integer WantedY =
            P.Contains(fnIncludeHiddenRows) ? Wanted.second : Grid->DisplRowIndex(Wanted.second);
        Log << "=(" << Got.X << "," << Got.Y << ")";
        if (Got.X != WantedX || Got.Y != WantedY)
            return Fail("answer (" + std::to_string(Got.X) + "," + std::to_string(Got.Y) + ") not (" +
                        std::to_string(WantedX) + "," + std::to_string(WantedY) + ")");
        LastReal = Wanted;
        LastParams = P;
        // FindAll counts without going anywhere, and FindNext goes on so.
        if (All) LastParams->Exclude(fnAutoGoto);
        const Integer r = Wanted.second, c = Wanted.first;
        if (!P.Contains(fnAutoGoto)) {
            if (Grid->Row() != RowBefore || Grid->Col() != ColBefore) Fail("moved without fnAutoGoto");
            return;
        }
        // A row under a contracted node that shows opens it; a row hidden
        // otherwise stays hidden and the current cell stays.
        TSearchRow& M = Model[size_t(r)];
        // Once HideRows and the filter are ruled out, a hidden row must lie under a contracted
        // node, so Parent is a valid index by the time the last test uses it.
        if (Hidden(r) && !M.HiddenByHide && !M.Filtered && !Hidden(M.Parent)) {
            Model[size_t(M.Parent)].Contracted = false;
            // The rows shown changed under a displayed answer.
            if (!P.Contains(fnIncludeHiddenRows)) LastParams.reset();
        }
        // Looks at every row, not just the found one, so a search that opened another node or
        // showed an extra row is caught.
        for (Integer k = 1; k < Total(); ++k)
            if (Grid->IsHiddenRow(k) != Hidden(k)) return Fail("hidden state of row " + std::to_string(k));
        // Still hidden after the node was dealt with, so HideRows or the filter holds it back.
        if (Hidden(r)) {
            if (Grid->Row() != RowBefore || Grid->Col() != ColBefore)
                Fail("moved to a row that stays hidden");
            return;
        }
        if (Grid->RealRowIndex(Grid->Row()) != r)
            return Fail("current row " + std::to_string(Grid->Row()) + " is real row " +
                        std::to_string(Grid->RealRowIndex(Grid->Row())) + ", not " + std::to_string(r));
        // Returns without looking at the current column, which is compared only when rows aren't
        // selected this way.
        if (Disjunct) {
            if (!Grid->RowSelect(Grid->RowSelectIndex(Grid->Row())) || Grid->SelectedRowCount() != 1)
                Fail("the found row is not the one selected");
            return;
        }
        // A match in a hidden column has no displayed column to go to, so only its row has been
        // compared by now.
        if (!ColHidden[size_t(c)] && Grid->RealColIndex(Grid->Col()) != c)
            Fail("current column " + std::to_string(Grid->Col()) + " is real column " +
                 std::to_string(Grid->RealColIndex(Grid->Col())) + ", not " + std::to_string(c));
    }

    TRoutesCore* Grid;
    std::mt19937 Random;
    std::vector<TSearchRow> Model;
    std::vector<std::vector<String>> Text;
    std::vector<bool> ColHidden;
    Integer NCols = 0;
    bool Disjunct = false, FilterOn = false;
    // Empty when FindNext has nothing to go on from; while it has a value, LastReal is the cell
    // last found.
    std::optional<TFindParams> LastParams;
    std::pair<Integer, Integer> LastReal{-1, -1};
    std::ostringstream Log;
    std::string Fault;
};

// Reads the same two variables as the test above, so a seed set for replay applies to both; the
// same number plays an unrelated chain here, as the draws are put to other uses.
TEST_F(RoutesTest, ASearchGoesToTheCellItFindsAmongHiddenRows) {
    uint32_t First = 1, Seeds = 150;
    if (const char* S = std::getenv("ROUTE_SEEDS")) Seeds = uint32_t(std::atoi(S));
    if (const char* S = std::getenv("ROUTE_FIRST")) First = uint32_t(std::atoi(S));
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        auto* G = Create<TRoutesCore>(Form);
        G->SetParent(Form);
        const std::string Fault = TGotoChain(G, Seed).Run(60);
        Free(G);
        ASSERT_EQ(Fault, "") << "seed " << Seed;
    }
}

} // namespace
