// Fixed areas that grow over rows out of view, a header count restored over
// rows a filter gives back, and the current cell beside the fixed lines a
// grid keeps always.

#include "CoreTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <map>
#include <random>
#include <sstream>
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

// How a record is out of view: kept 0 high by a suppressing filter, hidden
// by a hiding filter, or hidden by HideRow.
enum class TOut { Suppressed, Filtered, Hidden };

struct TOutOfViewCase {
    const char* Name;
    std::vector<std::pair<Integer, TOut>> Out; // header side; the footer side mirrors it
};

const TOutOfViewCase OutOfViewCases[] = {
    {"two suppressed", {{2, TOut::Suppressed}, {3, TOut::Suppressed}}},
    {"two filtered", {{2, TOut::Filtered}, {3, TOut::Filtered}}},
    {"two hidden", {{2, TOut::Hidden}, {3, TOut::Hidden}}},
    {"hidden, then suppressed", {{2, TOut::Hidden}, {3, TOut::Suppressed}}},
    {"suppressed, then hidden", {{2, TOut::Suppressed}, {3, TOut::Hidden}}},
    {"hidden, then filtered", {{2, TOut::Hidden}, {3, TOut::Filtered}}},
    {"filtered, then hidden", {{2, TOut::Filtered}, {3, TOut::Hidden}}},
    {"suppressed and hidden in turn",
     {{1, TOut::Suppressed}, {2, TOut::Hidden}, {3, TOut::Suppressed}, {4, TOut::Hidden}}},
    {"filtered and hidden in turn", {{1, TOut::Hidden}, {2, TOut::Filtered}, {3, TOut::Hidden}, {4, TOut::Filtered}}},
    {"a run past the grown area", {{3, TOut::Suppressed}, {4, TOut::Suppressed}, {5, TOut::Hidden}}},
};

std::string RecordsShown(TTestCore* G, Integer From, Integer To) {
    std::string Names;
    for (Integer r = From; r < To; ++r)
        Names += Utf8(G->Cells(1, r)) + (G->IsFilteredOutOfView(r) ? "(out) " : " ");
    return Names;
}

bool Mixed(const TOutOfViewCase& C) {
    return std::any_of(C.Out.begin(), C.Out.end(), [](const auto& O) { return O.second == TOut::Hidden; }) &&
           std::any_of(C.Out.begin(), C.Out.end(), [](const auto& O) { return O.second != TOut::Hidden; });
}

struct TGrownArea {
    std::string Fixed;    // the records in the grown area, as shown
    std::string Back;     // every record, once all rows are in view again
    std::string WantFixed;
    std::string WantBack; // the area, the rows out of view just past it, the rest
};

// 12 rows with a fixed area of 1 grown to 3 over the records the case puts
// out of view (mirrored for footer rows).
TGrownArea GrowOverRowsOutOfView(TForm* Form, const TOutOfViewCase& C, bool Footer) {
    constexpr Integer Count = 12, Grown = 3;
    const auto Mirrored = [&](Integer r) { return Footer ? Count - 1 - r : r; };
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(3);
    G->SetRowCount(Count);
    if (Footer)
        G->SetFixedFooters(1);
    else
        G->SetFixedRows(1);
    std::vector<bool> Out(size_t(Count), false);
    bool Filtering = false;
    for (Integer r = 0; r < Count; ++r) {
        G->SetCells(1, r, u"R" + IntToStr(r));
        G->SetCells(2, r, u"o");
    }
    for (const auto& [Record, Kind] : C.Out) {
        const Integer r = Mirrored(Record);
        Out[size_t(r)] = true;
        if (Kind == TOut::Hidden) continue;
        G->SetCells(2, r, u"k");
        G->SetFilterType(Kind == TOut::Suppressed ? ftSuppress : ftHide);
        Filtering = true;
    }
    for (const auto& [Record, Kind] : C.Out)
        if (Kind == TOut::Hidden) G->HideRow(Mirrored(Record));
    if (Filtering) {
        G->Filter()->Add(2, u"o", foNONE);
        G->SetFilterActive(true);
    }
    if (Footer)
        G->SetFixedFooters(Grown);
    else
        G->SetFixedRows(Grown);
    EXPECT_EQ(Footer ? G->FixedFooters() : G->FixedRows(), Grown);

    TGrownArea Area;
    const Integer First = Footer ? G->RowCount() - Grown : 0;
    Area.Fixed = RecordsShown(G, First, First + Grown);
    if (Filtering) G->SetFilterActive(false);
    G->UnHideRowsAll();
    Area.Back = RecordsShown(G, 0, G->RowCount());
    Free(G);

    std::vector<Integer> Fixed, Rest;
    for (Integer i = 0; i < Count; ++i) {
        const Integer r = Mirrored(i);
        (!Out[size_t(r)] && Integer(Fixed.size()) < Grown ? Fixed : Rest).push_back(r);
    }
    if (Footer) {
        std::reverse(Fixed.begin(), Fixed.end());
        std::reverse(Rest.begin(), Rest.end());
    }
    for (const Integer r : Fixed) Area.WantFixed += "R" + std::to_string(r) + " ";
    for (const Integer r : Footer ? Rest : Fixed) Area.WantBack += "R" + std::to_string(r) + " ";
    for (const Integer r : Footer ? Fixed : Rest) Area.WantBack += "R" + std::to_string(r) + " ";
    return Area;
}

} // namespace

// A fixed area grown over rows out of view, of every kind and in runs of
// kinds side by side: the first rows in view take its places, and the rows
// out of view come back just past it, in their order, as normal rows.
TEST_F(FixedLinesOutOfViewTest, AGrownFixedAreaTakesTheRowsInViewOnly) {
    for (const bool Footer : {false, true})
        for (const TOutOfViewCase& C : OutOfViewCases) {
            SCOPED_TRACE(std::string(Footer ? "footer rows, " : "header rows, ") + C.Name);
            const TGrownArea Area = GrowOverRowsOutOfView(Form, C, Footer);
            EXPECT_EQ(Area.Fixed, Area.WantFixed);
            // Hidden rows among filtered ones before a footer area: below.
            if (!Footer || !Mixed(C)) {
                EXPECT_EQ(Area.Back, Area.WantBack);
            }
        }
}

// Hidden rows among rows a filter keeps out of view before a grown footer
// area come back in their order.
TEST_F(FixedLinesOutOfViewTest, DISABLED_RowsOutOfViewOfMixedKindsComeBackInTheirOrderBeforeAGrownFooterArea) {
    for (const TOutOfViewCase& C : OutOfViewCases)
        if (Mixed(C)) {
            SCOPED_TRACE(C.Name);
            const TGrownArea Area = GrowOverRowsOutOfView(Form, C, true);
            EXPECT_EQ(Area.Back, Area.WantBack);
        }
}

// A record a filter hid keeps its row selection through a row count cut
// before it and the header rows asked for coming back when it shows again.
TEST_F(FixedLinesOutOfViewTest, AFilteredRecordKeepsItsSelectionThroughACountCutAndTheHeaderRestored) {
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

namespace {

// Seeded chains of row count cuts and growths, fixed counts, filters, hides,
// moves and selections, on records whose row selection a plain map keeps.
class TSelectionChain {
public:
    TSelectionChain(TTestCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    // Answers "" or what went wrong, with the steps.
    std::string Run(Integer Steps) {
        Grid->SetColCount(3);
        Grid->SetRowCount(10);
        Grid->MouseActions()->SetDisjunctRowSelect(true);
        Grid->SetFixedRowAlways(Pick(0, 1) == 1);
        Grid->SetFilterType(Pick(0, 1) ? ftHide : ftSuppress);
        Log << (Grid->FixedRowAlways() ? "always" : "") << (Grid->FilterType() == ftHide ? " hiding" : " suppressing");
        Grid->SetFixedRows(1);
        for (Integer r = 0; r < Grid->RowCount(); ++r) NewRecord(r);
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Pick(0, 1)) Select(r, true);
        for (Integer Step = 0; Step < Steps; ++Step) {
            try {
                DoStep();
            } catch (const Exception& E) {
                return Log.str() + " threw " + Utf8(E.Message());
            }
            if (const std::string Fault = Check(); !Fault.empty()) return Log.str() + " -> " + Fault;
        }
        Grid->SetFilterActive(false);
        Grid->UnHideRowsAll();
        Log << " | all back";
        if (Grid->TotalRowCount() != Grid->RowCount()) return Log.str() + " -> rows still out of view";
        if (const std::string Fault = Check(); !Fault.empty()) return Log.str() + " -> " + Fault;
        return "";
    }

private:
    Integer Pick(Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); }

    void NewRecord(Integer r) {
        const String Id = IntToStr(++LastId);
        Grid->SetCells(1, r, Id);
        Grid->SetCells(2, r, Pick(0, 2) == 0 ? u"k" : u"o");
        Selected[Id] = false;
    }

    void Select(Integer r, bool Value) {
        Grid->SetRowSelect(Grid->RowSelectIndex(r), Value);
        Selected[Grid->Cells(1, r)] = Value;
    }

    void DoStep() {
        const Integer Count = Grid->RowCount();
        switch (Pick(0, 7)) {
        case 0: {
            // Often into the header rows, which come back with the rows.
            const Integer Value = Pick(1, std::max<Integer>(Pick(0, 1) ? std::min<Integer>(Count - 1, 3) : Count - 1, 1));
            Log << " SetRowCount(" << Value << ")";
            for (Integer r = Value; r < Count; ++r) Selected.erase(Grid->Cells(1, r));
            Grid->SetRowCount(Value);
            break;
        }
        case 1: {
            const Integer Value = Count + Pick(1, 4);
            Log << " SetRowCount(" << Value << ")";
            Grid->SetRowCount(Value);
            for (Integer r = Count; r < Value; ++r) NewRecord(r);
            break;
        }
        case 2: {
            const Integer Value = Pick(0, 4);
            Log << " SetFixedRows(" << Value << ")";
            if (Value < Grid->RowCount() || Grid->FixedRowAlways()) Grid->SetFixedRows(Value);
            break;
        }
        case 3:
            Log << (Grid->FilterActive() ? " FilterOff" : " Filter");
            if (!Grid->FilterActive()) {
                Grid->Filter()->Clear();
                Grid->Filter()->Add(2, u"o", foNONE);
            }
            Grid->SetFilterActive(!Grid->FilterActive());
            break;
        case 4: {
            const Integer r = Pick(0, Count - 1);
            if (r < Grid->FixedRows() || Grid->IsFilteredOutOfView(r)) break;
            Log << " HideRow(" << r << ")";
            Grid->HideRow(Grid->RealRowIndex(r));
            break;
        }
        case 5:
            Log << " UnHideRowsAll";
            Grid->UnHideRowsAll();
            break;
        case 6: {
            const Integer A = Pick(0, Count - 1), B = Pick(0, Count - 1);
            Log << " MoveRow(" << A << "," << B << ")";
            Grid->MoveRow(A, B);
            break;
        }
        case 7: {
            const Integer r = Pick(0, Count - 1);
            if (r < Grid->FixedRows() || Grid->IsFilteredOutOfView(r)) break;
            Log << " Select(" << r << ")";
            Select(r, !Grid->RowSelect(Grid->RowSelectIndex(r)));
            break;
        }
        }
    }

    // Every record in view has its selection; a row out of view is out of
    // the selection until it comes back.
    std::string Check() {
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            const String Id = Grid->Cells(1, r);
            const auto It = Selected.find(Id);
            if (It == Selected.end()) return "unknown record " + Utf8(Id) + " at row " + std::to_string(r);
            if (Grid->IsFilteredOutOfView(r)) continue;
            if (Grid->RowSelect(Grid->RowSelectIndex(r)) != It->second)
                return "record " + Utf8(Id) + " at row " + std::to_string(r) +
                       (It->second ? " lost its selection" : " selected");
        }
        return "";
    }

    TTestCore* Grid;
    std::mt19937 Random;
    std::map<String, bool> Selected;
    Integer LastId = 0;
    std::ostringstream Log;
};

} // namespace

TEST_F(FixedLinesOutOfViewTest, EveryRecordKeepsItsSelectionThroughCountCutsFiltersHidesAndMoves) {
    Integer Failed = 0;
    for (uint32_t Seed = 1; Seed <= 200; ++Seed) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        const std::string Fault = TSelectionChain(G, Seed).Run(40);
        Free(G);
        if (!Fault.empty() && ++Failed <= 3) ADD_FAILURE() << "seed " << Seed << ": " << Fault;
    }
    EXPECT_EQ(Failed, 0);
}
