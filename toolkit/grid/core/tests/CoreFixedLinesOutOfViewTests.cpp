// Fixed areas that grow over rows out of view, a header count restored over
// rows a filter gives back, and the current cell beside the fixed lines a
// grid keeps always.

#include "CoreTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class FixedLinesOutOfViewTest : public CoreTest {};

constexpr Integer Rows = 14;

// Record r: column 0 and 1 "R<r>", column 2 a filter key ("k" for every third
// record, else "o"), column 3 the number r, row height 20 + r, its own
// object in column 1, selected when r is even.
TTestCore* RecordRows(TForm* Form, std::vector<TObject>& Records) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(4);
    G->SetRowCount(Rows);
    G->SetFixedRows(1);
    G->MouseActions()->SetDisjunctRowSelect(true);
    for (Integer r = 0; r < Rows; ++r) {
        G->SetCells(0, r, u"R" + IntToStr(r));
        G->SetCells(1, r, u"R" + IntToStr(r));
        G->SetCells(2, r, r % 3 == 0 ? u"k" : u"o");
        G->SetCells(3, r, IntToStr(r));
        G->SetObjects(1, r, &Records[size_t(r)]);
        G->SetRowHeights(r, 20 + r);
        G->SetRowSelect(r, r % 2 == 0);
    }
    return G;
}

Integer RecordOf(TTestCore* G, Integer r) {
    return StrToInt(G->Cells(1, r).substr(1));
}

// Where a displayed row lost what belongs to its record, or empty.
std::string TornRows(TTestCore* G, std::vector<TObject>& Records) {
    std::string Torn;
    for (Integer r = 0; r < G->RowCount(); ++r) {
        const Integer Id = RecordOf(G, r);
        const std::string At = " at row " + std::to_string(r) + " (R" + std::to_string(Id) + ")\n";
        if (G->Cells(0, r) != G->Cells(1, r)) Torn += "column 0 " + Utf8(G->Cells(0, r)) + At;
        if (G->Cells(3, r) != IntToStr(Id)) Torn += "column 3 " + Utf8(G->Cells(3, r)) + At;
        if (G->Objects(1, r) != &Records[size_t(Id)]) Torn += "another record" + At;
        const Integer Height = G->IsFilteredOutOfView(r) ? 0 : 20 + Id;
        if (G->RowHeights(r) != Height)
            Torn += "height " + std::to_string(G->RowHeights(r)) + ", not " + std::to_string(Height) + At;
        // A row out of view is out of the selection.
        if (!G->IsFilteredOutOfView(r) && G->RowSelect(G->RowSelectIndex(r)) != (Id % 2 == 0))
            Torn += "selection" + At;
    }
    return Torn;
}

} // namespace

// A fixed area grown over rows a suppressing filter keeps out of view, with
// another such row just past it: the rows shown next to the area take the
// places, and no row out of view is left in the area.
TEST_F(FixedLinesOutOfViewTest, DISABLED_AGrownFixedAreaTakesNoSuppressedRowFromPastIt) {
    struct TCase {
        const char* Name;
        Integer Suppressed[2];
        bool Footer;
        const char* Fixed; // the rows of the grown area, in order
    };
    const TCase Cases[] = {{"header rows", {2, 3}, false, "R0 R1 R4 "}, {"footer rows", {6, 7}, true, "R5 R8 R9 "}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(10);
        G->SetFixedRows(1);
        for (Integer r = 0; r < 10; ++r) {
            G->SetCells(1, r, u"R" + IntToStr(r));
            G->SetCells(2, r, r == C.Suppressed[0] || r == C.Suppressed[1] ? u"k" : u"o");
        }
        G->SetFilterType(ftSuppress);
        G->Filter()->Add(2, u"o", foNONE);
        G->SetFilterActive(true);
        if (C.Footer)
            G->SetFixedFooters(3);
        else
            G->SetFixedRows(3);
        std::string Fixed;
        const Integer First = C.Footer ? G->RowCount() - 3 : 0;
        for (Integer r = First; r < First + 3; ++r) {
            Fixed += Utf8(G->Cells(1, r)) + " ";
            EXPECT_FALSE(G->IsFilteredOutOfView(r)) << "fixed row " << r << " out of view";
        }
        EXPECT_EQ(Fixed, C.Fixed);
        Free(G);
    }
}

// A record a filter hid keeps its row selection through a row count cut
// before it and the header rows asked for coming back when it shows again.
TEST_F(FixedLinesOutOfViewTest, DISABLED_AFilteredRecordKeepsItsSelectionThroughACountCutAndTheHeaderRestored) {
    for (const bool Always : {true, false}) {
        SCOPED_TRACE(Always ? "FixedRowAlways" : "without FixedRowAlways");
        std::vector<TObject> Records(static_cast<size_t>(Rows));
        TTestCore* G = RecordRows(Form, Records); // R0 R2 R4 .. selected
        G->SetRowCount(10);
        G->SetFixedRowAlways(Always);
        G->SetFilterType(ftHide);
        G->Filter()->Add(2, u"o", foNONE); // R3, R6, R9 hidden
        G->SetFilterActive(true);
        G->MoveRow(4, 1); // R0 R5 R1 R2 R4 R7 R8
        G->HideRow(G->RealRowIndex(1)); // R5
        G->SetFixedRows(3);
        G->SetRowCount(2);
        G->SetFilterActive(false); // R0 R1 R6 R3 R9, header rows 3 again
        EXPECT_EQ(TornRows(G, Records), "");
        G->UnHideRowsAll();
        EXPECT_EQ(TornRows(G, Records), "");
        Free(G);
    }
}

// With FixedRowAlways and FixedColAlways a fixed count of 0 reads as 1: row
// 0 and column 0 are fixed, and the current cell never stands on them.
TEST_F(FixedLinesOutOfViewTest, DISABLED_TheCurrentCellStaysOffTheFixedLinesAlwaysKept) {
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*)> Run;
    };
    const TRoute Routes[] = {
        {"FocusCell", [](TTestCore* G) { G->FocusCell(0, 0); }},
        {"Col and Row", [](TTestCore* G) {
             G->SetCol(0);
             G->SetRow(0);
         }},
    };
    for (const TRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(7);
        G->SetRowCount(10);
        G->SetFixedRowAlways(true);
        G->SetFixedColAlways(true);
        G->FocusCell(3, 3);
        G->SetFixedRows(0);
        G->SetFixedCols(0);
        ASSERT_EQ(G->FixedRows(), 1);
        ASSERT_EQ(G->FixedCols(), 1);
        Route.Run(G);
        EXPECT_GE(G->Col(), 1);
        EXPECT_GE(G->Row(), 1);
        Free(G);
    }
}
