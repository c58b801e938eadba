// A load that stores its cells whole or not at all: while one is open, the
// grid keeps what the load may change (the column and row counts, the fixed
// counts, the column widths and the texts of every row the load writes to),
// and puts it back when the load leaves without committing — an OnLoadCell
// handler or any other step raising halfway leaves the grid as it was.
#pragma once

#include "rtl/Types.h"

#include <utility>
#include <vector>

class TZirOvararIzaz;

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

private:
    void KeepAllRows();
    void Restore();

    TZirOvararIzaz& FGrid;
    bool FJoined;
    bool FOpen = true;
    Integer FCols = 0, FRows = 0, FFixedCols = 0, FFixedRows = 0;
    std::vector<Integer> FWidths;
    // Rows kept so far; rows that held texts keep them beside.
    std::vector<bool> FKept;
    std::vector<std::pair<Integer, std::vector<String>>> FTexts;
    // Rows inserted by the load, in order: removed again last to first.
    std::vector<std::pair<Integer, Integer>> FInserted;
};
