#pragma once
// Seeded random chains of column edits on a grouped grid (columns coming in
// and going, moves, swaps, hidden and shown columns, merges, a cut column
// count, a sub-group made and taken apart) and of row steps among them (rows
// hidden and shown one by one or all, before grouping too, staying hidden
// through the grouping and its undoing, a suppressing filter on and off, a
// sub-group made under a filter of either type, a group's or a sub-group's
// caption replaced, data rows removed, often a merge's first, the filter
// type switched, alone or while groups are contracted, a caption replaced
// meanwhile), run beside a plain model: the columns in real order by name,
// the grouped column's place among them, each column's texts by data row and
// whether it is hidden, and which data rows are hidden and how high each is.
// After every step, after UnGroup and once the rows still hidden come back,
// each data row's cells and (no filter on) its height, the headers, the
// hidden columns and every merge are compared with the model, and while
// sub-grouped (nothing merged) each data row's sub-group header with its
// value. The test suite runs a few hundred seeds; the program in bench/ runs
// as many as asked.

#include "grid/ZirOvararIzazCore.h"

#include <cstdint>
#include <string>

struct TGroupedChainRun {
    uint32_t Seed = 1;
    bool SubGroups = false; // sub-groups made and taken apart among the steps
    bool Merges = false;    // merged cells, before grouping and in data rows
};

// Runs one chain on a fresh grid placed on Owner. Answers "" when grid and
// model agreed throughout, else the steps taken and what differed.
std::string RunGroupedColumnChain(TWinControl* Owner, const TGroupedChainRun& Run);

// Answers "" when every merge on G is whole (each cell of its span inside
// the grid and naming the merge's first cell as its base), else where the
// first torn one was seen.
std::string FirstTornMerge(TZirOvararIzazCore* G);
