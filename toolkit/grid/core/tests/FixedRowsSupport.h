#pragma once
// What the tests of ranges reaching the fixed rows and columns read and do.

#include "CoreTestSupport.h"

#include <string>

// Column 1 of every displayed row, joined by spaces, "-" for an empty cell.
inline String ColumnOneWords(TTestCore* G) {
    String Column;
    for (Integer r = 0; r < G->RowCount(); ++r) {
        const String Text = G->Cells(1, r);
        Column += (r ? u" " : u"") + (Text.empty() ? String(u"-") : Text);
    }
    return Column;
}

// Sorts rows From .. To ascending on column 1 through the sort indexes.
inline void QuickSortIndexedOnColumnOne(TTestCore* G, Integer From, Integer To) {
    G->SortIndexes()->AddIndex(1, true);
    G->QuickSortIndexed(From, To);
}

// Columns 0..4 over rows 0..5: fixed column 0, fixed right column 4, fixed
// row 0 and fixed footer row 5; every cell holds "x<col>_<row>".
inline void FrameGrid(TTestCore* G) {
    G->SetColCount(5);
    G->SetRowCount(6);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->SetFixedFooters(1);
    G->SetFixedRightCols(1);
    for (Integer r = 0; r < 6; ++r)
        for (Integer c = 0; c < 5; ++c)
            G->SetCells(c, r, u"x" + IntToStr(c) + u"_" + IntToStr(r));
}

// The fixed cells of a framed grid whose own text (a cell under a merge
// shows the merge's) no longer starts with "x", as " col,row" each.
inline std::string RewrittenFixedCells(TTestCore* G) {
    std::string Rewritten;
    for (Integer r = 0; r < 6; ++r)
        for (Integer c = 0; c < 5; ++c)
            if ((r == 0 || r == 5 || c == 0 || c == 4) && G->GridCells(c, r).substr(0, 1) != u"x")
                Rewritten += " " + std::to_string(c) + "," + std::to_string(r);
    return Rewritten;
}
