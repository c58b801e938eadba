#pragma once
// A seeded random sequence of what programs and users do to a string grid
// (hiding and showing rows, filter levels, inserts, removals, moves, swaps,
// sorts, cell writes, records, heights, the row selection (also turned
// from a selected range) and row flags,
// the selected cells, column edits, column moves and swaps that must leave a
// fixed column in place, merged cells, tree nodes, grouping, the filter type
// switched, also while a node's rows are out of view), run on a grid and on a
// plain model beside it,
// compared after every step. The test suite runs a few seeds; the
// differential program in bench/ runs as many as asked.

#include "grid/ZirOvararIzazCore.h"

#include <cstdint>
#include <map>
#include <string>

// The grid the sequence runs on: DeleteRows, the row-flag index and the
// showing of every row opened, and whether each painted cell was painted as a fixed one.
class TDifferentialGrid : public TZirOvararIzazCore {
public:
    using TZirOvararIzazCore::DeleteRows;
    using TZirOvararIzazCore::RowSelectIndex;
    using TZirOvararIzazCore::ShowEveryRowUnfiltered;
    using TZirOvararIzazCore::TZirOvararIzazCore;

    void DrawCellContent(TCanvas* ACanvas, Integer ACol, Integer ARow, TRect ARect,
                         TGridDrawState AState) override {
        PaintedFixed[{ACol, ARow}] = AState.Contains(gdFixed);
        TZirOvararIzazCore::DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
    }
    std::map<std::pair<Integer, Integer>, bool> PaintedFixed;
};

struct TDifferentialRun {
    uint32_t Seed = 1;
    int Steps = 2000;
    // The row selection by real row (kept through hiding) or by displayed row.
    bool PersistentSelection = false;
    // Now and then the grid is written to a stream and read back.
    bool RoundTrips = false;
    // Beside removing the selected rows, now and then the unselected rows
    // are removed, or the selected or unselected rows hidden.
    bool SelectionRowEdits = false;
};

// Runs the sequence on a fresh grid of 200 rows (one fixed) and 8 columns,
// placed on a form. The seed also picks the grid's kind: bit 0 one fixed
// column (else none), bit 1 filters that suppress rows (else hide them),
// bit 2 the "," decimal and "." thousands separators (else "." and ","),
// bits 3 and up modulo 3 the fixed footer rows, and their quotient by 3,
// when odd, FixedRowAlways. Answers "" when grid and
// model agreed after every step, else the step, the operations that led to
// it and what differed.
std::string RunDifferential(TDifferentialGrid* Grid, const TDifferentialRun& Run);
