// A merge laid over part of a merge whose first row is out of view (hidden
// rows, a hiding or suppressing filter, a contracted node) while its other
// rows are shown does to that merge what it does with every row in view:
// once the rows are back, every cell's base cell and text are those of the
// same edits made in full view.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <string>
#include <vector>

// Named as well, so that its names hide those of the files built beside it.
namespace {
namespace merge_over_out_of_view_first_row {

using MergeOverOutOfViewFirstRowTest = CoreTest;

// The merge under test starts at (MergeCol, FirstRow); FilterCol marks the
// first row "out" for the filters.
constexpr Integer Cols = 7, Rows = 9, MergeCol = 2, FirstRow = 2, FilterCol = 6;

enum TWay { ByHideRows, ByHidingFilter, BySuppressingFilter, ByContraction };

const char* NameOf(TWay Way) {
    switch (Way) {
    case ByHideRows: return "HideRows";
    case ByHidingFilter: return "hiding filter";
    case BySuppressingFilter: return "suppressing filter";
    case ByContraction: return "contraction";
    }
    return "?";
}

// A grid whose cells hold their own texts, one fixed row and column, and a
// node over rows 1 .. FirstRow for the contraction.
TTestCore* GridFor(TForm* Form, TWay Way) {
    auto* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c)
            G->SetCells(c, r, c == FilterCol && r > 0 ? String(r == FirstRow ? u"out" : u"in")
                                                      : u"R" + IntToStr(r) + u"C" + IntToStr(c));
    if (Way == BySuppressingFilter) G->SetFilterType(ftSuppress);
    if (Way == ByContraction) G->AddNode(1, FirstRow);
    return G;
}

void TakeFirstRowOut(TTestCore* G, TWay Way) {
    switch (Way) {
    case ByHideRows: G->HideRows(FirstRow, FirstRow); break;
    case ByHidingFilter:
    case BySuppressingFilter:
        G->Filter()->Add(FilterCol, u"in", foNONE);
        G->ApplyFilter();
        break;
    case ByContraction: G->ContractNode(1); break;
    }
}

void BringRowsBack(TTestCore* G, TWay Way) {
    switch (Way) {
    case ByHideRows: G->UnHideRowsAll(); break;
    case ByHidingFilter:
    case BySuppressingFilter: G->RemoveAllFilters(); break;
    case ByContraction: G->ExpandNode(1); break;
    }
}

struct TShape {
    Integer W, H;
};

// An area laid over the merge, in real rows: first column and row, spans.
struct TOver {
    const char* Name;
    Integer Col, Row, W, H;
};

std::vector<TOver> OversOf(TShape S) {
    return {
        {"one shown cell", MergeCol, FirstRow + 1, 1, 1},
        {"the shown part", MergeCol, FirstRow + 1, S.W, S.H - 1},
        {"the shown part and beyond", MergeCol, FirstRow + 1, S.W + 1, S.H},
        {"a region crossing its edge", MergeCol - 1, FirstRow + S.H - 1, 2, 2},
    };
}

// The edits: the merge laid with its text, its first row out of view (not
// in Reference), the area laid over it at its shown rows with a text of its
// own, the rows back.
void Edit(TTestCore* G, TWay Way, TShape S, const TOver& O, bool Reference) {
    G->MergeCells(MergeCol, FirstRow, S.W, S.H);
    G->SetCells(MergeCol, FirstRow, u"M");
    if (!Reference) TakeFirstRowOut(G, Way);
    const Integer At = G->DisplRowIndex(O.Row);
    G->MergeCells(O.Col, At, O.W, O.H);
    G->SetCells(O.Col, At, u"N");
    if (!Reference) BringRowsBack(G, Way);
}

TEST_F(MergeOverOutOfViewFirstRowTest, AMergeLaidOverItsShownRowsReplacesItAsInFullView) {
    for (const TWay Way : {ByHideRows, ByHidingFilter, BySuppressingFilter, ByContraction})
        for (const TShape S : {TShape{1, 2}, TShape{1, 3}, TShape{2, 3}, TShape{3, 2}})
            for (const TOver& O : OversOf(S)) {
                SCOPED_TRACE(std::string(NameOf(Way)) + ", " + std::to_string(S.W) + "x" + std::to_string(S.H) +
                             ", over " + O.Name);
                TTestCore* Want = GridFor(Form, Way);
                Edit(Want, Way, S, O, true);
                TTestCore* G = GridFor(Form, Way);
                Edit(G, Way, S, O, false);
                ASSERT_EQ(G->RowCount(), Want->RowCount());
                for (Integer r = 0; r < Rows; ++r)
                    for (Integer c = 0; c < Cols; ++c) {
                        SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                        EXPECT_EQ(G->BaseCell(c, r), Want->BaseCell(c, r));
                        EXPECT_EQ(G->IsMergedCell(c, r), Want->IsMergedCell(c, r));
                        EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(Want->Cells(c, r)));
                    }
                Free(G);
                Free(Want);
            }
}

} // namespace merge_over_out_of_view_first_row
} // namespace
