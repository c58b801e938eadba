// The place a grouped column comes back to: every edit of the columns while
// a grid is grouped (count changes, removals and inserts, column items,
// state strings, column and cell streams) leaves it among the columns that
// stay, so that ungrouping brings the column and its values back.

#include "ColumnGridTestSupport.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Integer Cols = 12, Grouped = 8;

// Row 0 names each column ("H0" ...); the data rows hold three values per
// column, so that grouping makes three groups.
void FillColumns(TTestColumnGrid* G) {
    G->SetColCount(Cols);
    G->SetRowCount(7);
    for (Integer c = 0; c < Cols; ++c) {
        G->SetCells(c, 0, u"H" + IntToStr(c));
        for (Integer r = 1; r < 7; ++r)
            G->SetCells(c, r, IntToStr(c) + u"." + IntToStr(r % 3));
    }
}

String RowZero(TTestColumnGrid* G) {
    String S;
    for (Integer c = 0; c < G->AllColCount(); ++c)
        S += (c ? u"," : u"") + G->AllCells(c, 0);
    return S;
}

} // namespace

TEST_F(ColumnGridTest, AGroupedColumnComesBackAmongTheColumnsThatStayAfterEveryColumnEdit) {
    // A source of streams of fewer columns.
    auto* Small = Create<TTestColumnGrid>(Form);
    Small->SetParent(Form);
    Small->SetColCount(5);
    TMemoryStream ColumnStream;
    Small->SaveColumnsToStream(ColumnStream);
    const struct {
        const char* Name;
        std::function<void(TTestColumnGrid*)> Edit;
        String Expected; // row 0 after ungrouping; empty: not checked
    } Cases[] = {
        {"SetColCount below the place", [](TTestColumnGrid* G) { G->SetColCount(5); }, u"H0,H1,H2,H3,H4,H8"},
        {"SetColCount to the place", [](TTestColumnGrid* G) { G->SetColCount(8); },
         u"H0,H1,H2,H3,H4,H5,H6,H7,H8"},
        {"SetColCount with a hidden column cut",
         [](TTestColumnGrid* G) {
             G->HideColumn(3);
             G->SetColCount(4);
             G->UnHideColumnsAll();
         },
         u"H0,H1,H2,H3,H4,H8"},
        {"SetColCount up", [](TTestColumnGrid* G) { G->SetColCount(13); },
         u"H0,H1,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11,,"},
        {"RemoveCols of the column before the place", [](TTestColumnGrid* G) { G->RemoveCols(7, 1); },
         u"H0,H1,H2,H3,H4,H5,H6,H8,H9,H10,H11"},
        {"RemoveCols of the column after the place", [](TTestColumnGrid* G) { G->RemoveCols(8, 1); },
         u"H0,H1,H2,H3,H4,H5,H6,H7,H8,H10,H11"},
        {"RemoveCols around the place", [](TTestColumnGrid* G) { G->RemoveCols(3, 6); },
         u"H0,H1,H2,H8,H10,H11"},
        {"RemoveCols of every column from the place on", [](TTestColumnGrid* G) { G->RemoveCols(2, 20); },
         u"H0,H1,H8"},
        {"RemoveCols of a hidden column before the place",
         [](TTestColumnGrid* G) {
             G->HideColumn(2);
             G->RemoveCols(2, 1);
         },
         u"H0,H1,H3,H4,H5,H6,H7,H8,H9,H10,H11"},
        {"InsertCols before the place", [](TTestColumnGrid* G) { G->InsertCols(2, 1); },
         u"H0,H1,,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11"},
        // The grid drops its last column; the headers follow the items.
        {"column item deleted", [](TTestColumnGrid* G) { G->Columns()->Delete(7); }, u""},
        {"state string of fewer columns",
         [](TTestColumnGrid* G) { G->StringToColumnStates(u"4#50,50,50,50#0,1,2,3#1,1,1,1"); },
         u"H0,H1,H2,H3,H8"},
        {"column stream of fewer columns",
         [&](TTestColumnGrid* G) {
             ColumnStream.SetPosition(0);
             G->LoadColumnsFromStream(ColumnStream);
         },
         u""},
    };
    for (const auto& C : Cases) {
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        FillColumns(G);
        G->Group(Grouped);
        ASSERT_EQ(G->GroupColumn(), Grouped) << C.Name;
        try {
            C.Edit(G);
        } catch (const std::exception& E) {
            ADD_FAILURE() << C.Name << " raised " << E.what();
            Free(G);
            continue;
        }
        EXPECT_GE(G->GroupColumn(), 0) << C.Name;
        EXPECT_LE(G->GroupColumn(), G->AllColCount()) << C.Name;
        const Integer Place = G->GroupColumn();
        try {
            G->UnGroup();
        } catch (const std::exception& E) {
            ADD_FAILURE() << C.Name << ": UnGroup raised " << E.what();
            Free(G);
            continue;
        }
        EXPECT_EQ(G->GroupColumn(), -1) << C.Name;
        EXPECT_EQ(G->RowCount(), 7) << C.Name << ": the header rows go";
        if (!C.Expected.empty()) {
            EXPECT_EQ(RowZero(G), C.Expected) << C.Name;
        }
        // The grouped column's values are back in it.
        std::vector<String> Values;
        for (Integer r = 1; r < G->RowCount(); ++r)
            Values.push_back(G->AllCells(Place, r));
        std::sort(Values.begin(), Values.end());
        EXPECT_EQ(Values, (std::vector<String>{u"8.0", u"8.0", u"8.1", u"8.1", u"8.2", u"8.2"})) << C.Name;
        Free(G);
    }
    Free(Small);
}
