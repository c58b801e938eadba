#pragma once
// Grids of numbered records for the tests that edit rows, and what they read
// back of them.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>

// Ten records under a header row: column 1 "r1".."r10", column 2 a number,
// column 3 "x" on the records a filter keeps out ("o" kept), record r 20 + r
// high. Filtered: a filter of Type keeps the "x" records out.
inline TTestCore* TenRecordsGrid(TForm* Form, TGridFilterType Type, bool Filtered) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(4);
    G->SetRowCount(11);
    const char16_t* Numbers[] = {u"5", u"3", u"9", u"1", u"7", u"3", u"8", u"2", u"6", u"4"};
    for (Integer r = 1; r <= 10; ++r) {
        G->SetCells(1, r, u"r" + IntToStr(r));
        G->SetCells(2, r, Numbers[r - 1]);
        G->SetCells(3, r, r % 3 == 0 ? u"x" : u"o");
        G->SetRowHeights(r, 20 + r);
    }
    if (Filtered) {
        G->SetFilterType(Type);
        G->Filter()->Add(3, u"o", foNONE);
        G->SetFilterActive(true);
    }
    return G;
}

// Every row and column back in view: the filter off, every node expanded,
// nothing hidden.
inline void ShowEverything(TTestCore* G) {
    G->SetFilterActive(false);
    G->ExpandAll();
    G->UnHideRowsAll();
    G->UnHideColumnsAll();
}

// The displayed row whose column 1 reads Text; -1 when none does.
inline Integer RowHolding(TTestCore* G, const String& Text) {
    for (Integer r = 0; r < G->RowCount(); ++r)
        if (G->Cells(1, r) == Text) return r;
    return -1;
}

// Records 1 .. Rows under a header row, in three columns: column 1 numbers
// them, column 2 holds Mark(record).
inline TTestCore* NumberedRecordsGrid(TForm* Form, Integer Rows, const std::function<String(Integer)>& Mark) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(3);
    G->SetRowCount(Rows + 1);
    for (Integer r = 1; r <= Rows; ++r) {
        G->SetCells(1, r, IntToStr(r));
        G->SetCells(2, r, Mark(r));
    }
    return G;
}
