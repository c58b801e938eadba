// Undo and redo of pasted cells through seeded chains of column moves,
// hidden columns and rows and sorts: every step writes the record and column it was
// made in, checked against a plain model kept by record and column names.

#include "ViewTestSupport.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "vcl/Clipbrd.h"

#include <map>
#include <random>
#include <vector>

namespace {

// Runs up to 50 random operations on a fresh grid for a seed and compares the whole grid with
// Model after every operation that is not skipped. Model maps column name to record name to text,
// so moves, hiding and sorting leave it alone, and after the set-up only paste, undo and redo
// write to it. Steps lists the pastes and Level counts those in force: entries below Level can be
// undone, the ones from Level on can be redone. NewGrid rebuilds the grid, the undo object and
// Model, but Steps and Level have to be reset beside it.
class UndoRedoColumnChainTest : public ViewTest {
public:
    // Row 0 names the columns ("ID", "C2" ..); column 1 ("ID") names the
    // records and is never edited.
    static constexpr Integer Cols = 6, Rows = 9;
    void NewGrid() {
        if (Undo) Free(Undo);
        if (Grid) Free(Grid);
        Grid = Create<TTestGrid>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goRangeSelect});
        Undo = Create<TKelGridUndoRedo>(Form);
        Grid->SetUndoRedo(Undo);
        Model.clear();
        // Column 0 gets no heading, and Read uses that to leave it out.
        for (Integer c = 1; c < Cols; ++c)
            Grid->SetCells(c, 0, c == 1 ? String(u"ID") : u"C" + IntToStr(c));
        for (Integer r = 1; r < Rows; ++r) {
            Grid->SetCells(1, r, u"R" + IntToStr(r));
            for (Integer c = 2; c < Cols; ++c) {
                // For records 1 to 8 the term r * 7 gives eight different last digits, so a column
                // starts without equal values: C2 holds 3, 0, 7, 4, 1, 8, 5, 2. A text that lands
                // in the wrong record therefore shows.
                const String V = IntToStr((r * 7 + c * 3) % 10);
                Grid->SetCells(c, r, V);
                Model[u"C" + IntToStr(c)][u"R" + IntToStr(r)] = V;
            }
        }
    }
    // The grid's cells by column and record name, over every real line.
    std::map<String, std::map<String, String>> Read() {
        // Finds the ID column by its heading on each call, because moves change its place. If it
        // is not found the map stays empty, which then also differs from Model.
        std::map<String, std::map<String, String>> M;
        Integer IdCol = -1;
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            if (Grid->AllCells(c, 0) == u"ID") IdCol = c;
        EXPECT_GE(IdCol, 0);
        if (IdCol < 0) return M;
        for (Integer c = 0; c < Grid->AllColCount(); ++c) {
            const String Name = Grid->AllCells(c, 0);
            if (Name.empty() || Name == u"ID") continue;
            for (Integer r = 1; r < Grid->AllRowCount(); ++r)
                M[Name][Grid->AllCells(IdCol, r)] = Grid->AllCells(c, r);
        }
        return M;
    }
    struct TStep {
        String Col, Row, Old, New;
    };
    std::map<String, std::map<String, String>> Model;
    std::vector<TStep> Steps;
    size_t Level = 0;
    TKelGridUndoRedo* Undo = nullptr;
};

TEST_F(UndoRedoColumnChainTest, UndoAndRedoWriteTheirCellThroughMovesHidingAndSorts) {
    for (unsigned Seed = 1; Seed <= 120; ++Seed) {
        SCOPED_TRACE(testing::Message() << "seed " << Seed);
        NewGrid();
        Steps.clear();
        Level = 0;
        // The chain depends on the seed alone, so the seed in the trace repeats a failing run with
        // the same standard library.
        std::mt19937 Rng(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Rng);
        };
        String Log;
        for (int Op = 0; Op < 50; ++Op) {
            // Kinds 0 and 1 both paste, so a paste comes up twice as often as another operation;
            // kind 5 is undo and kind 6, the last else, is redo.
            const int Kind = Pick(0, 9);
            if (Kind <= 1) {
                // Paste one cell into a displayed cell of a column other than ID.
                const Integer C = Pick(Grid->FixedCols(), Grid->ColCount() - 1);
                const Integer R = Pick(1, Grid->RowCount() - 1);
                const String ColName = Grid->Cells(Grid->RealColIndex(C), 0);
                // The ID column names the records, so a paste there would change the keys of the
                // map. The continue also skips the comparison, as nothing has changed.
                if (ColName == u"ID") continue;
                // Cells takes the real column: the ID column shown or hidden.
                Integer IdCol = 0;
                for (Integer c = 0; c < Grid->AllColCount(); ++c)
                    if (Grid->AllCells(c, 0) == u"ID") IdCol = c;
                const String RowName = Grid->Cells(IdCol, R);
                const String V = u"p" + IntToStr(Op);
                Clipboard()->SetAsText(V);
                Grid->SetSelection(TGridRect{C, R, C, R});
                Grid->PasteSelectionFromClipboard();
                // A new paste drops the undone steps: with three steps and Level 1, entries 1 and
                // 2 go, the new one takes index 1 and Level becomes 2.
                Steps.resize(Level);
                // Old has to be read from Model before the next line overwrites it.
                Steps.push_back({ColName, RowName, Model[ColName][RowName], V});
                Model[ColName][RowName] = V;
                ++Level;
                Log += u" paste(" + IntToStr(C) + u"," + IntToStr(R) + u")";
            } else if (Kind == 2) {
                const Integer F = Pick(Grid->FixedCols(), Grid->ColCount() - 1);
                const Integer T = Pick(Grid->FixedCols(), Grid->ColCount() - 1);
                Grid->MoveColumn(F, T);
                Log += u" move(" + IntToStr(F) + u"," + IntToStr(T) + u")";
            } else if (Kind == 3) {
                // Hiding needs at least three columns beside the fixed ones, so two are left for
                // the later picks.
                if (Grid->ColCount() - Grid->FixedCols() <= 2) continue;
                const Integer C = Pick(Grid->FixedCols(), Grid->ColCount() - 1);
                Grid->HideColumn(Grid->RealColIndex(C));
                Log += u" hide(" + IntToStr(C) + u")";
            } else if (Kind == 4) {
                Grid->UnHideColumnsAll();
                Log += u" unhideall";
            } else if (Kind == 7) {
                const Integer C = Pick(Grid->FixedCols(), Grid->ColCount() - 1);
                Grid->Sort(Grid->RealColIndex(C), Pick(0, 1) ? sdAscending : sdDescending);
                Log += u" sort(" + IntToStr(C) + u")";
            } else if (Kind == 8) {
                if (Grid->RowCount() <= 3) continue;
                const Integer R = Pick(1, Grid->RowCount() - 1);
                Grid->HideRow(Grid->RealRowIndex(R));
                Log += u" hiderow(" + IntToStr(R) + u")";
            } else if (Kind == 9) {
                Grid->UnHideRowsAll();
                Log += u" unhiderows";
            } else if (Kind == 5) {
                if (Level == 0) continue;
                Undo->Undo();
                // Level goes down first because the step just undone is the last one in force:
                // from Level 2, undo restores Steps[1].Old, and a redo from Level 1 writes
                // Steps[1].New.
                --Level;
                Model[Steps[Level].Col][Steps[Level].Row] = Steps[Level].Old;
                Log += u" undo";
            } else {
                if (Level == Steps.size()) continue;
                Undo->Redo();
                Model[Steps[Level].Col][Steps[Level].Row] = Steps[Level].New;
                ++Level;
                Log += u" redo";
            }
            const auto Got = Read();
            if (Got != Model) {
                ADD_FAILURE() << "after" << Utf8(Log);
                for (Integer r = 0; r < Grid->RowCount(); ++r) {
                    std::string Line;
                    for (Integer c = 0; c < Grid->AllColCount(); ++c)
                        Line += Utf8(Grid->AllCells(c, r)) + (Grid->IsHiddenColumn(c) ? "*" : "") + " | ";
                    ADD_FAILURE() << Line;
                }
                for (const auto& [C, Recs] : Model)
                    for (const auto& [R, V] : Recs) {
                        auto It = Got.find(C);
                        const String G = It == Got.end()       ? String(u"<no column>")
                                         : It->second.count(R) ? It->second.at(R)
                                                               : String(u"<no record>");
                        if (G != V)
                            ADD_FAILURE()
                                << Utf8(C) << "/" << Utf8(R) << ": grid " << Utf8(G) << ", model " << Utf8(V);
                    }
                break;
            }
        }
        // A failure in one seed stops the rest, including one recorded inside Read.
        if (HasFailure()) break;
    }
}

} // namespace
