#pragma once
// What every fuzz target of the grid's readers shares: one final string grid
// on the headless window system, made once per process, and a load that
// starts from the same 4 x 3 grid with one marked cell each time. A reader
// may refuse an input only with one of the grid's own exceptions (anything
// else escapes and ends the run); a refused load must leave that grid as it
// was, or the target aborts: every load is all or nothing.

#include "grid/ZirOvararIzaz.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtltesting/FuzzInput.h"
#include "windowing/HeadlessBackend.h"

#include <cstdlib>
#include <vector>

// Fontconfig keeps what it parsed of its configuration for the whole run.
// libgsf loses a directory entry (180 bytes) inside gsf_infile_msole_new
// when it refuses some damaged directories (a plain C program opening the
// file the same way loses the same). Its allocations reach the leak check
// with only glib's frames (glib keeps no frame pointers), so glib's module
// is named; the test suite, which runs without these suppressions, checks
// that the readers free what they open.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libglib-2.0.so\n";
}

inline TZirOvararIzaz& FuzzGrid() {
    static TZirOvararIzaz* Grid = [] {
        UseHeadlessBackend();
        return Create<TZirOvararIzaz>(nullptr);
    }();
    return *Grid;
}

// Everything of the grid a load may change: its counts and every cell.
inline std::vector<String> FuzzGridState(TZirOvararIzaz& Grid) {
    std::vector<String> State{IntToStr(Grid.ColCount()), IntToStr(Grid.RowCount()),
                              IntToStr(Grid.FixedCols()), IntToStr(Grid.FixedRows())};
    for (Integer r = 0; r < Grid.RowCount(); ++r)
        for (Integer c = 0; c < Grid.ColCount(); ++c)
            State.push_back(Grid.Cells(c, r));
    return State;
}

// Load(grid) on the fresh 4 x 3 grid, every cell filled; a refused load must
// leave every cell and count as they were.
template <class F>
void FuzzLoad(F&& Load) {
    TZirOvararIzaz& Grid = FuzzGrid();
    Grid.ClearAll();
    Grid.SetColCount(4);
    Grid.SetRowCount(3);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 4; ++c)
            Grid.SetCells(c, r, u"c" + IntToStr(c) + u"r" + IntToStr(r));
    const std::vector<String> Before = FuzzGridState(Grid);
    try {
        Load(Grid);
    } catch (const Exception&) {
        if (FuzzGridState(Grid) != Before) std::abort();
    }
}

// Read(grid) for the readers of settings, which change the grid's settings
// rather than its cells: a refusal with the grid's own exceptions is fine.
template <class F>
void FuzzRead(F&& Read) {
    try {
        Read(FuzzGrid());
    } catch (const Exception&) {
    }
}

inline String FuzzFileName(const char* Name, const std::uint8_t* Data, std::size_t Size) {
    return FromUtf8(FuzzInputFile(Name, Data, Size).string());
}
