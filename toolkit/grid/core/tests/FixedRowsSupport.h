#pragma once
// What the tests of ranges reaching the header and footer rows read and do.

#include "CoreTestSupport.h"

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
