// A load that stores its cells whole or not at all: while one is open, the
// grid keeps what the load may change (the column and row counts, the fixed
// counts, the column widths, the row heights, the texts of every row the load
// writes to, the records of the cells a smaller grid leaves behind and the
// undo history, and the rows it showed: hidden rows, filter levels and
// contracted nodes), and puts it back when the load leaves without committing — an OnLoadCell
// handler or any other step raising halfway leaves the grid as it was.
#pragma once

#include "grid/ZirOvararIzaz.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Types.h"

#include <optional>
#include <utility>
#include <vector>

class TCellProperties;

class TLoadTransaction {
public:
    // A load that may shrink the grid or clear it keeps the texts of every
    // row at once; one that only grows it (a paste, a drop) keeps each row
    // when it first writes to it. A transaction opened inside another one
    // joins it: the outer one keeps and restores everything.
    enum TReach { Anywhere, GrowsOnly };
    explicit TLoadTransaction(TZirOvararIzaz& Grid, TReach Reach = Anywhere);
    ~TLoadTransaction();
    TLoadTransaction(const TLoadTransaction&) = delete;
    TLoadTransaction& operator=(const TLoadTransaction&) = delete;

    // The load is whole: what was kept is dropped.
    void Commit();
    // Keeps the texts of row ARow before the load writes to it (once a row).
    void KeepRow(Integer ARow);
    // Count blank rows were inserted at ARow.
    void RowsInserted(Integer ARow, Integer Count);
    // Takes the record of a cell that leaves the grid.
    void Park(Integer ACol, Integer ARow, TCellProperties* Props);

private:
    void KeepAllRows();
    void Restore();
    void FreeParked();

    TZirOvararIzaz& FGrid;
    bool FJoined;
    bool FOpen = true;
    Integer FCols = 0, FRows = 0, FFixedCols = 0, FFixedRows = 0;
    std::vector<Integer> FWidths;
    // Row heights, kept by a load that may shrink the grid.
    std::vector<Integer> FHeights;
    bool FHeightsKept = false;
    struct TParked {
        Integer Col, Row;
        TCellProperties* Props;
    };
    std::vector<TParked> FParked;
    // Check states of the kept rows' cell objects: a text stored in a check
    // box cell sets its state.
    struct TCheck {
        Integer Col, Row;
        bool Checked;
        Integer State;
    };
    std::vector<TCheck> FChecks;
    // Rows kept so far; rows that held texts keep them beside.
    std::vector<bool> FKept;
    std::vector<std::pair<Integer, std::vector<String>>> FTexts;
    // The undo history the load may add steps to, as it was.
    TKelGridUndoRedo* FUndo = nullptr;
    TKelGridUndoRedo::THistory FUndoHistory;
    // Rows inserted by the load, in order: removed again last to first.
    std::vector<std::pair<Integer, Integer>> FInserted;
    // What was hidden before a load that may write anywhere showed every row.
    TZirOvararIzaz::THiddenRowsLayout FHidden;
};
