#pragma once
// A seeded random sequence of what programs and users do to a string grid
// (hiding and showing rows, filter levels, inserts, removals, moves, swaps,
// sorts, cell writes, records, heights, the row selection and row flags,
// column edits), run on a grid and on a plain model beside it, compared after
// every step. The test suite runs a few seeds; the differential program in
// bench/ runs as many as asked.

#include "grid/ZirOvararIzazCore.h"

#include <cstdint>
#include <string>

// The grid the sequence runs on: DeleteRows and the row-flag index opened.
class TDifferentialGrid : public TZirOvararIzazCore {
public:
    using TZirOvararIzazCore::TZirOvararIzazCore;
    using TZirOvararIzazCore::DeleteRows;
    using TZirOvararIzazCore::RowSelectIndex;
};

struct TDifferentialRun {
    uint32_t Seed = 1;
    int Steps = 2000;
    // The row selection by real row (kept through hiding) or by displayed row.
    bool PersistentSelection = false;
};

// Runs the sequence on a fresh grid of 200 rows (one fixed) and 8 columns,
// placed on a form. Answers "" when grid and model agreed after every step,
// else the step, the operations that led to it and what differed.
std::string RunDifferential(TDifferentialGrid* Grid, const TDifferentialRun& Run);
