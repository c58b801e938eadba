// A row taken out of view comes back at exactly the height it had, whatever
// took it out (HideRows, a filter hiding or suppressing rows, a node
// contracted either way), whatever brings it back (the filter or node going,
// UnSuppressAllRows, a save and a load) and whatever DefaultRowHeight did
// meanwhile; a row of height 0 that nothing remembered a height for comes
// back at DefaultRowHeight.

#include "CoreTestSupport.h"
#include "rtl/Stream.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>

namespace {

using RowHeightsBackTest = CoreTest;

constexpr Integer Row = 4, Neighbour = 6, FlagCol = 5;

// Nine rows, six columns; column 5 reads "in" but on the rows a filter takes out.
TTestCore* HeightsGrid(TForm* Form) {
    auto* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(6);
    G->SetRowCount(9);
    for (Integer r = 1; r < 9; ++r) {
        G->SetCells(1, r, u"r" + IntToStr(r));
        G->SetCells(FlagCol, r, u"in");
    }
    return G;
}

void FilterOut(TTestCore* G, Integer Real, TGridFilterType Type) {
    G->SetFilterType(Type);
    G->SetCells(FlagCol, G->DisplRowIndex(Real), u"out");
    G->Filter()->Clear();
    G->Filter()->Add(FlagCol, u"!out", foNONE);
    G->SetFilterActive(true);
}

void Contract(TTestCore* G, Integer Real, TGridFilterType Type) {
    G->SetFilterType(Type);
    G->AddNode(Real - 1, 2);
    G->ContractNode(Real - 1);
}

void SaveAndLoad(TTestCore* G) {
    TMemoryStream Stream;
    G->SaveToStream(&Stream);
    Stream.SetPosition(0);
    G->LoadFromStream(&Stream);
}

TEST_F(RowHeightsBackTest, ARowComesBackAtTheHeightItHadByEveryWay) {
    struct THeight {
        const char* Name;
        Integer Set;          // the row's height, -1 for the default one
        Integer NewDefault;   // DefaultRowHeight while the row is out, 0 for unchanged
    };
    const THeight Heights[] = {
        {"0", 0, 0}, {"1", 1, 0}, {"the default", -1, 0}, {"37", 37, 0},
        {"the default, DefaultRowHeight changed meanwhile", -1, 30},
        {"37, DefaultRowHeight changed meanwhile", 37, 30},
    };
    struct TOut {
        const char* Name;
        std::function<void(TTestCore*)> Out;
        bool Suppresses; // the row stays in the grid at height 0
        std::function<void(TTestCore*)> Back;
    };
    const TOut Outs[] = {
        {"HideRows", [](TTestCore* G) { G->HideRows(Row, Row); }, false, [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"a hiding filter", [](TTestCore* G) { FilterOut(G, Row, ftHide); }, false,
         [](TTestCore* G) { G->RemoveAllFilters(); }},
        {"a suppressing filter", [](TTestCore* G) { FilterOut(G, Row, ftSuppress); }, true,
         [](TTestCore* G) { G->RemoveAllFilters(); }},
        {"a node contracted", [](TTestCore* G) { Contract(G, Row, ftHide); }, false,
         [](TTestCore* G) { G->ExpandNode(Row - 1); }},
        {"a node contracted by suppressing", [](TTestCore* G) { Contract(G, Row, ftSuppress); }, true,
         [](TTestCore* G) { G->ExpandNode(Row - 1); }},
    };
    struct TBack {
        const char* Name;
        std::function<void(TTestCore*, const TOut&)> Back;
        bool SuppressedOnly;
    };
    const TBack Backs[] = {
        {"the way out undone", [](TTestCore* G, const TOut& O) { O.Back(G); }, false},
        {"UnSuppressAllRows", [](TTestCore* G, const TOut&) { G->UnSuppressAllRows(); }, true},
        {"a save and a load", [](TTestCore* G, const TOut&) { SaveAndLoad(G); }, false},
    };
    for (const THeight& H : Heights)
        for (const TOut& O : Outs)
            for (const TBack& B : Backs) {
                if (B.SuppressedOnly && !O.Suppresses) continue;
                SCOPED_TRACE(std::string("height ") + H.Name + ", out by " + O.Name + ", back by " + B.Name);
                TTestCore* G = HeightsGrid(Form);
                const Integer Had = H.Set >= 0 ? H.Set : G->DefaultRowHeight();
                if (H.Set >= 0) G->SetRowHeights(Row, H.Set);
                O.Out(G);
                if (H.NewDefault) G->SetDefaultRowHeight(H.NewDefault);
                if (O.Suppresses) {
                    EXPECT_EQ(G->RowHeights(Row), 0) << "while out of view";
                }
                B.Back(G, O);
                ASSERT_EQ(G->RowCount(), 9);
                EXPECT_EQ(G->RowHeights(Row), Had);
                EXPECT_EQ(G->RowHeights(Neighbour), G->DefaultRowHeight());
                Free(G);
            }
}

TEST_F(RowHeightsBackTest, ARowOfHeightZeroWithNothingRememberedComesBackAtTheDefaultHeight) {
    // Set to 0 by the program, the row is out of view with no height
    // remembered: UnSuppressAllRows and a load give it the default height,
    // the one of the moment (also after it changed), never another.
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Back;
    } Backs[] = {
        {"UnSuppressAllRows", [](TTestCore* G) { G->UnSuppressAllRows(); }},
        {"UnSuppressRow", [](TTestCore* G) { G->UnSuppressRow(Row); }},
        {"a save and a load", [](TTestCore* G) { SaveAndLoad(G); }},
    };
    for (const Integer NewDefault : {0, 17, 30})
        for (const auto& B : Backs) {
            SCOPED_TRACE(std::string(B.Name) + ", DefaultRowHeight " + std::to_string(NewDefault));
            TTestCore* G = HeightsGrid(Form);
            if (NewDefault) G->SetDefaultRowHeight(NewDefault);
            G->SetRowHeights(Row, 0);
            B.Back(G);
            EXPECT_EQ(G->RowHeights(Row), G->DefaultRowHeight());
            Free(G);
        }
}

} // namespace
