// A merge's hidden cells are found through the hidden-row store's lookup:
// every route that hides, shows, moves, edits or drops rows keeps it in step
// with the cells themselves, checked against a walk over every hidden cell
// after each step; and a contracted node leaves a merge with a hidden cell
// unfolded.

#include "CoreTestSupport.h"
#include "HiddenMergeCellsCheck.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class HiddenMergeCellsTest : public CoreTest {};

constexpr Integer Cols = 6, Blocks = 4, BlockRows = 10;

// Four blocks of ten rows below the header row, block b from row
// 1 + 10b: a merge over column 3 of its first three rows, one over columns
// 1..2 of its rows 5..6, and a node over the block; the third row of the
// first and third blocks hidden. Column 2 counts down, column 4 alternates.
TTestCore* BlockGrid(TForm* Form) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(Cols);
    G->SetRowCount(1 + Blocks * BlockRows);
    G->SetFixedRows(1);
    G->SetFixedCols(0);
    for (Integer r = 1; r <= Blocks * BlockRows; ++r)
        for (Integer c = 0; c < Cols; ++c)
            G->SetCells(c, r,
                        c == 2   ? IntToStr(1000 - r)
                        : c == 4 ? String(r % 2 ? u"odd" : u"even")
                                 : u"r" + IntToStr(r) + u"c" + IntToStr(c));
    for (Integer b = 1; b < Blocks * BlockRows; b += BlockRows) {
        G->MergeCells(3, b, 1, 3);
        G->MergeCells(1, b + 5, 2, 2);
    }
    G->HideRows(3, 3);
    G->HideRows(23, 23);
    for (Integer b = 1; b < Blocks * BlockRows; b += BlockRows)
        G->AddNode(b, BlockRows);
    return G;
}

TEST_F(HiddenMergeCellsTest, EveryRouteKeepsTheLookupOfAMergesHiddenCellsInStep) {
    using TStep = std::function<void(TTestCore*)>;
    const struct {
        const char* Name;
        std::vector<TStep> Steps;
    } Routes[] = {
        {"nodes contracted and expanded one at a time",
         {[](TTestCore* G) { G->ContractNode(1); }, [](TTestCore* G) { G->ContractNode(21); },
          [](TTestCore* G) { G->ExpandNode(1); }, [](TTestCore* G) { G->ExpandNode(21); }}},
        {"a merge's row hidden once the lookup is in use, then its node contracted",
         {[](TTestCore* G) { G->HideRows(12, 12); }, [](TTestCore* G) { G->ContractNode(11); },
          [](TTestCore* G) { G->ExpandNode(11); }}},
        {"every node contracted and expanded",
         {[](TTestCore* G) { G->ContractAll(); }, [](TTestCore* G) { G->ExpandAll(); }}},
        {"hidden rows shown again", {[](TTestCore* G) { G->UnHideRows(3, 23); }}},
        {"rows removed over a hidden row and put in before a merge",
         {[](TTestCore* G) { G->RemoveRows(2, 2); }, [](TTestCore* G) { G->InsertRows(1, 2); },
          [](TTestCore* G) { G->ContractAll(); }}},
        {"rows moved and swapped",
         {[](TTestCore* G) { G->MoveRow(2, 15); }, [](TTestCore* G) { G->SwapRows(5, 30); },
          [](TTestCore* G) { G->UnHideRowsAll(); }}},
        {"sorted both ways",
         {[](TTestCore* G) { G->Sort(2, sdAscending); }, [](TTestCore* G) { G->Sort(2, sdDescending); }}},
        {"filtered and the filter taken off",
         {[](TTestCore* G) {
              G->Filter()->Add(4, u"odd", foNONE);
              G->ApplyFilter();
          },
          [](TTestCore* G) { G->ContractNode(1); }, [](TTestCore* G) { G->RemoveAllFilters(); }}},
        {"rows the program hid shown again beside merges whose first rows a filter hides",
         {[](TTestCore* G) {
              for (const Integer Real : {32, 22, 12, 2})
                  G->HideRows(Real, Real);
          },
          [](TTestCore* G) {
              G->Filter()->Add(4, u"even", foNONE);
              G->SetFilterActive(true);
          },
          [](TTestCore* G) { G->UnHideRowsAll(); }, [](TTestCore* G) { G->ContractNode(11); },
          [](TTestCore* G) { G->RemoveAllFilters(); }, [](TTestCore* G) { G->ExpandAll(); }}},
        {"grouped and ungrouped", {[](TTestCore* G) { G->Group(4); }, [](TTestCore* G) { G->UnGroup(); }}},
        {"a merge's column moved",
         {[](TTestCore* G) { G->MoveColumn(3, 0); }, [](TTestCore* G) { G->ContractAll(); }}},
        {"merges split and laid again over hidden rows",
         {[](TTestCore* G) { G->SplitCells(3, G->DisplRowIndex(21)); },
          [](TTestCore* G) { G->MergeCells(3, G->DisplRowIndex(21), 1, 2); },
          [](TTestCore* G) { G->ContractNode(21); }}},
        {"hidden rows removed with the rows around them",
         {[](TTestCore* G) { G->ContractNode(1); }, [](TTestCore* G) { G->RemoveRows(1, 3); },
          [](TTestCore* G) { G->HideRows(30, 32); }}},
        {"the grid emptied and filled again",
         {[](TTestCore* G) { G->Clear(); }, [](TTestCore* G) { G->SetRowCount(3); },
          [](TTestCore* G) { G->SetRowCount(20); }}},
    };
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        TTestCore* G = BlockGrid(Form);
        // The lookup is in use before the route starts: each step keeps it.
        ASSERT_EQ(HiddenMergeCellsDisagreement(*G->HiddenRows()), "");
        for (size_t s = 0; s < Route.Steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s + 1));
            Route.Steps[s](G);
            EXPECT_EQ(HiddenMergeCellsDisagreement(*G->HiddenRows()), "");
        }
        Free(G);
    }
}

TEST_F(HiddenMergeCellsTest, ANodeOverAMergeWithAHiddenCellStaysUnfoldedThroughEveryContraction) {
    TTestCore* G = BlockGrid(Form);
    // Blocks 1 and 3 have a hidden row in their first merge; 2 and 4 not.
    for (const Integer Real : {1, 11, 21, 31})
        G->ContractNode(Real);
    for (const Integer Real : {1, 11, 21, 31}) {
        SCOPED_TRACE(Real);
        const TCellProperties* P = G->GetRawObject(3, G->DisplRowIndex(Real));
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->MergeCollaps(), Real == 11 || Real == 31);
    }
    for (const Integer Real : {1, 11, 21, 31})
        G->ExpandNode(Real);
    EXPECT_EQ(G->RowCount(), 1 + Blocks * BlockRows - 2);
    for (const Integer Real : {1, 11, 21, 31}) {
        SCOPED_TRACE(Real);
        const Integer d = G->DisplRowIndex(Real);
        EXPECT_TRUE(G->IsMergedCell(3, d));
        EXPECT_FALSE(G->GetRawObject(3, d)->MergeCollaps());
        EXPECT_EQ(G->CellSpan(3, d).Y, Real == 1 || Real == 21 ? 1 : 2);
    }
    Free(G);
}

} // namespace
