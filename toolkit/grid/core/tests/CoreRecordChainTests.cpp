// Every record survives what a user does to the rows: seeded chains of hides,
// filters, sorts, nodes, grouping, moves, inserts, removals, cell writes and
// Replace, checked after every step against a plain map of the records.
// While grouped, header rows go too (removed, or their nodes removed one by
// one or all at once) and the grid loads what it shows: the records keep
// their values, and a header row whose node went stays as a plain row.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <map>
#include <random>
#include <sstream>

namespace {

// Drives one random chain of grid operations per seed and keeps a model of the records beside the
// grid. The test hands a fresh grid and a seed to Run, which fills the grid, alternates DoStep
// with Check, then undoes grouping, hiding, filter and nodes and compares the cells with the
// model. Check looks at ids after a step; values are compared once, at the end. DoStep must change
// the model, Grouped, CatGone and Leftovers along with the grid, or a later comparison reports a
// fault the grid does not have.
struct TChainRecord {
    String Cat, Num, Word;
};

// An object serves one Run: Model, LastId, Leftovers and Log are not reset, so a second Run would
// report the first one's records as lost. The grid belongs to the caller, which frees it.
class TRecordChain {
public:
    TRecordChain(TTestCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    // Runs Steps operations; answers "" or what went wrong, with the steps.
    std::string Run(Integer Rows, Integer Steps) {
        Grid->SetColCount(5);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        const char16_t* Heads[] = {u"", u"ID", u"Cat", u"Num", u"Word"};
        for (Integer c = 0; c < 5; ++c)
            Grid->SetCells(c, 0, Heads[c]);
        for (Integer r = 1; r <= Rows; ++r) {
            // Braced initializers are evaluated left to right, so the three draws come in a fixed
            // order and a seed gives the same records each time.
            TChainRecord Rec{u"cat" + IntToStr(Pick(1, 3)), IntToStr(Pick(0, 50)), Words[Pick(0, 3)]};
            const String Id = NewId();
            Grid->SetCells(0, r, u"r");
            Grid->SetCells(1, r, Id);
            Grid->SetCells(2, r, Rec.Cat);
            Grid->SetCells(3, r, Rec.Num);
            Grid->SetCells(4, r, Rec.Word);
            Model[Id] = Rec;
        }
        if (Pick(0, 1)) {
            Log << "suppressing";
            Grid->SetFilterType(ftSuppress);
        }
        for (Integer Step = 0; Step < Steps; ++Step) {
            // A step logs itself before it touches the grid, so when it throws, the last entry in
            // the log is the operation that failed.
            try {
                DoStep();
            } catch (const Exception& E) {
                return Log.str() + " threw " + Utf8(E.Message());
            }
            const std::string Fault = Check();
            if (!Fault.empty()) return Log.str() + " -> " + Fault;
        }
        try {
            // UnGroup comes first because it brings the grouped column back; the columns are then
            // shown so that Column can find Num again if it was hidden.
            if (Grouped) Grid->UnGroup();
            Grouped = false;
            Grid->UnHideColumnsAll();
            Grid->ExpandAll();
            // An active filter keeps its rows out of UnHideRowsAll.
            Grid->SetFilterActive(false);
            Grid->UnHideRowsAll();
            Grid->RemoveAllNodes();
        } catch (const Exception& E) {
            return Log.str() + " restoring threw " + Utf8(E.Message());
        }
        Log << " | restored";
        std::string Fault = Check();
        if (!Fault.empty()) return Log.str() + " -> " + Fault;
        // One header row, the records and the former group headers: 11 records with 2 leftovers
        // must give 14 rows.
        if (Grid->RowCount() != Integer(Model.size()) + 1 + Leftovers)
            return Log.str() + " -> RowCount " + std::to_string(Grid->RowCount()) + Dump();
        // A grouping that ended without UnGroup took its column for good.
        const Integer CatCol = Column(u"Cat"), NumCol = Column(u"Num"), WordCol = Column(u"Word");
        // Cat must be missing exactly when CatGone says so, so a column lost too early and one
        // that came back both count as faults.
        if ((CatCol < 0) != CatGone || NumCol < 0 || WordCol < 0) return Log.str() + " -> columns" + Dump();
        // A missing column reads as empty, which lets the comparisons below serve with and without
        // Cat.
        const auto Read = [&](Integer C, Integer r) { return C < 0 ? String() : Grid->Cells(C, r); };
        Integer Plain = 0;
        for (Integer r = 1; r < Grid->RowCount(); ++r) {
            if (!IsId(Grid->Cells(1, r))) {
                // A former header row: its caption, and its group's value.
                if (++Plain > Leftovers || Read(CatCol, r) != (CatGone ? String() : Grid->Cells(1, r)))
                    return Log.str() + " -> unknown row " + std::to_string(r) + Dump();
                continue;
            }
            // Row order is not compared, since sorts and moves change it freely; a record is
            // looked up by its id wherever it stands.
            const auto It = Model.find(Grid->Cells(1, r));
            if (It == Model.end()) return Log.str() + " -> unknown row " + std::to_string(r);
            const TChainRecord& Rec = It->second;
            const String Cat = CatGone ? String() : Rec.Cat;
            if (Read(CatCol, r) != Cat || Grid->Cells(NumCol, r) != Rec.Num || Grid->Cells(WordCol, r) != Rec.Word)
                return Log.str() + " -> record " + Utf8(It->first) + " reads " + Utf8(Read(CatCol, r)) +
                       "/" + Utf8(Grid->Cells(NumCol, r)) + "/" + Utf8(Grid->Cells(WordCol, r)) + ", wanted " +
                       Utf8(Cat) + "/" + Utf8(Rec.Num) + "/" + Utf8(Rec.Word);
        }
        return "";
    }

private:
    // Both ends are inclusive and Lo must not exceed Hi. The engine's numbers are fixed by the
    // standard but the distribution's are not, so a seed may give another chain with another
    // standard library.
    Integer Pick(Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); }
    // Ids run #1, #2 and on and are not used again after a removal, so a row that wrongly comes
    // back cannot pass for a newer record.
    String NewId() { return u"#" + IntToStr(++LastId); }
    // Group captions are category values such as cat2, or empty for inserted records, so the
    // leading # tells records from header rows.
    static bool IsId(const String& S) { return !S.empty() && S[0] == u'#'; }
    // The displayed column whose header reads Head, or -1.
    Integer Column(const String& Head) {
        for (Integer c = 1; c < Grid->ColCount(); ++c)
            if (Grid->Cells(c, 0) == Head) return c;
        return -1;
    }
    // A displayed data row holding a record (no group caption), or -1.
    Integer RecordRow() {
        if (Grid->RowCount() < 2) return -1;
        // Gives up after eight draws, so -1 can also mean bad luck among many captions; callers
        // then skip the step.
        for (int Try = 0; Try < 8; ++Try) {
            const Integer r = Pick(1, Grid->RowCount() - 1);
            if (IsId(Grid->Cells(1, r))) return r;
        }
        return -1;
    }
    // A displayed group header row, or -1.
    Integer HeaderRow() {
        std::vector<Integer> Rows;
        for (Integer r = 1; Grouped && r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) Rows.push_back(r);
        // Nothing is drawn from Random when there is no header row, which includes every call
        // while not grouped.
        return Rows.empty() ? -1 : Rows[size_t(Pick(0, Integer(Rows.size()) - 1))];
    }
    // The user saves what the grid shows, every row and column shown, and
    // loads it back: a grouping ends, the column grouped away gone with it.
    void SaveAndLoad() {
        Grid->SetFilterActive(false);
        Grid->ExpandAll();
        Grid->UnHideRowsAll();
        Grid->UnHideColumnsAll();
        // Every node is a group header while grouped (no node of the user's
        // is made then, and Group waits for none).
        if (Grouped) Leftovers += Grid->NumNodes(), CatGone = true;
        TMemoryStream Stream;
        Grid->SaveToStream(&Stream);
        // Saving leaves the position at the end of the stream; loading has to start from the
        // beginning.
        Stream.SetPosition(0);
        Grid->LoadFromStream(&Stream);
        Grouped = false;
    }

    void DoStep() {
        const Integer Last = Grid->RowCount() - 1;
        // A case whose conditions do not hold breaks without logging, yet still uses up one of the
        // chain's steps.
        switch (Pick(0, 21)) {
        case 0: {
            if (Last < 1) break;
            // The range is cut at the last row: with Last 8, A 7 and a draw of 3, B is 8 and not
            // 10.
            const Integer A = Pick(1, Last), B = std::min(Last, A + Pick(0, 3));
            Log << " HideRows(" << A << "," << B << ")";
            Grid->HideRows(A, B);
            break;
        }
        case 1: {
            // Counts all rows, not just the displayed ones, since the rows to bring back are
            // missing from the displayed count.
            const Integer Total = Grid->TotalRowCount();
            if (Total < 2) break;
            const Integer A = Pick(1, Total - 1), B = std::min(Total - 1, A + Pick(0, 5));
            Log << " UnHideRows(" << A << "," << B << ")";
            Grid->UnHideRows(A, B);
            break;
        }
        case 2: {
            // The filter takes the real column: Word is 4, or 3 once Cat has left the grid. Column
            // would answer with the displayed index, which is also 3 while Num is hidden, and the
            // condition would land on the wrong column.
            const Integer WordReal = Grouped || CatGone ? 3 : 4;
            const String W = Words[Pick(0, 3)];
            Log << " Filter(" << Utf8(W) << ")";
            // Without this the conditions of earlier filter steps would add up.
            Grid->Filter()->Clear();
            Grid->Filter()->Add(WordReal, W, foNONE);
            Grid->SetFilterActive(true);
            break;
        }
        case 3:
            Log << " FilterOff";
            Grid->SetFilterActive(false);
            break;
        case 4: {
            const Integer C = Column(Pick(0, 1) ? u"Num" : u"Word");
            if (C < 0) break;
            const bool Up = Pick(0, 1);
            Log << " Sort(" << C << "," << Up << ")";
            Grid->Sort(C, Up ? sdAscending : sdDescending);
            break;
        }
        case 5: {
            // No node may be made while grouped: Leftovers is worked out on the basis that each
            // node is then a group header.
            if (Grouped) break;
            const Integer r = RecordRow();
            if (r < 0 || Grid->IsNode(r)) break;
            // The span counts the node's own row, so 1 makes a node without children and 4 one
            // with up to three.
            const Integer Span = Pick(1, 4);
            Log << " AddNode(" << r << "," << Span << ")";
            Grid->AddNode(r, Span);
            break;
        }
        case 6:
        case 7: {
            if (Last < 1) break;
            const Integer r = Pick(1, Last);
            if (!Grid->IsNode(r)) break;
            const bool Contract = Pick(0, 1);
            Log << (Contract ? " ContractNode(" : " ExpandNode(") << r << ")";
            if (Contract)
                Grid->ContractNode(r);
            else
                Grid->ExpandNode(r);
            break;
        }
        case 8: {
            if (Grouped) {
                Log << " UnGroup";
                Grid->UnGroup();
                Grouped = false;
            } else if (Grid->NumNodes() == 0 && Column(u"Cat") > 0) {
                Log << " Group";
                Grid->Group(Column(u"Cat"));
                Grouped = true;
            }
            break;
        }
        case 9: {
            const Integer A = RecordRow(), B = RecordRow();
            // While grouped a moved row takes its new group's value.
            if (A < 0 || B < 0 || Grid->IsNode(A) || Grid->IsNode(B) || Grouped) break;
            Log << " MoveRow(" << A << "," << B << ")";
            Grid->MoveRow(A, B);
            break;
        }
        case 10: {
            const Integer A = RecordRow(), B = RecordRow();
            // While grouped a moved row takes its new group's value.
            if (A < 0 || B < 0 || Grid->IsNode(A) || Grid->IsNode(B) || Grouped) break;
            Log << " SwapRows(" << A << "," << B << ")";
            Grid->SwapRows(A, B);
            break;
        }
        case 11: {
            if (Grouped) break;
            // Last + 1 is allowed and puts the row after the last one.
            const Integer r = Pick(1, Last + 1);
            Log << " InsertRows(" << r << ")";
            Grid->InsertRows(r, 1);
            const String Id = NewId();
            Grid->SetCells(1, r, Id);
            // The new row is blank apart from its id, so its model record is empty too and a later
            // grouping can give an empty caption.
            Model[Id] = TChainRecord{};
            break;
        }
        case 12: {
            const Integer r = RecordRow();
            if (r < 0 || Grid->IsNode(r) || Grouped) break;
            Log << " RemoveRows(" << r << ")";
            // The id has to be read before the row goes; afterwards r names another row.
            Model.erase(Grid->Cells(1, r));
            Grid->RemoveRows(r, 1);
            break;
        }
        case 13: {
            const Integer r = RecordRow(), C = Column(u"Word");
            if (r < 0 || C < 0) break;
            const String W = Words[Pick(0, 3)];
            Log << " SetCells(" << C << "," << r << "," << Utf8(W) << ")";
            Model[Grid->Cells(1, r)].Word = W;
            Grid->SetCells(C, r, W);
            break;
        }
        case 14: {
            Log << " Replace";
            // Turns beta into beTA and back, with the model following both passes. A cell reached
            // by one pass but not the other ends up different from its record. No id, category or
            // heading contains "ta", so just the Word values change.
            Grid->Replace(u"ta", u"TA",
                          TFindParams{fnMatchCase, fnIncludeHiddenRows, fnIncludeHiddenColumns});
            for (auto& [Id, Rec] : Model)
                for (size_t P = Rec.Word.find(u"ta"); P != String::npos; P = Rec.Word.find(u"ta"))
                    Rec.Word.replace(P, 2, u"TA");
            Grid->Replace(u"TA", u"ta",
                          TFindParams{fnMatchCase, fnIncludeHiddenRows, fnIncludeHiddenColumns});
            for (auto& [Id, Rec] : Model)
                for (size_t P = Rec.Word.find(u"TA"); P != String::npos; P = Rec.Word.find(u"TA"))
                    Rec.Word.replace(P, 2, u"ta");
            break;
        }
        case 15: {
            const Integer C = Column(u"Num");
            // Num is the one column ever hidden, so while it is displayed no other column is out
            // of view and its displayed index is also its real one.
            if (C > 0 && Pick(0, 1)) {
                Log << " HideColumn(" << C << ")";
                Grid->HideColumns(C, C);
            } else {
                Log << " UnHideColumnsAll";
                Grid->UnHideColumnsAll();
            }
            break;
        }
        case 16: {
            const Integer r = RecordRow();
            if (r < 0) break;
            Log << " SetRowSelect(" << r << ")";
            Grid->SetRowSelect(r, !Grid->RowSelect(r));
            break;
        }
        case 17:
            Log << " ExpandAll";
            Grid->ExpandAll();
            break;
        case 18: {
            // A header row goes (open: a contracted one takes its records).
            const Integer r = HeaderRow();
            // A true node state means contracted. The row itself goes here, so Leftovers stays as
            // it is.
            if (r < 0 || Grid->GetNodeState(r)) break;
            Log << " RemoveRows(header " << r << ")";
            Grid->RemoveRows(r, 1);
            break;
        }
        case 19: {
            const Integer r = HeaderRow();
            if (r < 0) break;
            Log << " RemoveNode(" << r << ")";
            // RemoveNode wants the real row, while HeaderRow answers a displayed one; the two
            // differ as soon as a row above is hidden.
            Grid->RemoveNode(Grid->RealRowIndex(r));
            ++Leftovers;
            break;
        }
        case 20:
            if (!Grouped) break;
            Log << " RemoveAllNodes";
            // Contracting first half the time makes the removal bring back records that were out
            // of view.
            if (Pick(0, 1)) Grid->ContractAll();
            // The nodes of rows hidden by HideRows stay, out of view.
            Leftovers += Grid->NumNodes();
            Grid->RemoveAllNodes();
            // Adding the count before and taking off the count after leaves the nodes really
            // removed: 3 before and 1 after adds 2.
            Leftovers -= Grid->NumNodes();
            break;
        case 21:
            Log << " SaveAndLoad";
            SaveAndLoad();
            break;
        }
        // The last header row gone, the grouping ends without its column.
        if (Grouped && Grid->GroupColumn() < 0) Grouped = false, CatGone = true;
    }

    std::string Dump() {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            // The height is shown because a suppressed row is still displayed, 0 high.
            S += "\n  " + std::to_string(r) + " h" + std::to_string(Grid->RowHeights(r)) + ":";
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                S += " " + Utf8(Grid->Cells(c, r));
        }
        return S;
    }

    std::string Check() {
        // The qualified call asks the base class itself, whatever a derived class answers under
        // the same name.
        if (Grid->TBaseGrid::FixedRows() != 1)
            return "TBaseGrid::FixedRows " + std::to_string(Grid->TBaseGrid::FixedRows());
        if (Grid->TBaseGrid::FixedCols() != 1)
            return "TBaseGrid::FixedCols " + std::to_string(Grid->TBaseGrid::FixedCols());
        // With a data row present, the current row must not stand on the fixed header.
        if (Grid->RowCount() > 1 && Grid->Row() < 1) return "Row() " + std::to_string(Grid->Row());
        std::map<String, Integer> Seen;
        // Goes over the real rows, so records that are hidden, filtered out or under a contracted
        // node count as present.
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r) {
            const String Id = Grid->AllCells(1, r);
            if (IsId(Id)) ++Seen[Id];
        }
        // Catches a record that was duplicated, and one that is still in the grid after the model
        // dropped it.
        for (const auto& [Id, N] : Seen)
            if (N != 1 || !Model.count(Id))
                return "record " + Utf8(Id) + " seen " + std::to_string(N) + " times";
        for (const auto& [Id, Rec] : Model)
            if (!Seen.count(Id)) return "record " + Utf8(Id) + " lost";
        return "";
    }

    TTestCore* Grid;
    std::mt19937 Random;
    std::map<String, TChainRecord> Model;
    Integer LastId = 0;
    // Follows the grid's own state; it must be cleared wherever a grouping ends, by UnGroup, by
    // loading or with the last header.
    bool Grouped = false;
    // The grouped column went with a grouping that ended without UnGroup.
    bool CatGone = false;
    // Former header rows left in the grid as plain rows.
    Integer Leftovers = 0;
    std::ostringstream Log;
    // The draws use indexes 0 to 3, so a change in the number of words needs the same change
    // there. Three of the four contain "ta"; omega is the one Replace must leave alone.
    static inline const String Words[] = {u"beta", u"delta", u"omega", u"eta"};
};

TEST_F(CoreTest, RecordsSurviveChainsOfRowOperations) {
    // To run one chain again, set CHAIN_FIRST to its seed and CHAIN_SEEDS to 1. A value that is
    // not a number reads as 0, and 0 seeds run nothing.
    const uint32_t Seeds = getenv("CHAIN_SEEDS") ? uint32_t(atoi(getenv("CHAIN_SEEDS"))) : 300;
    const uint32_t First = getenv("CHAIN_FIRST") ? uint32_t(atoi(getenv("CHAIN_FIRST"))) : 1;
    Integer Failed = 0;
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        // Twelve records and sixty steps; the answer is a string of its own, so the grid can be
        // freed before it is reported.
        const std::string Fault = TRecordChain(G, Seed).Run(12, 60);
        Free(G);
        // The first three faults are printed in full; further ones are just counted and show in
        // the total below.
        if (!Fault.empty() && ++Failed <= 3) ADD_FAILURE() << "seed " << Seed << ": " << Fault;
    }
    EXPECT_EQ(Failed, 0);
}

} // namespace
