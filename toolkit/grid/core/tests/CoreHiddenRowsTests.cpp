// Hidden and suppressed rows and columns, the index maps, and the structure
// edits that keep them in step.

#include "CoreTestSupport.h"
#include "FixedRowsSupport.h"
#include "grid/ColumnVisibility.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <sys/resource.h>

namespace {

// Drives the grid through hiding, showing, suppressing, inserting, removing and moving rows and
// columns, and checks that texts, records, sizes and index maps follow. Fill writes each cell's
// starting row and column into it as text, so a later read shows which line ended up where, and
// Column condenses that into one string. The short tests compare with results written out by hand;
// the long ones apply seeded random edits to the grid and to a plain vector model side by side and
// compare the two. Two index spaces run through it: real indexes count hidden lines, displayed
// indexes skip them. Because one Grid serves a whole test, loops that reuse it show the hidden
// lines again before calling Fill, or free the grid and create a new one.
class RowsTest : public CoreTest {
protected:
    // Row r holds "r<r>" in column 1 and "c<c>" markers in the others.
    void Fill(Integer Rows, Integer Cols = 5) {
        // Without fixed rows and columns, row 0 and column 0 are normal lines too, so tests can
        // hide them; fixed lines would refuse to go.
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetColCount(Cols);
        // The row count set here is that of the displayed rows. Rows still hidden from earlier
        // work would stay in the store beside the new ones, so a caller reusing the grid must show
        // them first.
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetGridCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
    }
    // Gives the starting row numbers found in one column, top to bottom in displayed order and
    // separated by commas. Rows 0, 1 and 4 shown with a blank row after them read "0,1,4,-".
    String Column(Integer ACol) {
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            const String T = Grid->GridCells(ACol, r);
            // The number lies between the leading "r" and the "c": for "r12c1" the "c" is at index
            // 3, so two characters from index 1 give "12". A blank cell, as in an inserted row,
            // becomes "-".
            S += (r ? u"," : u"") + (T.empty() ? String(u"-") : T.substr(1, T.find(u'c') - 1));
        }
        return S;
    }
};

// The record on row 6 and the height on row 7 are set before hiding and lie inside the hidden
// range, so both must travel into the hidden-row store and back out.
TEST_F(RowsTest, HiddenRowsLeaveTheGridAndComeBackWithTextsRecordsAndHeights) {
    Fill(20);
    Grid->CellProperties(2, 6)->SetBrushColor(0x0000FF);
    Grid->SetRowHeights(7, 40);
    // HideRows takes real indexes and includes both ends, so rows 5, 6 and 7 go and 17 of 20 stay
    // displayed.
    Grid->HideRows(5, 7);
    EXPECT_EQ(Grid->RowCount(), 17);
    EXPECT_EQ(Grid->NumHiddenRows(), 3);
    EXPECT_EQ(Grid->TotalRowCount(), 20);
    // Displayed rows 0 to 4 are real rows 0 to 4, then three hidden rows are skipped, so displayed
    // row 5 is real row 8.
    EXPECT_EQ(Grid->RealRowIndex(5), 8);
    EXPECT_EQ(Grid->DisplRowIndex(8), 5);
    EXPECT_EQ(Grid->DisplRowIndex(6), 5) << "a hidden row maps to where it would reappear";
    EXPECT_TRUE(Grid->IsHiddenRow(6));
    EXPECT_FALSE(Grid->IsHiddenRow(8));
    EXPECT_EQ(Grid->RealRowIndex(-1), -1);
    EXPECT_EQ(Grid->RealRowIndex(17), 20) << "the map counts on past the last row";
    EXPECT_EQ(Grid->GridCells(1, 5), u"r8c1");

    // The range reaches beyond the hidden rows on purpose: rows 8 and 9 are shown already and must
    // stay where they are.
    Grid->UnHideRows(5, 9);
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    EXPECT_EQ(Column(1), u"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19");
    ASSERT_TRUE(Grid->HasCellProperties(2, 6));
    EXPECT_EQ(Grid->CellProperties(2, 6)->BrushColor(), 0x0000FF);
    // A record knows the row it belongs to, so coming back from the store has to leave it with the
    // right row number as well as the right colour.
    EXPECT_EQ(Grid->CellProperties(2, 6)->OwnerRow(), 6);
    EXPECT_EQ(Grid->RowHeights(7), 40);
}

// Thousands of rows hidden and shown one at a time in random order, so that
// the hidden-row store grows over many chunks, splits and empties them:
// every row keeps its text and its place in both index spaces.
TEST_F(RowsTest, CellsByRealRowPastTheColumnsAreRefusedOnHiddenAndShownRowsAlike) {
    // Five columns, with row 2 hidden and row 3 shown: the loop below makes the same calls on a
    // row held in the hidden store and on one held in the grid, and expects the same refusals.
    Fill(6);
    Grid->HideRows(2, 2);
    const TGridItem* Entry = Grid->HiddenRows()->Items(0);
    // The cell count of the hidden entry before any access; an out-of-range write that stretched
    // the row would change it.
    const Integer Held = Entry->Items()->Count();
    TObject Marker;
    for (const Integer Real : {2, 3}) {
        SCOPED_TRACE(Real);
        // Reads and writes past the columns: none of them grows a row.
        for (const Integer Col : {5, 100000}) {
            EXPECT_EQ(Grid->AllCells(Col, Real), u"");
            EXPECT_EQ(Grid->GetCellsEx(Col, Real), u"");
            EXPECT_EQ(Grid->AllObjects(Col, Real), nullptr);
            EXPECT_EQ(Grid->GetRealObject(Col, Real), nullptr);
            Grid->SetAllCells(Col, Real, u"far");
            Grid->SetAllObjects(Col, Real, &Marker);
            EXPECT_EQ(Grid->AllObjects(Col, Real), nullptr);
        }
        EXPECT_EQ(Entry->Items()->Count(), Held) << "the hidden row did not grow";
        // Column 4 is the last valid one. That it still takes a text shows that the refusal starts
        // at the column count and not before it.
        Grid->SetAllCells(4, Real, u"near");
        EXPECT_EQ(Grid->AllCells(4, Real), u"near");
    }
    Grid->UnHideRowsAll();
    EXPECT_EQ(Grid->Cells(4, 2), u"near");
    EXPECT_EQ(Grid->Cells(5, 2), u"");
    // Widening the grid turns column 5 into a real column. Had one of the refused "far" texts been
    // kept quietly, it would surface here.
    Grid->SetColCount(6);
    EXPECT_EQ(Grid->Cells(5, 2), u"") << "nothing was stored past the columns";
    EXPECT_EQ(Grid->Cells(5, 3), u"");
}

// Hides and shows single rows at random and keeps a flag per real row beside the grid. The full
// comparison rebuilds both index maps from those flags, so an entry misplaced while the store
// splits or empties a chunk shows up as a wrong index or text.
TEST_F(RowsTest, ManyRowsHiddenAndShownOneAtATimeKeepTheirPlaces) {
    const Integer N = 6000;
    Fill(N, 2);
    std::vector<bool> Hidden(size_t(N), false);
    Integer NumHidden = 0;
    // The fixed seed gives the same sequence of rows on each run, so a failure can be repeated.
    std::mt19937 Random(7);
    const auto Check = [&] {
        ASSERT_EQ(Grid->NumHiddenRows(), NumHidden);
        ASSERT_EQ(Grid->RowCount(), N - NumHidden);
        // Counts the shown rows passed so far. For a shown row that is its displayed index, and
        // for a hidden row it is the place where it would reappear, so one counter serves both
        // checks.
        Integer d = 0;
        for (Integer r = 0; r < N; ++r) {
            ASSERT_EQ(Grid->IsHiddenRow(r), Hidden[size_t(r)]) << "row " << r;
            ASSERT_EQ(Grid->DisplRowIndex(r), d) << "row " << r;
            if (Hidden[size_t(r)]) continue;
            ASSERT_EQ(Grid->RealRowIndex(d), r) << "displayed row " << d;
            ASSERT_EQ(Grid->GridCells(1, d), u"r" + IntToStr(r) + u"c1") << "displayed row " << d;
            ++d;
        }
    };
    for (int Step = 0; Step < 12000; ++Step) {
        // Mostly hiding at first, mostly showing later.
        const Integer r = Integer(Random() % uint32_t(N));
        if (Hidden[size_t(r)]) {
            // In the first half a hidden row that is picked again is shown only about one time in
            // four, which lets the number of hidden rows climb.
            if (Step < 6000 && Random() % 4 != 0) continue;
            Grid->UnHideRows(r, r);
            Hidden[size_t(r)] = false;
            --NumHidden;
        } else {
            // The grid keeps one row displayed, so hiding the last one is not tried; the flags
            // would otherwise part from the grid. In the second half about three in four hides are
            // skipped, so the store drains.
            if (NumHidden == N - 1 || (Step >= 6000 && Random() % 4 != 0)) continue;
            Grid->HideRows(r, r);
            Hidden[size_t(r)] = true;
            ++NumHidden;
        }
        // A check walks 6000 rows, so it runs only on steps divisible by 1500, and not even then
        // if the step was skipped by a continue above.
        if (Step % 1500 == 0) Check();
    }
    Check();
    Grid->UnHideRowsAll();
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    for (Integer r = 0; r < N; ++r)
        ASSERT_EQ(Grid->GridCells(0, r), u"r" + IntToStr(r) + u"c0");
}

// Each case runs on a fresh ten-row fill and lists the rows that must be left on display.
TEST_F(RowsTest, HidingAndShowingRangesThatAreHiddenInPart) {
    struct Case {
        const char* Name;
        std::function<void(TTestCore*)> Steps;
        const char16_t* Shown;
    };
    // UnHideRows looks at the first row of its range: with 6 to 9 hidden, a call for 5 to 9 does
    // nothing because row 5 is shown, while 6 to 9 brings them all back. HideRows over all ten
    // rows works from the top and stops at the last one, leaving row 9.
    const Case Cases[] = {
        {"all hidden already", [](TTestCore* G) { G->HideRows(2, 3); G->HideRows(2, 3); }, u"0,1,4,5,6,7,8,9"},
        {"some hidden already",
         [](TTestCore* G) {
             // Row 3 is hidden before the range that contains it, so it must not be stored twice.
             // After 2 to 5 are hidden and 4 is shown again, 0, 1, 4 and 6 to 9 are on display.
             G->HideRow(3);
             G->HideRows(2, 5);
             G->UnHideRow(4);
         },
         u"0,1,4,6,7,8,9"},
        {"first row shown: nothing", [](TTestCore* G) { G->HideRows(6, 9); G->UnHideRows(5, 9); }, u"0,1,2,3,4,5"},
        {"from a hidden row", [](TTestCore* G) { G->HideRows(6, 9); G->UnHideRows(6, 9); }, u"0,1,2,3,4,5,6,7,8,9"},
        {"around a shown row",
         [](TTestCore* G) {
             // The range starts on a hidden row, so it is acted on, and it must step over row 6,
             // which is shown, to reach row 7.
             G->HideRow(5);
             G->HideRow(7);
             G->UnHideRows(5, 7);
         },
         u"0,1,2,3,4,5,6,7,8,9"},
        {"all rows: one stays", [](TTestCore* G) { G->HideRows(0, 9); }, u"9"},
        {"all", [](TTestCore* G) { G->HideRows(1, 2); G->HideRows(6, 8); G->UnHideRowsAll(); }, u"0,1,2,3,4,5,6,7,8,9"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Comes before Fill because Fill sets the number of displayed rows and does not touch
        // hidden ones left by the case before.
        Grid->UnHideRowsAll();
        Fill(10);
        C.Steps(Grid);
        EXPECT_EQ(Column(1), C.Shown);
    }
}

// ColCount counts displayed columns and AllColCount real ones. Widths go by displayed column,
// whereas GridCells keeps the real column number, so the two must not be mixed.
TEST_F(RowsTest, HiddenColumnsKeepTheirCellsAndWidth) {
    Fill(4, 5);
    Grid->SetColWidths(1, 33);
    Grid->HideColumn(1);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->AllColCount(), 5);
    EXPECT_EQ(Grid->RealColIndex(1), 2);
    EXPECT_EQ(Grid->DisplColIndex(2), 1);
    // Real column 1 is hidden and maps to displayed column 1, the place it would come back to,
    // which is also where real column 2 now stands.
    EXPECT_EQ(Grid->DisplColIndex(1), 1);
    EXPECT_TRUE(Grid->IsHiddenColumn(1));
    // Column 5 is past the last one. Such indexes count as not hidden, and VisibleCol likewise
    // answers true for 99.
    EXPECT_FALSE(Grid->IsHiddenColumn(5));
    EXPECT_TRUE(Grid->VisibleCol(99));
    EXPECT_EQ(Grid->GridCells(1, 2), u"r2c1") << "cells stay at their real column";
    Grid->UnHideColumn(1);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->ColWidths(1), 33);

    // Columns are hidden from the left until a single one is left, so real column 4 survives and
    // becomes displayed column 0.
    Grid->HideColumns(0, 4);
    EXPECT_EQ(Grid->ColCount(), 1) << "the last displayed column stays";
    EXPECT_EQ(Grid->RealColIndex(0), 4);
    Grid->UnHideColumnsAll();
    EXPECT_EQ(Grid->NumHiddenColumns(), 0);
}

// The column visibility record and its maps between real and displayed
// columns, kept up to date in place by single flips and edits at the end and
// built afresh after any other edit: a seeded chain of every kind of edit,
// each followed by both maps over every column (and past them, and over
// fewer columns than recorded) against a plain walk over the flags.
TEST_F(RowsTest, TheColumnMapsAgreeWithAPlainWalkThroughEveryKindOfEdit) {
    for (const unsigned Seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        // Both bounds are included and Lo must not exceed Hi, which is why the cases below guard
        // or floor a range that an empty list would turn around.
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        TColumnVisibility Visibility;
        // One flag per column, true for shown. It is edited with plain vector calls, so it depends
        // on none of the shortcuts the record under test takes to keep its maps current.
        std::vector<bool> Model;
        for (Integer Step = 0; Step < 400; ++Step) {
            const Integer N = Integer(Model.size());
            std::string What;
            switch (Pick(0, 7)) {
            case 0:
            case 1: {
                // The range includes N, one past the last column. The record must ignore that
                // index, so the model changes only when c is below N.
                const Integer c = Pick(0, N);
                // True one time in three, so hidden columns are common and the maps have something
                // to skip.
                const bool Value = Pick(0, 2) == 0;
                What = "SetShown " + std::to_string(c);
                Visibility.SetShown(c, Value);
                if (c < N) Model[size_t(c)] = Value;
                break;
            }
            case 2: {
                // One draw in four goes straight to the end, where the record can keep its maps up
                // to date in place; the others mostly land inside and make it build them afresh.
                const Integer At = Pick(0, 3) == 0 ? N : Pick(0, N), Count = Pick(0, 3);
                What = "Insert " + std::to_string(At) + "," + std::to_string(Count);
                Visibility.Insert(At, Count);
                // Columns that are put in start out shown.
                Model.insert(Model.begin() + std::min(At, N), size_t(Count), true);
                break;
            }
            case 3: {
                const Integer At = Pick(0, N), Count = Pick(0, 3);
                What = "Erase " + std::to_string(At) + "," + std::to_string(Count);
                Visibility.Erase(At, Count);
                // An erase running past the end stops there: At 4 with Count 3 on five columns
                // takes only column 4.
                Model.erase(Model.begin() + At, Model.begin() + std::min(At + Count, N));
                break;
            }
            case 4: {
                // Grows or shrinks by up to three columns and is floored at zero. Columns added by
                // growing are shown.
                const Integer Length = std::max(N + Pick(-3, 3), 0);
                What = "Resize " + std::to_string(Length);
                Visibility.Resize(Length);
                Model.resize(size_t(Length), true);
                break;
            }
            case 5: {
                if (N == 0) continue;
                const Integer From = Pick(0, N - 1), To = Pick(0, N - 1);
                What = "Move " + std::to_string(From) + "," + std::to_string(To);
                Visibility.Move(From, To);
                // The flag is taken out first and then put in at To, so To is the index it has
                // afterwards: moving 0 to 2 in a, b, c, d gives b, c, a, d.
                const bool Moving = Model[size_t(From)];
                Model.erase(Model.begin() + From);
                Model.insert(Model.begin() + To, Moving);
                break;
            }
            case 6: {
                What = "Edit";
                // The floor at zero keeps the range valid when there are no columns; the callback
                // then finds an empty list and changes nothing.
                const Integer c = Pick(0, std::max(N - 1, 0));
                Visibility.Edit([&](std::vector<bool>& Shown) {
                    if (!Shown.empty()) Shown[size_t(c)] = !Shown[size_t(c)];
                });
                if (N > 0) Model[size_t(c)] = !Model[size_t(c)];
                break;
            }
            default:
                // Asks again after no edit at all, so maps kept from the step before must still
                // answer correctly.
                What = "lookups only";
                break;
            }
            SCOPED_TRACE("step " + std::to_string(Step) + ": " + What);
            ASSERT_EQ(Visibility.Flags(), Model);
            // Three column totals are asked for: the recorded one, three more, where columns
            // without a flag count as shown, and half, where the record is longer than the
            // question. Maps kept for one total must not leak into another.
            for (const Integer All :
                 {Integer(Model.size()), Integer(Model.size()) + 3, Integer(Model.size()) / 2}) {
                std::vector<Integer> RealOf;
                // With flags shown, hidden, shown, the real columns 0, 1 and 2 have displayed
                // indexes 0, 1 and 1: the hidden column shares the index of the next shown one.
                for (Integer c = 0, Hidden = 0; c < All; ++c) {
                    const bool Shown = c >= Integer(Model.size()) || Model[size_t(c)];
                    ASSERT_EQ(Visibility.DisplayedIndex(c, All), c - Hidden) << "real " << c << " of " << All;
                    if (Shown)
                        RealOf.push_back(c);
                    else
                        ++Hidden;
                }
                // Runs from one below the first index to one past the last. A displayed index with
                // no column behind it comes back unchanged: with columns 0 and 2 shown out of
                // three, 1 gives 2, and 2 gives 2 as well.
                for (Integer d = -1; d <= All; ++d) {
                    const Integer Expected = d >= 0 && d < Integer(RealOf.size()) ? RealOf[size_t(d)] : d;
                    ASSERT_EQ(Visibility.RealIndex(d, All), Expected) << "displayed " << d << " of " << All;
                }
                // The index just past the columns maps to itself even when columns are hidden; it
                // is not reduced by their number.
                ASSERT_EQ(Visibility.DisplayedIndex(All, All), All);
            }
        }
    }
}

// A wide grid edited one column at a time: 100,000 columns added one by one
// (each given a text), then a thousand inserts, removals, moves and swaps at
// the end, and every other column hidden one by one and shown again one by
// one. Each edit costs what it changes, so the whole loads in a child whose
// processor-time limit only catches an edit that copies or rebuilds the
// per-column lists (widths, sizes, the maps between real and displayed
// columns) of every column.
TEST_F(RowsTest, AWideGridEditedOneColumnAtATimeLoads) {
    constexpr Integer Columns = 100000;
    Fill(3, 1);
    const TChildRun Run = RunInChild(
        [&] {
            // The limit is in seconds of processor time, not elapsed time, so a busy machine that
            // makes the child wait does not use it up.
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer c = 1; c < Columns; ++c) {
                Grid->AddColumn();
                Grid->SetGridCells(c, 1, IntToStr(c));
            }
            // Each return has its own number, so the exit code tells which stage went wrong; 0
            // means the whole sequence ran through.
            if (Grid->ColCount() != Columns || Grid->GridCells(Columns - 1, 1) != IntToStr(Columns - 1))
                return 1;
            for (Integer i = 0; i < 1000; ++i) {
                const Integer Last = Grid->ColCount() - 1;
                switch (i % 4) {
                case 0:
                    // The four steps work as a cycle. A blank column is put in before the last
                    // one, the next step removes it at Last - 1, then the last two columns are
                    // moved past each other and swapped back. Last is read again each time because
                    // the count changes.
                    Grid->InsertCols(Last, 1);
                    break;
                case 1:
                    Grid->RemoveCols(Last - 1, 1);
                    break;
                case 2:
                    Grid->MoveColumn(Last, Last - 1);
                    break;
                default:
                    Grid->SwapColumns(Last, Last - 1);
                    break;
                }
            }
            // Four inserts and removals cancel out; two moves and two swaps
            // of the last two columns do too.
            if (Grid->ColCount() != Columns || Grid->GridCells(Columns - 1, 1) != IntToStr(Columns - 1))
                return 2;
            // Hides by real index, so c stays right although the displayed columns shift with each
            // call. The even columns go and 50,000 stay.
            for (Integer c = 0; c < Columns; c += 2)
                Grid->HideColumn(c);
            if (Grid->NumHiddenColumns() != Columns / 2 || Grid->ColCount() != Columns / 2) return 3;
            for (Integer d = 0; d < Columns / 2; ++d) {
                // With the even columns gone, displayed column d is real column 2d + 1: displayed
                // 0 is real 1, and displayed 3 is real 7. Both maps are checked against this
                // formula.
                const Integer Real = 2 * d + 1;
                if (Grid->RealColIndex(d) != Real || Grid->DisplColIndex(Real) != d ||
                    Grid->GridCells(Grid->RealColIndex(d), 1) != (Real ? IntToStr(Real) : String()))
                    return 4;
            }
            // Columns come back in ascending order, one gap closed at a time, so a map has to
            // change on each of the 50,000 calls.
            for (Integer c = 0; c < Columns; c += 2)
                Grid->UnHideColumn(c);
            if (Grid->NumHiddenColumns() != 0 || Grid->ColCount() != Columns) return 5;
            for (Integer c = 1; c < Columns; ++c)
                if (Grid->GridCells(c, 1) != IntToStr(c)) return 6;
            return 0;
        },
        600);
    // Any of the codes 1 to 6 fails here and points to the check that returned it.
    EXPECT_EQ(Run.ExitCode, 0);
}

// Sets of columns hidden in one go (any order, duplicates, hidden ones and
// indexes past the columns among them) and ranges shown again, between width
// changes, suppressions, selections and moves of the current cell: the grid
// shows what a plain list of columns gives.
TEST_F(RowsTest, HidingSetsOfColumnsAgreesWithAPlainModel) {
    // What one real column should look like. Hidden, Suppressed and Selected are independent: a
    // column can be hidden while suppressed or selected and must come back with both states
    // intact.
    struct TModelColumn {
        String Text;
        Integer Width;
        bool Hidden = false, Suppressed = false, Selected = false;
    };
    for (const unsigned Seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); };
        const Integer All = Pick(2, 40);
        // What the seed before left behind goes first.
        Grid->UnHideColumnsAll();
        Grid->UnSuppressAllColumns();
        Grid->ClearColSelect();
        Fill(3, All);
        std::vector<TModelColumn> Model;
        for (Integer c = 0; c < All; ++c) {
            // Each column gets a width of its own, so a width that slips to a neighbour while
            // columns are hidden is noticed.
            Grid->SetColWidths(c, 10 + c);
            Model.push_back({u"r0c" + IntToStr(c), 10 + c});
        }
        // Lists the real indexes of the shown columns; the position in this list is the displayed
        // index.
        auto Displayed = [&] {
            std::vector<Integer> Shown;
            for (Integer c = 0; c < All; ++c)
                if (!Model[size_t(c)].Hidden) Shown.push_back(c);
            return Shown;
        };
        // Read from the grid instead of assumed, since the current column is whatever the previous
        // seed and the refill left.
        Integer Current = Grid->Col();
        for (Integer Step = 0; Step < 60; ++Step) {
            const std::vector<Integer> Shown = Displayed();
            const Integer N = Integer(Shown.size());
            std::string What;
            switch (Pick(0, 6)) {
            case 0:
            case 1: { // hide a set
                std::vector<Integer> Set;
                // Draws from -2 to All + 2 with repeats, so the set holds indexes before the first
                // column, past the last one, and duplicates.
                for (Integer k = Pick(0, All); k > 0; --k) Set.push_back(Pick(-2, All + 2));
                What = "hide " + std::to_string(Set.size());
                Grid->HideColumnSet(Set);
                // The grid was given the unsorted set. The model sorts its own copy so that
                // duplicates are neighbours and columns go from left to right, which decides which
                // one survives when the whole grid is named.
                std::sort(Set.begin(), Set.end());
                Integer Left = N;
                for (size_t k = 0; k < Set.size(); ++k) {
                    const Integer c = Set[k];
                    // Skips what the grid must skip: indexes out of range, repeats, columns hidden
                    // already, and anything more once a single column is left.
                    if (c < 0 || c >= All || (k > 0 && Set[k - 1] == c) || Model[size_t(c)].Hidden || Left < 2)
                        continue;
                    // The current cell keeps its displayed index unless it stood on the last
                    // displayed column, which no longer exists after a hide. With four shown and
                    // the current one at 3, hiding any of them moves it to 2.
                    if (Current == Left - 1 && Current >= 1) --Current;
                    // A hidden column keeps its selection, out of view.
                    Model[size_t(c)].Hidden = true;
                    --Left;
                }
                break;
            }
            case 2: { // show a range
                const Integer A = Pick(-1, All), B = Pick(A, All + 1);
                What = "show " + std::to_string(A) + ".." + std::to_string(B);
                Grid->UnHideColumns(A, B);
                // A range of columns is shown whether or not its first column was hidden, unlike a
                // range of rows. Ends outside the columns are cut off.
                for (Integer c = std::max(A, 0); c <= B && c < All; ++c) Model[size_t(c)].Hidden = false;
                break;
            }
            case 3: { // a new width
                const Integer D = Pick(0, N - 1), W = Pick(1, 90);
                // A suppressed column is displayed at width 0 while its own width is remembered,
                // so setting a width in that state is left out of this model.
                if (Model[size_t(Shown[size_t(D)])].Suppressed) continue;
                What = "width " + std::to_string(D);
                Grid->SetColWidths(D, W);
                Model[size_t(Shown[size_t(D)])].Width = W;
                break;
            }
            case 4: { // suppress, or bring every suppressed column back
                // One time in three the suppressed columns come back, hidden ones included;
                // otherwise one displayed column is suppressed, possibly one that already is.
                if (Pick(0, 2) == 0) {
                    What = "unsuppress all";
                    Grid->UnSuppressAllColumns();
                    for (auto& C : Model) C.Suppressed = false;
                } else {
                    const Integer D = Pick(0, N - 1);
                    What = "suppress " + std::to_string(D);
                    Grid->SuppressColumn(D);
                    Model[size_t(Shown[size_t(D)])].Suppressed = true;
                }
                break;
            }
            case 5: { // select a column
                const Integer D = Pick(0, N - 1);
                What = "select " + std::to_string(D);
                Grid->SetColSelect(D, true);
                Model[size_t(Shown[size_t(D)])].Selected = true;
                break;
            }
            case 6: { // the current cell
                // SetCol takes a displayed index, so the pick stays below the number of shown
                // columns.
                Current = Pick(0, N - 1);
                What = "col " + std::to_string(Current);
                Grid->SetCol(Current);
                break;
            }
            }
            SCOPED_TRACE("step " + std::to_string(Step) + ": " + What);
            const std::vector<Integer> Now = Displayed();
            ASSERT_EQ(Grid->ColCount(), Integer(Now.size()));
            ASSERT_EQ(Grid->NumHiddenColumns(), All - Integer(Now.size()));
            ASSERT_EQ(Grid->Col(), Current);
            // Asked by real index for hidden and shown columns alike; the loop after it goes by
            // displayed index and looks at widths and selection.
            for (Integer c = 0; c < All; ++c) ASSERT_EQ(Grid->IsHiddenColumn(c), Model[size_t(c)].Hidden) << c;
            for (Integer d = 0; d < Integer(Now.size()); ++d) {
                const TModelColumn& C = Model[size_t(Now[size_t(d)])];
                ASSERT_EQ(Grid->RealColIndex(d), Now[size_t(d)]) << d;
                ASSERT_EQ(Grid->GridCells(Now[size_t(d)], 0), C.Text) << d;
                // Suppression shows as width 0, yet the model keeps the real width, so the first
                // check after a release proves that the grid remembered it.
                ASSERT_EQ(Grid->ColWidths(d), C.Suppressed ? 0 : C.Width) << d;
                ASSERT_EQ(Grid->ColSelect(d), C.Selected) << d;
            }
        }
    }
}

// Only normal lines hide, rows and columns alike: a fixed row or column
// named alone stays, and of a range or set reaching the fixed lines only the
// normal ones go (a hidden line next to the fixed ones is a normal one). The
// fixed counts stay, every data line stays a normal one (searched, never
// shown in the fixed area), and all comes back as it was.
TEST_F(RowsTest, OnlyNormalRowsAndColumnsHide) {
    // Each case starts from a framed grid of six rows and five columns with one fixed line on each
    // side. The expected strings hold one digit per displayed line, which works because the
    // indexes stay below ten.
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Hide;
        const char* Rows;    // the real rows displayed after it
        const char* Columns; // the real columns displayed after it
    } Cases[] = {
        {"fixed column", [](TTestCore* G) { G->HideColumn(0); }, "012345", "01234"},
        {"fixed right column", [](TTestCore* G) { G->HideColumn(4); }, "012345", "01234"},
        {"columns 0 to 1", [](TTestCore* G) { G->HideColumns(0, 1); }, "012345", "0234"},
        {"columns 3 to 4", [](TTestCore* G) { G->HideColumns(3, 4); }, "012345", "0124"},
        {"column set 0, 2, 4", [](TTestCore* G) { G->HideColumnSet({0, 2, 4}); }, "012345", "0134"},
        {"columns 0 to 2 past hidden column 1",
         [](TTestCore* G) {
             // Once column 1 is gone, column 2 stands next to the fixed column 0. It is still a
             // normal column, so the second call takes it and leaves 0, 3 and 4.
             G->HideColumn(1);
             G->HideColumns(0, 2);
         },
         "012345", "034"},
        {"header row", [](TTestCore* G) { G->HideRow(0); }, "012345", "01234"},
        {"footer row", [](TTestCore* G) { G->HideRow(5); }, "012345", "01234"},
        {"rows 0 to 1", [](TTestCore* G) { G->HideRows(0, 1); }, "02345", "01234"},
        {"rows 4 to 5", [](TTestCore* G) { G->HideRows(4, 5); }, "01235", "01234"},
        {"rows 0 to 2 past hidden row 1",
         [](TTestCore* G) {
             // The same for rows: row 2 directly below the header is still a data row and hides,
             // while row 0 stays.
             G->HideRow(1);
             G->HideRows(0, 2);
         },
         "0345", "01234"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new grid for each case, so fixed counts and hidden lines of one case cannot reach the
        // next.
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        FrameGrid(G);
        Case.Hide(G);
        std::string Rows, Columns;
        for (Integer r = 0; r < G->RowCount(); ++r) Rows += std::to_string(G->RealRowIndex(r));
        for (Integer c = 0; c < G->ColCount(); ++c) Columns += std::to_string(G->RealColIndex(c));
        EXPECT_EQ(Rows, Case.Rows);
        EXPECT_EQ(Columns, Case.Columns);
        EXPECT_EQ(G->FixedRows(), 1);
        EXPECT_EQ(G->FixedFooters(), 1);
        EXPECT_EQ(G->FixedCols(), 1);
        EXPECT_EQ(G->FixedRightCols(), 1);
        Integer Found = 0;
        G->FindAll(u"x", TFindParams{}, Found);
        // One fixed line on each side is not searched, which takes two off both counts. With
        // columns 0, 2, 3, 4 and six rows shown that is 2 times 4, or 8 cells; a data line
        // mistaken for a fixed one would lower the number.
        EXPECT_EQ(Found, (G->ColCount() - 2) * (G->RowCount() - 2));
        // The current cell sent past either corner stops on the first and the
        // last data cell.
        const auto RealAt = [](const char* Lines, size_t i) { return Integer(Lines[i] - '0'); };
        G->MoveCurrentCellInPlace(0, 0);
        EXPECT_EQ(G->RealColIndex(G->Col()), RealAt(Case.Columns, 1));
        EXPECT_EQ(G->RealRowIndex(G->Row()), RealAt(Case.Rows, 1));
        G->MoveCurrentCellInPlace(G->ColCount() - 1, G->RowCount() - 1);
        // The last character is the fixed line, so the one before it, at length minus 2, is the
        // last data line.
        EXPECT_EQ(G->RealColIndex(G->Col()), RealAt(Case.Columns, strlen(Case.Columns) - 2));
        EXPECT_EQ(G->RealRowIndex(G->Row()), RealAt(Case.Rows, strlen(Case.Rows) - 2));
        G->UnHideColumnsAll();
        G->UnHideRowsAll();
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 5; ++c)
                EXPECT_EQ(Utf8(G->Cells(c, r)), "x" + std::to_string(c) + "_" + std::to_string(r));
        Free(G);
    }
}

// Covers both ways a row list can take rows out of view: by removing them from the displayed rows,
// and, under ftSuppress, by giving them height 0 while they stay counted.
TEST_F(RowsTest, RowListLevelsAndSuppression) {
    Fill(6);
    TIntList All(0, 0);
    for (Integer r = 0; r < 6; ++r) All.Add(r);
    // When a list names each displayed row, the first one stays. HideRows differs here, as it
    // leaves the last.
    Grid->HideRowList(&All);
    EXPECT_EQ(Column(1), u"0") << "the first listed row stays shown";
    EXPECT_EQ(Grid->FilterLevel(), 1);
    Grid->UnHideRowList();
    // The level is set back by hand so that the next list starts again from level 0.
    Grid->SetFilterLevel(0);
    EXPECT_EQ(Column(1), u"0,1,2,3,4,5");

    // From here HideRowList suppresses: the row count stays 6 and the listed rows have height 0.
    // The height of 30 given to row 2 before that must return when it is released.
    Grid->SetFilterType(ftSuppress);
    TIntList Some(0, 0);
    Some.Add(2);
    Some.Add(4);
    Grid->SetRowHeights(2, 30);
    Grid->HideRowList(&Some);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->NumSuppressedRows(), 2);
    EXPECT_TRUE(Grid->IsSuppressedRow(2));
    Grid->UnSuppressRow(2);
    EXPECT_EQ(Grid->RowHeights(2), 30);
    Grid->SetRowCount(12); // row 11 is new to the remembered list
    Grid->SetRowHeights(11, 50);
    Grid->UnSuppressRow(11);
    EXPECT_EQ(Grid->RowHeights(11), 22) << "a row never suppressed takes its height when it was added";
    Grid->SuppressColumn(3);
    EXPECT_TRUE(Grid->IsSuppressedColumn(3));
    Grid->UnSuppressAllColumns();
    EXPECT_FALSE(Grid->IsSuppressedColumn(3));
}

// Rows hidden by HideRows stay hidden when a row-list level goes, and keep
// their own texts and records.
TEST_F(RowsTest, RemovingAFilterLevelKeepsRowsHiddenBefore) {
    Fill(10);
    Grid->CellProperties(3, 2)->SetFontColor(0x123456);
    // Hides real rows 2 and 3, so displayed and real indexes differ when the list below is
    // applied. A row list holds displayed indexes.
    Grid->HideRows(2, 3);
    TIntList Level(0, 0);
    Level.Add(1);
    // Displayed rows are now 0, 1, 4, 5, 6 and on, so entry 1 is real row 1 and entry 4 is real
    // row 6. These two are what the level hides and later gives back.
    Level.Add(4);
    Grid->HideRowList(&Level);
    EXPECT_EQ(Column(1), u"0,4,5,7,8,9");
    // Ends the level: rows 1 and 6 return, whereas 2 and 3 were hidden by another call and must
    // stay away until UnHideRowsAll.
    Grid->UnHideRowList();
    Grid->SetFilterLevel(0);
    EXPECT_EQ(Column(1), u"0,1,4,5,6,7,8,9");
    EXPECT_TRUE(Grid->IsHiddenRow(2));
    EXPECT_TRUE(Grid->IsHiddenRow(3));
    Grid->UnHideRowsAll();
    EXPECT_EQ(Column(1), u"0,1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(Grid->CellProperties(3, 2)->FontColor(), 0x123456);
    // A grid freed with hidden rows that hold records frees them (LSan).
    Grid->CellProperties(0, 5)->SetBrushColor(0xFF);
    // The test ends with these rows still hidden, so the record on row 5 is in the hidden store
    // when the fixture destroys the grid.
    Grid->HideRows(4, 6);
    Grid->HideColumn(0);
}

// Rows that store fewer cells than the grid has columns, or none, leave
// whole and are seen as every column while hidden.
TEST_F(RowsTest, ShortAndBlankRowsOfARowListKeepEveryColumn) {
    Fill(5, 4);
    Grid->SetRowCount(7); // row 5 never written, row 6 only in its first column
    Grid->SetGridCells(0, 6, u"short");
    TIntList Level(0, 0);
    // Displayed rows 5 and 6, which equal the real ones because nothing is hidden yet.
    Level.Add(5);
    Level.Add(6);
    Grid->HideRowList(&Level);
    // Both entries must answer with the full four columns below, although one row was never
    // written and the other has a text only in its first cell.
    ASSERT_EQ(Grid->NumHiddenRows(), 2);
    for (Integer i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<TGridItem*>(Grid->HiddenRows()->Items(i))->Items()->Count(), 4);
    EXPECT_EQ(Grid->AllGridCells(0, 6), u"short");
    EXPECT_EQ(Grid->AllGridCells(3, 5), u"");
    // Writes by real row into cells the hidden rows did not store. The texts have to be kept there
    // and appear in the right columns after the rows return.
    Grid->SetAllGridCells(3, 5, u"late");
    Grid->SetAllGridCells(2, 6, u"tail");
    Grid->UnHideRowList();
    // The last two rows show "-" because their column 1 is blank; the texts they hold are in
    // columns 0, 2 and 3.
    EXPECT_EQ(Column(1), u"0,1,2,3,4,-,-");
    EXPECT_EQ(Grid->GridCells(3, 5), u"late");
    EXPECT_EQ(Grid->GridCells(0, 6), u"short");
    EXPECT_EQ(Grid->GridCells(2, 6), u"tail");
}

TEST_F(RowsTest, InsertingAndRemovingRenumberTheHiddenRows) {
    Fill(10);
    Grid->HideRows(6, 7);
    // Three rows put in at row 2 push the hidden rows 6 and 7 to 9 and 10. The store holds real
    // row numbers, so each insert or removal above an entry must renumber it.
    Grid->InsertRows(2, 3);
    EXPECT_TRUE(Grid->IsHiddenRow(9));
    EXPECT_TRUE(Grid->IsHiddenRow(10));
    EXPECT_EQ(Column(1), u"0,1,-,-,-,2,3,4,5,8,9");
    Grid->RemoveRows(2, 3);
    EXPECT_TRUE(Grid->IsHiddenRow(6));
    Grid->UnHideRowsAll();
    EXPECT_EQ(Column(1), u"0,1,2,3,4,5,6,7,8,9");

    // Removing displayed rows around hidden ones removes only the displayed
    // ones; RowIndex past the grid does nothing.
    Grid->HideRow(4);
    // With row 4 hidden, displayed rows 3 and 4 are real rows 3 and 5. Those two go, and row 4,
    // hidden between them, stays in the store.
    Grid->RemoveRows(3, 2);
    EXPECT_EQ(Column(1), u"0,1,2,6,7,8,9");
    // Seven rows are left, numbered 0 to 6, so index 7 is just past the end and nothing may be
    // removed.
    Grid->RemoveRows(7, 1);
    EXPECT_EQ(Grid->RowCount(), 7);
    Grid->UnHideRowsAll();
    // The hidden row returns between 2 and 6, where its removed neighbours used to be.
    EXPECT_EQ(Column(1), u"0,1,2,4,6,7,8,9");
}

// A refusal must come before anything has changed: no row gone, no row hidden, and no notification
// sent out for a change that did not happen.
TEST_F(RowsTest, AVetoedRemovalRemovesNothingAndReportsNothing) {
    Fill(10);
    struct Notifier : TGridChangeNotifier {
        using TGridChangeNotifier::TGridChangeNotifier;
        // Counts the notifications, so the test can tell none from exactly one.
        void CellsChanged(TRect) override { ++Changes; }
        Integer Changes = 0;
    };
    // Created without an owner, so the test frees it itself at the end.
    auto* N = Create<Notifier>(nullptr);
    Grid->RegisterNotifier(N);
    // Puts the current cell into the range about to go, so that removing or hiding it must first
    // ask to change the row. This comes before the handler is set, which would refuse this move
    // too.
    Grid->SetRow(9);
    Grid->OnRowChanging = [](TObject*, Integer, Integer, bool& Allow) { Allow = false; };
    EXPECT_FALSE(Grid->RemoveRowsCore(8, 2, true));
    Grid->RemoveRows(8, 2);
    Grid->HideRows(8, 9);
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    EXPECT_EQ(N->Changes, 0);
    // With the veto lifted the same range goes through. Two rows deleted in one call give one
    // notification, not two.
    Grid->OnRowChanging = nullptr;
    Grid->DeleteRows(8, 2);
    EXPECT_EQ(Grid->RowCount(), 8);
    EXPECT_EQ(N->Changes, 1);
    Free(N);
}

// A handler that raises while rows are hidden, shown, inserted or removed
// leaves every row as it was: its text, its record, shown or hidden, and the
// hidden rows' places.
// Once most hidden rows are shown again, the few still hidden do not keep
// the memory of all those that were: shown as a block, one at a time or by
// the filter they left.
TEST_F(RowsTest, ShowingMostHiddenRowsGivesTheirMemoryBack) {
    // Three ways to show most hidden rows again. Each must leave exactly row 15500 hidden, which
    // was hidden apart from the others.
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Routes = {
        {"UnHideRows", [](TTestCore* G) { G->UnHideRows(1, 15000); }},
        {"one at a time",
         [](TTestCore* G) {
             // Goes downwards, so the store shrinks from its later entries towards the front, one
             // entry per call.
             for (Integer r = 15000; r >= 1; --r)
                 G->UnHideRows(r, r);
         }},
        {"filter", [](TTestCore* G) { G->SetFilterActive(false); }},
    };
    for (const auto& [Name, Show] : Routes) {
        SCOPED_TRACE(Name);
        // Clears what the route before left: the filter is switched off and emptied before the
        // remaining rows are shown, so that Fill starts with nothing hidden.
        Grid->SetFilterActive(false);
        Grid->Filter()->Clear();
        Grid->UnHideRowsAll();
        Fill(16000, 2);
        Grid->HideRows(15500, 15500);
        if (std::string(Name) == "filter") {
            // Keeps rows whose text begins with "r1": 1 + 10 + 100 + 1000 + 6000 = 7111 of the
            // 16,000. The other 8889 are hidden, well over the 5000 asserted below.
            Grid->Filter()->Add(1, u"r1*", foNONE);
            Grid->SetFilterActive(true);
        } else {
            Grid->HideRows(1, 15000);
        }
        ASSERT_GT(Grid->NumHiddenRows(), 5000);
        // Taken while thousands of rows are hidden, as the measure for what must be released
        // afterwards.
        const size_t Peak = Grid->HiddenRows()->Capacity();
        Show(Grid);
        EXPECT_EQ(Grid->NumHiddenRows(), 1);
        // The count alone would not show memory that is still held, so the capacity is compared:
        // with one entry left it must be under an eighth of the peak.
        EXPECT_LT(Grid->HiddenRows()->Capacity(), Peak / 8);
        EXPECT_EQ(Grid->AllCells(1, 15500), u"r15500c1");
        Grid->UnHideRowsAll();
        for (Integer r = 0; r < 16000; r += 499)
            ASSERT_EQ(Grid->GridCells(1, r), u"r" + IntToStr(r) + u"c1");
    }
}

// A row hidden in a grid of 2,000 columns keeps only the cells it stores,
// hidden and shown again by every route: a cell written, or a column put in
// or taken out, while it is hidden changes those cells, not the whole width.
TEST_F(RowsTest, AHiddenRowKeepsOnlyTheCellsItStores) {
    // A way to hide row 3 together with the call that brings it back. Each route is combined with
    // each edit below.
    struct TRoute {
        const char* Name;
        void (*Hide)(TTestCore*);
        void (*Show)(TTestCore*);
    };
    const TRoute Routes[] = {
        {"HideRows", [](TTestCore* G) { G->HideRow(3); }, [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"UnHideRow", [](TTestCore* G) { G->HideRows(3, 4); }, [](TTestCore* G) { G->UnHideRow(3); }},
        {"HideRowsEx", [](TTestCore* G) { G->HideRowsEx(3, 3); }, [](TTestCore* G) { G->UnHideRows(3, 3); }},
        {"HideRowList",
         [](TTestCore* G) {
             TIntList Rows(0, 0);
             Rows.Add(3);
             G->HideRowList(&Rows);
         },
         [](TTestCore* G) { G->UnHideRowList(); }},
        {"filter",
         [](TTestCore* G) {
             // Column 1 holds "b" in row 3 and "a" in the other data rows, so this filter hides
             // row 3 alone.
             G->Filter()->Add(1, u"a", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"node", [](TTestCore* G) { G->ContractNode(2); }, [](TTestCore* G) { G->ExpandNode(2); }},
    };
    // An edit made while row 3 is hidden, with what it must do to the number of stored cells and
    // to the column of the row's text.
    struct TEdit {
        const char* Name;
        void (*Edit)(TTestCore*);
        Integer (*StoredAfter)(Integer Stored); // the cells the row then stores
        Integer TextCol;                        // where its text then is
    };
    // A text written in column 12 makes the row store columns 0 to 12, thus 13 cells. A column put
    // in or taken out at 0 changes the stored cells by one and moves the text from column 1 to 2
    // or to 0.
    const TEdit Edits[] = {
        {"nothing else", [](TTestCore*) {}, [](Integer Stored) { return Stored; }, 1},
        {"a cell written", [](TTestCore* G) { G->SetAllCells(12, 3, u"c"); },
         [](Integer) { return Integer(13); }, 1},
        {"InsertCols", [](TTestCore* G) { G->InsertCols(0, 1); }, [](Integer Stored) { return Stored + 1; },
         2},
        {"RemoveCols", [](TTestCore* G) { G->RemoveCols(0, 1); }, [](Integer Stored) { return Stored - 1; },
         0},
    };
    constexpr Integer Cols = 2000;
    for (const TRoute& Route : Routes)
        for (const TEdit& Edit : Edits) {
            SCOPED_TRACE(std::string(Route.Name) + ", " + Edit.Name + " while hidden");
            // Replaces the fixture's grid, so nodes, filters and the column count of the previous
            // combination are gone.
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Grid->SetFixedRows(1);
            Grid->SetColCount(Cols);
            Grid->SetRowCount(7);
            for (Integer r = 1; r < 7; ++r)
                Grid->SetGridCells(1, r, r == 3 ? u"b" : u"a");
            // The node on row 2 spans two rows, so row 3 is its child. The node is there for all
            // routes, but only the last one contracts it.
            Grid->AddNode(2, 2);
            const Integer Stored = Grid->StoredColCount(3);
            // Guards the test itself: if a fresh row already stored most of the 2000 columns, the
            // comparisons below would prove nothing.
            ASSERT_LT(Stored, 10);
            Route.Hide(Grid);
            ASSERT_TRUE(Grid->IsHiddenRow(3));
            // Looks the entry up by real row, since some routes hide more than row 3 and a fixed
            // position would depend on the route.
            const TGridItem* Entry = Grid->HiddenRows()->Items(Grid->HiddenRows()->LowerBound(3));
            // The entry may hold no stored row at all, which counts as 0 cells.
            EXPECT_LE(Entry->Items()->Row() ? Integer(Entry->Items()->Row()->size()) : 0, Stored);
            // The entry still answers for 2000 columns. The reported width and the stored cells
            // are separate, and only the second is meant to be small.
            EXPECT_EQ(Entry->Items()->Count(), Cols);
            Edit.Edit(Grid);
            Route.Show(Grid);
            ASSERT_FALSE(Grid->IsHiddenRow(3));
            // Stored cells and texts of shown rows go by displayed row, so the real row is
            // converted after the route has run.
            const Integer D = Grid->DisplRowIndex(3);
            EXPECT_EQ(Grid->StoredColCount(D), Edit.StoredAfter(Stored));
            EXPECT_EQ(Grid->GridCells(Edit.TextCol, D), u"b");
        }
}

// Column swaps and moves among the columns a hidden row does not store
// leave it as it is: shown again, it stores only its own cells.
TEST_F(RowsTest, ColumnSwapsAndMovesPastAHiddenRowsCellsLeaveItsStoreAsItIs) {
    constexpr Integer Cols = 2000;
    // The edits touch columns 5 and 1990, while the row's text is in column 1. Swapping or moving
    // cells that are blank on both sides must not make the hidden row store blanks up to column
    // 1990.
    const struct {
        const char* Name;
        void (*Edit)(TTestCore*);
    } Edits[] = {
        {"a swap", [](TTestCore* G) { G->SwapColumns(5, Cols - 10); }},
        {"a move", [](TTestCore* G) { G->MoveColumn(Cols - 10, 5); }},
        {"a move back", [](TTestCore* G) { G->MoveColumn(5, Cols - 10); }},
    };
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        Grid->UnHideRowsAll();
        Grid->SetFixedRows(1);
        Grid->SetColCount(Cols);
        // Cutting down to the header row before growing to seven drops the data rows of the
        // previous pass, so each pass starts with newly added ones.
        Grid->SetRowCount(1);
        Grid->SetRowCount(7);
        for (Integer r = 1; r < 7; ++r)
            Grid->SetGridCells(1, r, r == 3 ? u"b" : u"a");
        const Integer Stored = Grid->StoredColCount(3);
        ASSERT_LT(Stored, 10);
        Grid->HideRow(3);
        Edit.Edit(Grid);
        Grid->UnHideRowsAll();
        // An unchanged text is not enough: a row that had been filled up with blanks would read
        // the same, so the stored cell count is compared too.
        EXPECT_EQ(Grid->StoredColCount(3), Stored);
        EXPECT_EQ(Grid->GridCells(1, 3), u"b");
    }
}

// Takes a snapshot of the rows by real index, lets a handler throw in the middle of a change, and
// requires the same snapshot afterwards. Each route runs once with OnRowCountChange throwing and
// once with OnRowChanging.
TEST_F(RowsTest, AnEventThatRaisesDuringARowChangeLeavesEveryRowAsItWas) {
    struct TRoute {
        const char* Name;
        // Prepare sets up what the route needs, such as a filter or a node, before the snapshot
        // and before a handler is attached; it is empty for most routes. Act is the change that
        // gets interrupted.
        std::function<void(TTestCore*)> Prepare, Act;
    };
    const std::vector<TRoute> Routes = {
        {"HideRows", nullptr, [](TTestCore* G) { G->HideRows(3, 5); }},
        {"HideRowsEx", nullptr, [](TTestCore* G) { G->HideRowsEx(3, 5); }},
        {"filter", [](TTestCore* G) { G->Filter()->Add(1, u"r1c1", foNONE); },
         [](TTestCore* G) { G->SetFilterActive(true); }},
        {"ContractNode", [](TTestCore* G) { G->AddNode(3, 4); }, [](TTestCore* G) { G->ContractNode(3); }},
        {"UnHideRows", nullptr, [](TTestCore* G) { G->UnHideRows(8, 9); }},
        {"RemoveRows", nullptr, [](TTestCore* G) { G->RemoveRows(2, 3); }},
        {"RemoveRowList", nullptr,
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{1, 4, 6});
         }},
        {"InsertRows", nullptr, [](TTestCore* G) { G->InsertRows(2, 2); }},
        {"AddRow", nullptr, [](TTestCore* G) { G->AddRow(); }},
        {"RowCount", nullptr, [](TTestCore* G) { G->SetRowCount(5); }},
    };
    struct TRow {
        String Text;
        bool Hidden;
        TColor Color;
        // The default comparison looks at text, hidden flag and colour together, so one vector
        // comparison covers all the rows.
        bool operator==(const TRow&) const = default;
    };
    // Walks the real rows. The colour is -1 for a hidden row, whose record is not looked up here,
    // and 0 for a shown row without a record, so a lost record differs from the colours set below,
    // which start at 0x100.
    const auto Rows = [](TTestCore* G) {
        std::vector<TRow> All;
        for (Integer r = 0; r < G->TotalRowCount(); ++r) {
            const bool Hidden = G->IsHiddenRow(r);
            const Integer D = G->DisplRowIndex(r);
            All.push_back({G->AllCells(1, r), Hidden,
                           Hidden                       ? TColor(-1)
                           : G->HasCellProperties(2, D) ? G->CellProperties(2, D)->BrushColor()
                                                        : 0});
        }
        return All;
    };
    for (const bool Changing : {false, true})
        for (const TRoute& Route : Routes) {
            SCOPED_TRACE(std::string(Route.Name) + (Changing ? " OnRowChanging" : " OnRowCountChange"));
            // The handlers go first; one left from the previous pass would throw while the grid is
            // being reset.
            Grid->OnRowCountChange = nullptr;
            Grid->OnRowChanging = nullptr;
            Grid->SetFilterActive(false);
            Grid->Filter()->Clear();
            Grid->UnHideRowsAll();
            // Nodes are opened before they are removed, so the rows under them are on display
            // again when Fill sets the row count.
            Grid->ExpandAll();
            Grid->RemoveAllNodes();
            Fill(12);
            // A colour per row, so a record that ends up on another row is noticed even if the
            // number of records is right.
            for (Integer r = 0; r < 12; ++r)
                Grid->CellProperties(2, r)->SetBrushColor(TColor(0x100 + r));
            // Gives the UnHideRows route something to show, and makes the other routes work around
            // entries that are already hidden.
            Grid->HideRows(8, 9);
            if (Route.Prepare) Route.Prepare(Grid);
            // On the last displayed row the current cell loses its place whenever the grid gets
            // shorter, which is what brings OnRowChanging into play.
            Grid->SetRow(Grid->RowCount() - 1);
            const std::vector<TRow> Before = Rows(Grid);
            const Integer Shown = Grid->RowCount();
            bool Raised = false;
            if (Changing)
                Grid->OnRowChanging = [&](TObject*, Integer, Integer, bool&) {
                    // Set before the throw, so the test knows the event was reached even if the
                    // exception is caught on the way.
                    Raised = true;
                    throw Exception(u"refused");
                };
            else
                Grid->OnRowCountChange = [&](TObject*, Integer, Integer) {
                    Raised = true;
                    throw Exception(u"refused");
                };
            try {
                Route.Act(Grid);
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), u"refused");
            }
            // Not each route raises both events. Where none came the change went through, and
            // there is nothing to compare.
            if (!Raised) continue;
            EXPECT_EQ(Grid->RowCount(), Shown);
            EXPECT_TRUE(Rows(Grid) == Before);
            // And the grid goes on: every hidden row comes back in its place.
            Grid->OnRowCountChange = nullptr;
            Grid->OnRowChanging = nullptr;
            // Undoes whatever may still hide rows, the filter, the node and the direct hides,
            // before the rows are read in their real order.
            Grid->SetFilterActive(false);
            Grid->ExpandAll();
            Grid->UnHideRowsAll();
            // By now the rows hidden before are on display too, so their records, left out of the
            // snapshot, are checked here against the colours 0x100 to 0x10B.
            for (Integer r = 0; r < 12; ++r) {
                EXPECT_EQ(Grid->Cells(1, r), u"r" + IntToStr(r) + u"c1");
                EXPECT_EQ(Grid->HasCellProperties(2, r) ? Grid->CellProperties(2, r)->BrushColor()
                                                        : TColor(-1),
                          TColor(0x100 + r));
            }
        }
}

// Suppressing sets a row's height to 0 and remembers the old one, and hiding takes the row into
// the store. When both apply to one row, the remembered height must find it whichever of the two
// ends first.
TEST_F(RowsTest, RowsHiddenWhileSuppressedComeBackAtTheirOwnHeights) {
    // Row 4 is suppressed by a filter or under a contracted node, then
    // hidden; the suppression ends before or after it is shown again.
    struct TCase {
        const char* Name;
        bool ByNode;
        std::function<void(TTestCore*)> Then;
    };
    const TCase Cases[] = {
        {"filter off, then shown", false,
         [](TTestCore* G) {
             G->SetFilterActive(false);
             G->UnHideRows(4, 4);
         }},
        {"shown, then filter off", false,
         [](TTestCore* G) {
             G->UnHideRows(4, 4);
             G->SetFilterActive(false);
         }},
        {"rows inserted above, filter off, all shown", false,
         [](TTestCore* G) {
             // Two rows put in above move row 4 to real row 6 while it is hidden, so the
             // remembered height must be renumbered along with it.
             G->InsertRows(1, 2);
             G->SetFilterActive(false);
             G->UnHideRowsAll();
         }},
        {"filters removed, all shown", false,
         [](TTestCore* G) {
             G->RemoveAllFilters();
             G->UnHideRowsAll();
         }},
        {"node opened, then shown", true,
         [](TTestCore* G) {
             G->ExpandNode(3);
             G->UnHideRows(4, 4);
         }},
        {"shown, then node opened", true,
         [](TTestCore* G) {
             G->UnHideRows(4, 4);
             G->ExpandNode(3);
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetColCount(3);
        Grid->SetRowCount(8);
        Grid->SetFilterType(ftSuppress);
        // Row r has height 20 + r and an id text, so its right height can be worked out later from
        // the id wherever the row has moved.
        for (Integer r = 1; r < 8; ++r) {
            Grid->SetCells(1, r, r == 4 ? u"x" : u"o");
            Grid->SetCells(2, r, u"id" + IntToStr(r));
            Grid->SetRowHeights(r, 20 + r);
        }
        if (Case.ByNode) {
            // The node on row 3 spans rows 3 to 5, so contracting it suppresses row 4, and row 5
            // with it.
            Grid->AddNode(3, 3);
            Grid->ContractNode(3);
        } else {
            Grid->Filter()->Add(1, u"o", foNONE);
            Grid->SetFilterActive(true);
        }
        // Makes sure row 4 really is suppressed before it is hidden; otherwise the case would test
        // plain hiding.
        ASSERT_EQ(Grid->RowHeights(4), 0);
        Grid->HideRows(4, 4);
        Case.Then(Grid);
        ASSERT_EQ(Grid->NumHiddenRows(), 0);
        for (Integer r = 1; r < Grid->RowCount(); ++r) {
            // Rows are recognised by their id and not by position. Inserted rows have none and are
            // passed over; "id4" must have height 24 wherever it is.
            const String Id = Grid->Cells(2, r);
            if (!Id.empty()) {
                EXPECT_EQ(Grid->RowHeights(r), 20 + StrToInt(Id.substr(2))) << Utf8(Id);
            }
        }
    }
    // Shown while still suppressed, it stays suppressed until the filter goes.
    Grid->SetFilterActive(false);
    Grid->Filter()->Clear();
    Grid->Filter()->Add(1, u"o", foNONE);
    Grid->SetFilterActive(true);
    const Integer r = 4;
    ASSERT_EQ(Grid->Cells(2, r), u"id4");
    // Hiding and showing row 4 under a filter that still excludes it must bring it back at height
    // 0, and the 24 it had before must survive until the filter is switched off.
    Grid->HideRows(r, r);
    Grid->UnHideRows(r, r);
    EXPECT_EQ(Grid->RowHeights(r), 0);
    Grid->SetFilterActive(false);
    EXPECT_EQ(Grid->RowHeights(r), 24);
}

// Runs each way of taking rows out of view against each kind of footer, with rows both hidden and
// suppressed, and compares the visible texts before, during and after.
TEST_F(RowsTest, NoFilterHideOrContractedNodeTakesTheFooterRowsOutOfView) {
    // Rows: header, five data rows, footer rows "F" (the floating footer's
    // row, or one or two fixed footers). Each route tries to take the footer
    // rows out of view; they stay, and undoing it gives the rows back in
    // their order.
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*)> Hide, Show;
    };
    const TRoute Routes[] = {
        {"filter",
         [](TTestCore* G) {
             // Keeps data rows 1 to 3. The footer texts do not pass this condition either, so they
             // stay only because footers are exempt.
             G->Filter()->Add(1, u"<4", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"HideRows to the end", [](TTestCore* G) { G->HideRows(4, G->TotalRowCount() - 1); },
         [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"HideRowList",
         [](TTestCore* G) {
             TIntList L(0, 0);
             // The list names the footer rows on purpose, as it runs to the last row of the grid.
             for (Integer r = 4; r < G->RowCount(); ++r)
                 L.Add(r);
             G->HideRowList(&L);
         },
         [](TTestCore* G) {
             // Under ftSuppress the list left the rows in the grid at height 0, so they need to be
             // released instead of shown.
             if (G->FilterType() == ftSuppress)
                 G->UnSuppressAllRows();
             else
                 G->UnHideRowsAll();
         }},
        {"node over the end",
         [](TTestCore* G) {
             // A span of 9 from row 4 reaches beyond the end of the grid, so the footers lie
             // inside the node's range and must still not be contracted.
             G->AddNode(4, 9);
             G->ContractNode(4);
         },
         [](TTestCore* G) { G->ExpandNode(4); }},
        {"ContractAll",
         [](TTestCore* G) {
             G->AddNode(4, 9);
             G->ContractAll();
         },
         [](TTestCore* G) { G->ExpandAll(); }},
    };
    // -1 stands for a floating footer, which takes up one row; 1 and 2 are counts of fixed
    // footers.
    for (const int Footers : {-1, 1, 2})
        for (const bool Suppress : {false, true})
            for (const TRoute& Route : Routes) {
                SCOPED_TRACE(std::string(Route.Name) + " footers " + std::to_string(Footers) +
                             (Suppress ? " suppressing" : ""));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Grid->SetColCount(3);
                const Integer Data = 5, Foot = Footers < 0 ? 1 : Footers;
                Grid->SetRowCount(1 + Data + Foot);
                if (Suppress) Grid->SetFilterType(ftSuppress);
                for (Integer r = 1; r < Grid->RowCount(); ++r)
                    Grid->SetCells(1, r, r <= Data ? IntToStr(r) : u"F" + IntToStr(r));
                if (Footers < 0)
                    Grid->FloatingFooter()->SetVisible(true);
                else
                    Grid->SetFixedFooters(Footers);
                // Joins the texts of the rows with a height above 0, so suppressed rows are left
                // out in the same way as hidden ones.
                auto Shown = [&] {
                    String S;
                    for (Integer r = 1; r < Grid->RowCount(); ++r)
                        if (Grid->RowHeights(r) > 0) S += Grid->Cells(1, r) + u" ";
                    return S;
                };
                const String Before = Shown();
                Route.Hide(Grid);
                const String Hidden = Shown();
                // Each footer reads as "F6 " or "F7 ", three characters with the space, so the
                // last 3 times Foot characters are the footer part. It must be the same as before
                // the rows were hidden.
                EXPECT_EQ(Hidden.substr(Hidden.size() - 3 * size_t(Foot)),
                          Before.substr(Before.size() - 3 * size_t(Foot)))
                    << Utf8(Hidden);
                // Rows 1 to 3 lie outside what the routes take away, so hiding too much fails
                // here.
                EXPECT_EQ(Hidden.substr(0, 6), u"1 2 3 ") << Utf8(Hidden);
                Route.Show(Grid);
                EXPECT_EQ(Shown(), Before);
            }
}

TEST_F(RowsTest, RowListsDuplicatesAndMoves) {
    Fill(10);
    Grid->CellProperties(2, 4)->SetBrushColor(0xFF);
    // Row 3 is removed below and its record with it. If the record stayed at its position, row 4
    // moving up would show this colour instead of its own.
    Grid->CellProperties(2, 3)->SetBrushColor(0xFF00);
    TIntList Rows(0, 0);
    Rows.Add(3);
    Rows.Add(5);
    Grid->RemoveRowList(&Rows);
    EXPECT_EQ(Column(1), u"0,1,2,4,6,7,8,9");
    ASSERT_TRUE(Grid->HasCellProperties(2, 3)) << "the record moves with its cell";
    EXPECT_EQ(Grid->CellProperties(2, 3)->BrushColor(), 0xFF);
    EXPECT_EQ(Grid->CellProperties(2, 3)->OwnerRow(), 3);

    // When To lies beyond the end of the block, it counts the block's own rows: moving 3 rows from
    // 2 to 10 puts them at 7. With To equal to that end, as in 2 to 5, no rows are taken off and
    // the block lands at 5, before row 8.
    const struct {
        Integer From, To, Count;
        const char16_t* Shown;
    } Moves[] = {{2, 10, 3, u"0,1,5,6,7,8,9,2,3,4"}, {2, 5, 3, u"0,1,5,6,7,2,3,4,8,9"}, {7, 1, 2, u"0,7,8,1,2,3,4,5,6,9"}};
    for (const auto& M : Moves) {
        Fill(10);
        Grid->MoveRows(M.From, M.To, M.Count);
        EXPECT_EQ(Column(1), M.Shown) << M.From << " " << M.To;
    }

    Fill(6);
    const char16_t* Texts[] = {u"a", u"A", u"b", u"a", u"B", u"c"};
    for (Integer r = 0; r < 6; ++r) Grid->SetGridCells(2, r, Texts[r]);
    // The first row with a text stays and later ones go. Row 3 repeats the "a" of row 0, so it is
    // the only one removed while case counts.
    Grid->RemoveDuplicates(2, true);
    EXPECT_EQ(Column(1), u"0,1,2,4,5") << "with DoCase, \"A\" and \"a\" differ";
    // Without regard to case, "A" repeats "a" and "B" repeats "b", so rows 1 and 4 go as well.
    Grid->RemoveDuplicates(2, false);
    EXPECT_EQ(Column(1), u"0,2,5");
}

// Column edits by real index must also reach a column that is hidden, a record in a removed
// column, and the cells of a row that is in the hidden store at the time.
TEST_F(RowsTest, ColumnEditsReachHiddenColumnsAndParkedRows) {
    Fill(5, 6);
    Grid->HideColumn(2);
    Grid->HideRow(3);
    Grid->CellProperties(3, 1)->SetBrushColor(0xFF);
    // Columns 0, 4 and 5 are left. The hidden column 2 goes with the range, so no hidden column
    // remains.
    Grid->RemoveCols(1, 3); // real 1, 2 (hidden) and 3
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->NumHiddenColumns(), 0);
    EXPECT_EQ(Grid->GridCells(1, 0), u"r0c4");
    Grid->InsertCols(1, 1);
    EXPECT_EQ(Grid->GridCells(2, 0), u"r0c4");
    EXPECT_EQ(Grid->GridCells(1, 0), u"");
    // Row 3 was hidden during the removal and the insert. Its cells must now read like those of
    // the shown rows: column 0, a blank, then the old columns 4 and 5.
    Grid->UnHideRowsAll();
    EXPECT_EQ(Grid->GridCells(0, 3), u"r3c0");
    EXPECT_EQ(Grid->GridCells(1, 3), u"");
    EXPECT_EQ(Grid->GridCells(2, 3), u"r3c4");
    EXPECT_EQ(Grid->GridCells(3, 3), u"r3c5");
}

// ---- The model: rows with a hidden flag, in real order ----

struct TModelRow {
    // The identity of a row, kept for good. Texts and records are tied to it, so the model can
    // follow a row wherever it moves.
    Integer Id;
    bool Blank;
    bool Hidden = false;
    // The row-list level that hid the row, or -1 for HideRows. Ending a level shows just the rows
    // that carry its number.
    Integer Level = 0;
};
// The columns of the model, in real order. Their ids come from the same counter as the row ids, so
// a column put in later never takes the id of an earlier one.
struct TModelCol {
    Integer Id;
    bool Blank;
    bool Hidden = false;
};

// Applies one random edit per step to the grid and to two plain vectors, then compares counts,
// index maps, texts, records and the hidden store. Operations the model does not cover in the
// current state are skipped by continue, without a comparison.
TEST_F(RowsTest, RandomOperationsAgreeWithAPlainModel) {
    std::mt19937 Random(20261210);
    auto Pick = [&](Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); };
    Fill(1, 1);
    std::vector<TModelRow> Rows;
    std::vector<TModelCol> Cols;
    Integer NextId = 0;
    Grid->SetColCount(4);
    Grid->SetRowCount(30);
    for (Integer c = 0; c < 4; ++c) Cols.push_back({c, false});
    for (Integer r = 0; r < 30; ++r) Rows.push_back({NextId++, false});
    // A row or column that was put in later has no text, so a cell is blank if either of the two
    // is.
    auto Text = [](const TModelRow& R, const TModelCol& C) {
        return R.Blank || C.Blank ? String() : IntToStr(R.Id) + u":" + IntToStr(C.Id);
    };
    for (Integer r = 0; r < 30; ++r)
        for (Integer c = 0; c < 4; ++c) Grid->SetGridCells(c, r, Text(Rows[size_t(r)], Cols[size_t(c)]));
    // Records live on cells (row id, column id), marked by their colour.
    std::set<std::pair<Integer, Integer>> Records;

    // Position d in this list holds the real index of displayed row d.
    auto Shown = [&] {
        std::vector<size_t> S;
        for (size_t i = 0; i < Rows.size(); ++i)
            if (!Rows[i].Hidden) S.push_back(i);
        return S;
    };
    auto ShownCols = [&] {
        Integer N = 0;
        for (const auto& C : Cols) N += !C.Hidden;
        return N;
    };
    Integer Level = 0;

    for (Integer Step = 0; Step < 20000; ++Step) {
        // Taken before the edit, so the cases can turn the displayed indexes passed to the grid
        // into positions in the still unchanged model.
        const auto S = Shown();
        const Integer N = Integer(S.size());
        const Integer Total = Integer(Rows.size());
        const Integer Op = Pick(0, 14);
        std::string What;
        switch (Op) {
        case 0: { // hide a real range
            const Integer A = Pick(0, Total - 1), B = std::min(Total - 1, A + Pick(0, 4));
            What = "HideRows " + std::to_string(A) + " " + std::to_string(B);
            Grid->HideRows(A, B);
            // One displayed row must stay, so at most N - 1 of the range can go; they are taken
            // from the top.
            Integer Left = N - 1;
            // A row a row list hid already is the program's now too.
            for (Integer r = A; r <= B; ++r)
                if (Rows[size_t(r)].Hidden)
                    Rows[size_t(r)].Level = -1;
                else if (Left > 0) {
                    Rows[size_t(r)].Hidden = true;
                    Rows[size_t(r)].Level = -1;
                    --Left;
                }
            break;
        }
        case 1: { // show a real range
            const Integer A = Pick(0, Total - 1), B = std::min(Total - 1, A + Pick(0, 6));
            What = "UnHideRows " + std::to_string(A) + " " + std::to_string(B);
            Grid->UnHideRows(A, B);
            if (Rows[size_t(A)].Hidden)
                for (Integer r = A; r <= B; ++r) Rows[size_t(r)].Hidden = false;
            break;
        }
        case 2: { // a row-list level
            TIntList List(0, 0);
            std::vector<Integer> L;
            for (Integer d = 0; d < N; ++d)
                if (Pick(0, 4) == 0) L.push_back(d);
            for (Integer d : L) List.Add(d);
            What = "HideRowList " + std::to_string(L.size());
            Grid->HideRowList(&List);
            // If the list names each displayed row, the first stays shown, so it is dropped from
            // the model's list as well.
            if (!L.empty() && Integer(L.size()) >= N) L.erase(L.begin());
            for (Integer d : L) {
                Rows[S[size_t(d)]].Hidden = true;
                Rows[S[size_t(d)]].Level = Level;
            }
            ++Level;
            break;
        }
        case 3: { // the newest level goes
            if (Level == 0) continue;
            What = "UnHideRowList";
            Grid->UnHideRowList();
            --Level;
            // The model passes its own count to the grid, which keeps the numbers given to later
            // lists in step with the Level stored in the rows.
            Grid->SetFilterLevel(Level);
            for (auto& R : Rows)
                if (R.Hidden && R.Level == Level) R.Hidden = false;
            break;
        }
        case 4: { // insert
            if (Total > 90) continue;
            const Integer D = Pick(0, N), K = Pick(1, 3);
            What = "InsertRows " + std::to_string(D) + " " + std::to_string(K);
            Grid->InsertRows(D, K);
            // New rows go directly before displayed row D, thus after hidden rows lying between it
            // and the row above. With D equal to N they go to the very end, behind trailing hidden
            // rows.
            const size_t At = D < N ? S[size_t(D)] : Rows.size();
            for (Integer k = 0; k < K; ++k) Rows.insert(Rows.begin() + At, TModelRow{NextId++, true});
            break;
        }
        case 5:
        case 6: { // remove or delete displayed rows
            if (N < 3) continue;
            // D is at most N - 2 and D + K at most N - 1, so the last displayed row is never
            // removed and the grid does not run empty.
            const Integer D = Pick(0, N - 2), K = Pick(1, std::min(3, N - 1 - D));
            What = (Op == 5 ? "RemoveRows " : "DeleteRows ") + std::to_string(D) + " " + std::to_string(K);
            if (Op == 5)
                Grid->RemoveRows(D, K);
            else
                Grid->DeleteRows(D, K);
            // Goes backwards, because erasing a row shifts those behind it and would make the
            // later positions in S wrong.
            for (Integer k = K - 1; k >= 0; --k) {
                const TModelRow& R = Rows[S[size_t(D + k)]];
                // The records go before the row, since R refers into the vector and is no longer
                // valid after the erase.
                for (const auto& C : Cols) Records.erase({R.Id, C.Id});
                Rows.erase(Rows.begin() + S[size_t(D + k)]);
            }
            break;
        }
        case 7: { // move displayed rows
            if (N < 2) continue;
            const Integer From = Pick(0, N - 1), Count = Pick(1, std::min(3, N - From)), To = Pick(0, N);
            What = "MoveRows " + std::to_string(From) + " " + std::to_string(To) + " " + std::to_string(Count);
            Grid->MoveRows(From, To, Count);
            // Turns To into an index among the rows left once the block is out. For 10 rows, From
            // 2, Count 3, To 10 gives 7; the clamp then keeps the block inside the grid.
            Integer D = From + Count < To ? To - Count : To;
            D = std::clamp(D, 0, N - Count);
            if (From == To || D == From) break;
            // The hidden rows after each moved row go along.
            const size_t First = S[size_t(From)];
            // The block ends where the next displayed row begins, which includes hidden rows in
            // between. With real row 2 hidden, moving displayed row 1 takes real rows 1 and 2.
            const size_t End = From + Count < N ? S[size_t(From + Count)] : Rows.size();
            std::vector<TModelRow> Block(Rows.begin() + std::ptrdiff_t(First),
                                         Rows.begin() + std::ptrdiff_t(End));
            Rows.erase(Rows.begin() + std::ptrdiff_t(First), Rows.begin() + std::ptrdiff_t(End));
            // The shown rows are listed again without the block, because D counts without it and
            // the positions in S are out of date.
            const auto S2 = Shown();
            const size_t At = D < Integer(S2.size()) ? S2[size_t(D)] : Rows.size();
            Rows.insert(Rows.begin() + At, Block.begin(), Block.end());
            break;
        }
        case 8:
        case 9: { // hide or show a column
            const Integer C = Pick(0, Integer(Cols.size()) - 1);
            What = (Op == 8 ? "HideColumn " : "UnHideColumn ") + std::to_string(C);
            if (Op == 8) {
                Grid->HideColumn(C);
                // The last shown column refuses to hide, so the model changes only while at least
                // two are shown.
                if (!Cols[size_t(C)].Hidden && ShownCols() >= 2) Cols[size_t(C)].Hidden = true;
            } else {
                Grid->UnHideColumn(C);
                Cols[size_t(C)].Hidden = false;
            }
            break;
        }
        case 10: { // remove columns
            const Integer All = Integer(Cols.size());
            if (All < 3) continue;
            const Integer C = Pick(0, All - 1);
            Integer K = Pick(1, 2);
            K = std::min(K, All - C);
            What = "RemoveCols " + std::to_string(C) + " " + std::to_string(K);
            Grid->RemoveCols(C, K);
            // Counts the shown columns among the first Count of the range. The grid keeps at least
            // one shown column, so the loop below shortens the range until a shown column is left
            // outside it.
            auto ShownIn = [&](Integer Count) {
                Integer Sh = 0;
                for (Integer c = C; c < C + Count; ++c) Sh += !Cols[size_t(c)].Hidden;
                return Sh;
            };
            while (K > 0 && ShownIn(K) >= ShownCols()) --K;
            for (Integer k = 0; k < K; ++k) {
                for (const auto& R : Rows) Records.erase({R.Id, Cols[size_t(C)].Id});
                // Erases at the same index each time, as the next column of the range moves up
                // into it.
                Cols.erase(Cols.begin() + C);
            }
            break;
        }
        case 11: { // insert columns
            if (Cols.size() > 7) continue;
            const Integer C = Pick(0, Integer(Cols.size()));
            What = "InsertCols " + std::to_string(C);
            Grid->InsertCols(C, 1);
            Cols.insert(Cols.begin() + C, TModelCol{NextId++, true});
            break;
        }
        case 12: { // remove a row list
            if (N < 3) continue;
            TIntList List(0, 0);
            std::vector<Integer> L;
            // Leaves the last displayed row out of the draw, so the list cannot empty the grid.
            for (Integer d = 0; d < N - 1; ++d)
                if (Pick(0, 6) == 0) L.push_back(d);
            for (Integer d : L) List.Add(d);
            What = "RemoveRowList " + std::to_string(L.size());
            Grid->RemoveRowList(&List);
            for (Integer i = Integer(L.size()) - 1; i >= 0; --i) {
                const TModelRow& R = Rows[S[size_t(L[size_t(i)])]];
                for (const auto& C : Cols) Records.erase({R.Id, C.Id});
                Rows.erase(Rows.begin() + S[size_t(L[size_t(i)])]);
            }
            break;
        }
        case 14: { // move a displayed column
            const Integer NC = ShownCols();
            if (NC < 2) continue;
            const Integer From = Pick(0, NC - 1), To = Pick(0, NC - 1);
            What = "MoveColumn " + std::to_string(From) + " " + std::to_string(To);
            Grid->MoveColumn(From, To);
            std::vector<Integer> SC;
            for (Integer c = 0; c < Integer(Cols.size()); ++c)
                if (!Cols[size_t(c)].Hidden) SC.push_back(c);
            // Both displayed indexes are turned into real ones before the column is taken out.
            // With column 1 of four hidden, moving displayed 0 to 1 means real 0 to 2, and the
            // order becomes 1, 2, 0, 3.
            const Integer F = SC[size_t(From)], T = SC[size_t(To)];
            const TModelCol Moved = Cols[size_t(F)];
            Cols.erase(Cols.begin() + F);
            Cols.insert(Cols.begin() + T, Moved);
            break;
        }
        case 13: { // a record on a displayed cell
            // The row is a displayed index but the column a real one, so a record may also be put
            // in a hidden column.
            const Integer D = Pick(0, N - 1), C = Pick(0, Integer(Cols.size()) - 1);
            What = "Record";
            Grid->CellProperties(C, D)->SetBrushColor(0xAB);
            Records.insert({Rows[S[size_t(D)]].Id, Cols[size_t(C)].Id});
            break;
        }
        }

        // Everything agrees after each step.
        SCOPED_TRACE("step " + std::to_string(Step) + ": " + What);
        const auto S2 = Shown();
        ASSERT_EQ(Grid->RowCount(), Integer(S2.size()));
        ASSERT_EQ(Grid->NumHiddenRows(), Integer(Rows.size() - S2.size()));
        ASSERT_EQ(Grid->AllColCount(), Integer(Cols.size()));
        ASSERT_EQ(Grid->ColCount(), ShownCols());
        for (Integer c = 0; c < Integer(Cols.size()); ++c) ASSERT_EQ(Grid->IsHiddenColumn(c), Cols[size_t(c)].Hidden);
        Integer Displayed = 0;
        for (Integer r = 0; r < Integer(Rows.size()); ++r) {
            ASSERT_EQ(Grid->IsHiddenRow(r), Rows[size_t(r)].Hidden) << r;
            // Displayed has counted the shown rows so far, so the same expected value holds for a
            // shown row and for the place where a hidden one would return.
            ASSERT_EQ(Grid->DisplRowIndex(r), Displayed) << r;
            if (!Rows[size_t(r)].Hidden) {
                ASSERT_EQ(Grid->RealRowIndex(Displayed++), r);
            }
        }
        for (Integer d = 0; d < Grid->RowCount(); ++d)
            for (Integer c = 0; c < Integer(Cols.size()); ++c) {
                const TModelRow& R = Rows[S2[size_t(d)]];
                ASSERT_EQ(Grid->GridCells(c, d), Text(R, Cols[size_t(c)])) << d << "," << c;
                const TCellProperties* P = Grid->GetRawObject(c, d);
                // Checks both directions: a record that was lost and one that stayed behind on a
                // cell that should have none.
                ASSERT_EQ(P != nullptr, Records.count({R.Id, Cols[size_t(c)].Id}) > 0) << d << "," << c;
                if (P) {
                    // The owner fields must follow each edit: the row as a displayed index, the
                    // column as a real one.
                    ASSERT_EQ(P->OwnerRow(), d);
                    ASSERT_EQ(P->OwnerCol(), c);
                }
            }
        Integer Parked = 0;
        for (const auto& R : Rows) {
            if (!R.Hidden) continue;
            // Entries in the store are in ascending real order, so the n-th hidden row of the
            // model must be the n-th entry.
            const auto* Item = static_cast<TGridItem*>(Grid->HiddenRows()->Items(Parked++));
            for (Integer c = 0; c < Integer(Cols.size()); ++c) {
                const String Expected = Text(R, Cols[size_t(c)]);
                // An entry that reports fewer cells than there are columns is read as blank beyond
                // its end.
                const String Got = c < Item->Items()->Count() ? Item->Items()->Strings(c) : String();
                ASSERT_EQ(Got, Expected);
                const bool HasRecord = c < Item->Items()->Count() && Item->Items()->Objects(c);
                ASSERT_EQ(HasRecord, Records.count({R.Id, Cols[size_t(c)].Id}) > 0);
            }
        }
    }
}

// A displayed row moved takes the hidden rows after it (up to the next
// displayed row) along, as a contracted node takes its children, and lands
// before the displayed row at its new place: the hidden rows after the row
// before it stay with that one. So a move undone gives the real order back
// whatever is hidden around the row. Seeded chains of hides, shows and moves
// of rows and blocks against a plain model, every move undone once in a
// while and checked against the order before it.
TEST_F(RowsTest, MovesAcrossHiddenRowsTakeThemAlongAndComeBackExactly) {
    // The case that showed it: the hidden row 12 ended before row 11.
    Fill(16, 2);
    Grid->HideRow(3);
    Grid->HideRow(12);
    // With rows 3 and 12 hidden, displayed row 10 is real row 11, and the hidden row 12 behind it
    // goes along to stand before row 6. The second call must put both back, with 11 before 12.
    Grid->MoveRow(10, 5);
    Grid->MoveRow(5, 10);
    String Real;
    for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
        Real += Grid->AllCells(1, r) + u" ";
    EXPECT_EQ(Real,
              u"r0c1 r1c1 r2c1 r3c1 r4c1 r5c1 r6c1 r7c1 r8c1 r9c1 r10c1 r11c1 r12c1 r13c1 r14c1 r15c1 ");
    EXPECT_TRUE(Grid->IsHiddenRow(3) && Grid->IsHiddenRow(12));

    struct TRow {
        Integer Id;
        bool Hidden;
    };
    for (uint32_t Seed = 1; Seed <= 60; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        const Integer Total = Pick(3, 24);
        Grid->UnHideRowsAll();
        Fill(Total, 2);
        std::vector<TRow> Rows;
        for (Integer r = 0; r < Total; ++r)
            Rows.push_back({r, false});
        const auto Shown = [&] {
            std::vector<size_t> S;
            for (size_t i = 0; i < Rows.size(); ++i)
                if (!Rows[i].Hidden) S.push_back(i);
            return S;
        };
        // Displayed rows From .. From + Count - 1 with the hidden rows after
        // them go, then stand before displayed row D (counted without them).
        const auto Move = [&](Integer From, Integer Count, Integer D) {
            // The list is taken before the erase to find the block and again afterwards to find
            // the target, since D counts without the block.
            const auto S = Shown();
            const size_t First = S[size_t(From)];
            const size_t End = From + Count < Integer(S.size()) ? S[size_t(From + Count)] : Rows.size();
            std::vector<TRow> Block(Rows.begin() + std::ptrdiff_t(First), Rows.begin() + std::ptrdiff_t(End));
            Rows.erase(Rows.begin() + std::ptrdiff_t(First), Rows.begin() + std::ptrdiff_t(End));
            const auto S2 = Shown();
            const size_t At = D < Integer(S2.size()) ? S2[size_t(D)] : Rows.size();
            Rows.insert(Rows.begin() + std::ptrdiff_t(At), Block.begin(), Block.end());
        };
        // Reads the grid by real row and marks hidden ones with an "h", so order and hidden state
        // are compared as one string.
        const auto RealOrder = [&] {
            std::string Order;
            for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
                Order += Utf8(Grid->AllCells(1, r)) + (Grid->IsHiddenRow(r) ? "h " : " ");
            return Order;
        };
        const auto ModelOrder = [&] {
            std::string Order;
            for (const TRow& R : Rows)
                Order += "r" + std::to_string(R.Id) + "c1" + (R.Hidden ? "h " : " ");
            return Order;
        };
        // A log of the calls made so far for this seed, printed on failure so that the chain can
        // be replayed by hand.
        std::string Steps;
        for (int Step = 0; Step < 80; ++Step) {
            const Integer N = Grid->RowCount();
            const Integer Op = Pick(0, 5);
            if (Op <= 1) {
                const Integer R = Pick(0, Total - 1);
                // Skips hiding the last displayed row, and rows that are hidden already; the next
                // branch likewise shows only hidden rows.
                if (Op == 0 && N > 1 && !Rows[size_t(R)].Hidden) {
                    Grid->HideRow(R);
                    Rows[size_t(R)].Hidden = true;
                    Steps += "HideRow " + std::to_string(R) + "; ";
                } else if (Op == 1 && Rows[size_t(R)].Hidden) {
                    Grid->UnHideRow(R);
                    Rows[size_t(R)].Hidden = false;
                    Steps += "UnHideRow " + std::to_string(R) + "; ";
                }
            } else if (Op <= 3 && N > 1) {
                const Integer From = Pick(0, N - 1), To = Pick(0, N - 1);
                // Kept from before the move, so the undone order is compared with what the grid
                // itself showed and not only with the model.
                const std::string Before = RealOrder();
                Grid->MoveRow(From, To);
                Steps += "MoveRow " + std::to_string(From) + " " + std::to_string(To) + "; ";
                // For a single row, To is already the index the row has afterwards, so it is
                // passed on without the correction that MoveRows needs below.
                if (From != To) Move(From, 1, To);
                if (Op == 3 && From != To) {
                    ASSERT_EQ(RealOrder(), ModelOrder()) << "seed " << Seed << ": " << Steps;
                    // The reverse call has its arguments exchanged and nothing else, so it
                    // restores the order only if the hidden rows travelled with the row both
                    // times.
                    Grid->MoveRow(To, From);
                    Steps += "MoveRow " + std::to_string(To) + " " + std::to_string(From) + "; ";
                    Move(To, 1, From);
                    ASSERT_EQ(RealOrder(), Before) << "seed " << Seed << ", undone: " << Steps;
                }
            } else if (N > 1) {
                const Integer From = Pick(0, N - 1), Count = Pick(1, std::min(3, N - From)), To = Pick(0, N);
                Grid->MoveRows(From, To, Count);
                Steps += "MoveRows " + std::to_string(From) + " " + std::to_string(To) + " " +
                         std::to_string(Count) + "; ";
                // To past the end of the block counts the block's own rows and is reduced by
                // Count; the clamp keeps the result between 0 and the last place where the block
                // fits.
                const Integer D = std::clamp(From + Count < To ? To - Count : To, 0, N - Count);
                if (From != To && D != From) Move(From, Count, D);
            }
            ASSERT_EQ(RealOrder(), ModelOrder()) << "seed " << Seed << ": " << Steps;
        }
    }
}

// Structure edits on a grid holding thousands of hidden rows spread over many
// chunks of the hidden-row store: blocks hidden and shown, rows inserted and
// removed around them, the row count cut and grown. Every row keeps its text
// and its place in both index spaces, hidden ones read through AllCells.
TEST_F(RowsTest, StructureEditsAmongThousandsOfHiddenRowsKeepEveryRow) {
    struct TRow {
        Integer Id;
        bool Hidden;
    };
    const Integer Start = 6000;
    Fill(Start, 2);
    std::vector<TRow> Rows;
    for (Integer r = 0; r < Start; ++r)
        Rows.push_back({r, false});
    // Ids go on from the first free number, so a row put in later never has the name of an earlier
    // one, even of a removed one.
    Integer NextId = Start;
    std::mt19937 Random(41);
    auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    auto Name = [](Integer Id) { return u"r" + IntToStr(Id) + u"c1"; };
    auto ShownRows = [&] {
        std::vector<size_t> S;
        for (size_t i = 0; i < Rows.size(); ++i)
            if (!Rows[i].Hidden) S.push_back(i);
        return S;
    };
    // Compares each real row by text, hidden state and displayed index, and the shown ones by the
    // reverse map as well. AllCells reads by real row and therefore reaches the rows in the store.
    auto Check = [&](const std::string& What) {
        SCOPED_TRACE(What);
        const auto S = ShownRows();
        ASSERT_EQ(Grid->RowCount(), Integer(S.size()));
        ASSERT_EQ(Grid->TotalRowCount(), Integer(Rows.size()));
        Integer d = 0;
        for (Integer r = 0; r < Integer(Rows.size()); ++r) {
            const TRow& R = Rows[size_t(r)];
            ASSERT_EQ(Grid->IsHiddenRow(r), R.Hidden) << "real row " << r;
            ASSERT_EQ(Grid->DisplRowIndex(r), d) << "real row " << r;
            ASSERT_EQ(Grid->AllCells(1, r), Name(R.Id)) << "real row " << r;
            if (R.Hidden) continue;
            ASSERT_EQ(Grid->RealRowIndex(d), r) << "displayed row " << d;
            ASSERT_EQ(Grid->GridCells(1, d), Name(R.Id)) << "displayed row " << d;
            ++d;
        }
    };
    for (int Step = 0; Step < 100; ++Step) {
        const auto S = ShownRows();
        const Integer N = Integer(S.size()), Total = Integer(Rows.size());
        std::string What;
        switch (Pick(0, 5)) {
        case 0:
        case 1: { // hide a real block, at least one row staying shown
            // Up to 1501 rows at once, so a single call can cover many entries of the store, some
            // of them hidden already.
            const Integer A = Pick(0, Total - 1), B = std::min(Total - 1, A + Pick(0, 1500));
            What = "HideRows " + std::to_string(A) + " " + std::to_string(B);
            Grid->HideRows(A, B);
            Integer Left = N - 1;
            for (Integer r = A; r <= B; ++r)
                if (!Rows[size_t(r)].Hidden && Left > 0) {
                    Rows[size_t(r)].Hidden = true;
                    --Left;
                }
            break;
        }
        case 2: { // show a real block, or a single row
            const Integer A = Pick(0, Total - 1),
                          B = std::min(Total - 1, A + (Pick(0, 1) ? 0 : Pick(0, 900)));
            What = "UnHideRows " + std::to_string(A) + " " + std::to_string(B);
            Grid->UnHideRows(A, B);
            // A range starting on a shown row is ignored as a whole, so the model must leave it
            // alone too.
            if (Rows[size_t(A)].Hidden)
                for (Integer r = A; r <= B; ++r)
                    Rows[size_t(r)].Hidden = false;
            break;
        }
        case 3: { // insert displayed rows and name them
            const Integer D = Pick(0, N), K = Pick(1, 300);
            What = "InsertRows " + std::to_string(D) + " " + std::to_string(K);
            Grid->InsertRows(D, K);
            const size_t At = D < N ? S[size_t(D)] : Rows.size();
            for (Integer k = 0; k < K; ++k) {
                // The new rows are named through their displayed indexes D to D + K - 1, which
                // hold good because inserted rows are shown and stand together.
                Grid->SetGridCells(1, D + k, Name(NextId));
                // Each row goes in one place after the one before, in the order the names were
                // given out, so the first new row has the lowest id.
                Rows.insert(Rows.begin() + std::ptrdiff_t(At) + k, TRow{NextId++, false});
            }
            break;
        }
        case 4: { // remove a displayed block
            if (N < 3) continue;
            const Integer D = Pick(0, N - 2), K = Pick(1, std::min<Integer>(700, N - 1 - D));
            What = "RemoveRows " + std::to_string(D) + " " + std::to_string(K);
            Grid->RemoveRows(D, K);
            for (Integer k = K - 1; k >= 0; --k)
                Rows.erase(Rows.begin() + std::ptrdiff_t(S[size_t(D + k)]));
            break;
        }
        default: { // cut or grow the row count; the hidden rows all stay
            // SetRowCount speaks of displayed rows and is kept at 1 or more here. Hidden rows are
            // not part of the number.
            const Integer V = std::max<Integer>(1, N + Pick(-800, 800));
            What = "SetRowCount " + std::to_string(V);
            Grid->SetRowCount(V);
            // Takes displayed rows off the end, from the back so that the positions in S stay
            // right, and leaves hidden rows between and behind them in the model.
            if (V < N)
                for (Integer d = N - 1; d >= V; --d)
                    Rows.erase(Rows.begin() + std::ptrdiff_t(S[size_t(d)]));
            for (Integer d = N; d < V; ++d) {
                // Rows gained by growing come after the last real row, even when that one is
                // hidden, so the model simply appends them.
                Grid->SetGridCells(1, d, Name(NextId));
                Rows.push_back({NextId++, false});
            }
            break;
        }
        }
        // A failed ASSERT inside the lambda leaves only the lambda. This wrapper ends the test at
        // that step, before further edits build on rows that already disagree.
        ASSERT_NO_FATAL_FAILURE(Check(std::to_string(Step) + " " + What));
    }
    // Brings each hidden row back at once, so the final check compares the complete grid in real
    // order.
    Grid->UnHideRowsAll();
    for (auto& R : Rows)
        R.Hidden = false;
    Check("UnHideRowsAll");
}

} // namespace
