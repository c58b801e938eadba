// The header and footer rows stay fixed through every removal: whatever
// block a program names, only the normal rows between them go. Each route,
// layout and block is checked against a plain list of the rows, hidden and
// filtered ones included.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using TFixedAreaRemover = std::function<void(TTestCore*, Integer, Integer)>;

// One way a program can remove rows. Remove gets the block just as the program names it, a first
// displayed row and a count, with nothing clipped beforehand except where the call itself needs a
// list of rows.
struct TFixedAreaRemoval {
    const char* Name;
    TFixedAreaRemover Remove;
};

// A bar follows each text, so an emptied row still counts in the comparison: one empty row gives
// "|", while no rows at all give "".
std::string JoinedTexts(const std::vector<std::string>& List) {
    std::string S;
    for (const std::string& T : List)
        S += T + "|";
    return S;
}

// ---- rows ----

struct TFixedAreaRow {
    std::string Text;
    // Set for a row out of view, whether hidden or filtered out. It stays in the plain list so
    // that its place among the others can be checked once it is back.
    bool Hidden = false;
};

std::vector<TFixedAreaRemoval> RowRoutes() {
    return {
        {"RemoveRows", [](TTestCore* G, Integer At, Integer N) { G->RemoveRows(At, N); }},
        {"DeleteRows", [](TTestCore* G, Integer At, Integer N) { G->DeleteRows(At, N); }},
        {"RemoveRowsEx", [](TTestCore* G, Integer At, Integer N) { G->RemoveRowsEx(At, N); }},
        {"RemoveRowList",
         [](TTestCore* G, Integer At, Integer N) {
             // This call takes the rows one by one, so the block is cut to the rows that exist: 7
             // with count 100 in a grid of 9 gives 7 and 8. Header and footer rows inside the
             // block stay in the list on purpose, as the grid has to pass over them itself.
             std::vector<Integer> List;
             for (Integer d = std::max(At, 0); d < std::min<Int64>(Int64(At) + N, G->RowCount()); ++d)
                 List.push_back(d);
             G->RemoveRowList(List);
         }},
    };
}

enum class TRowHiding { None, Hidden, Filtered };

TEST_F(CoreTest, EveryRowRemovalLeavesTheFixedAndFooterRows) {
    const Integer Total = 9;
    for (const TFixedAreaRemoval& Route : RowRoutes())
        for (Integer Fixed = 0; Fixed <= 2; ++Fixed)
            for (Integer Footers = 0; Footers <= 2; ++Footers)
                for (const TRowHiding Hiding : {TRowHiding::None, TRowHiding::Hidden, TRowHiding::Filtered}) {
                    // The blocks as displayed indexes, counts past the end
                    // and over the header and footer rows among them.
                    const Integer Shown = Total - (Hiding == TRowHiding::Hidden ? 2 : Hiding == TRowHiding::Filtered);
                    // Shown is 9, or 7 with rows hidden, or 8 with one filtered out. Several
                    // blocks change meaning with the layout: {1, 2} names two normal rows under
                    // one header row, but a header row and a normal one under two. With two footer
                    // rows, {Shown - 2, 100} names footers alone and must remove nothing.
                    const std::vector<std::pair<Integer, Integer>> Blocks = {
                        {0, 100},     {0, 1},          {0, Shown},      {Fixed, Shown - Fixed}, {Fixed, 100},
                        {1, 2},       {Shown - 1, 1},  {Shown - 2, 100}, {3, 1},               {Shown - 3, 2}};
                    for (const auto& [At, N] : Blocks) {
                        const std::string Case = std::string(Route.Name) + "(" + std::to_string(At) + "," +
                                                 std::to_string(N) + ") fixed " + std::to_string(Fixed) +
                                                 " footers " + std::to_string(Footers) + " hiding " +
                                                 std::to_string(int(Hiding));
                        // One Grid serves all the cases, so each starts by undoing the last: every
                        // row back in view and both fixed counts at 0, before the nine rows are
                        // set and filled.
                        Grid->SetFilterActive(false);
                        Grid->UnHideRowsAll();
                        Grid->SetFixedFooters(0);
                        Grid->SetFixedRows(0);
                        Grid->SetColCount(3);
                        Grid->SetRowCount(Total);
                        std::vector<TFixedAreaRow> Rows;
                        for (Integer r = 0; r < Total; ++r) {
                            Rows.push_back({"r" + std::to_string(r)});
                            Grid->SetCells(1, r, FromUtf8(Rows.back().Text));
                            Grid->SetCells(2, r, u"x");
                        }
                        Grid->SetFixedRows(Fixed);
                        Grid->SetFixedFooters(Footers);
                        if (Hiding == TRowHiding::Hidden) {
                            // Rows 3, 4 and 5 are normal in each layout, since two header and two
                            // footer rows still leave 2 to 6 between them. What goes out of view
                            // is therefore never a fixed row.
                            Grid->HideRows(4, 5);
                            Rows[4].Hidden = Rows[5].Hidden = true;
                        } else if (Hiding == TRowHiding::Filtered) {
                            Grid->Filter()->Clear();
                            Grid->Filter()->Add(1, u"<>r3", foNONE);
                            Grid->SetFilterActive(true);
                            Rows[3].Hidden = true;
                        }
                        // The expected rows below are worked out from Shown, so a different count
                        // here ends the test instead of giving misleading differences.
                        ASSERT_EQ(Grid->RowCount(), Shown) << Case;

                        // The plain list: the named normal rows go; were
                        // they every displayed row, the first stays, emptied.
                        std::vector<size_t> D;
                        // D turns a displayed index into an index in Rows. With 4 and 5 hidden it
                        // holds 0, 1, 2, 3, 6, 7, 8, so displayed row 4 is row 6 of the list.
                        for (size_t i = 0; i < Rows.size(); ++i)
                            if (!Rows[i].Hidden) D.push_back(i);
                        // The block is cut to the normal rows. With one header row, two footers
                        // and nothing hidden, {0, 100} becomes 1 up to but not including 7. Where
                        // To is not above From, nothing goes.
                        const Integer From = std::max(At, Fixed);
                        const Integer To = Integer(std::min<Int64>(Int64(At) + N, Shown - Footers));
                        std::vector<size_t> Gone;
                        for (Integer d = From; d < To; ++d)
                            Gone.push_back(D[size_t(d)]);
                        // This can hold only without header and footer rows. Hidden rows don't
                        // count: with r3 filtered out, {0, 100} takes all eight displayed rows,
                        // which leaves the emptied first row and r3.
                        if (Integer(Gone.size()) == Shown) {
                            Rows[Gone.front()].Text = "";
                            Gone.erase(Gone.begin());
                        }
                        // Hidden rows are never in D, so they can't be in Gone and are always
                        // kept, even when the block spans their place.
                        std::vector<TFixedAreaRow> Kept;
                        for (size_t i = 0; i < Rows.size(); ++i)
                            if (std::find(Gone.begin(), Gone.end(), i) == Gone.end()) Kept.push_back(Rows[i]);

                        Route.Remove(Grid, At, N);

                        EXPECT_EQ(Grid->FixedRows(), Fixed) << Case;
                        EXPECT_EQ(Grid->FixedFooters(), Footers) << Case;
                        std::vector<std::string> WantShown, HaveShown, WantAll, HaveAll;
                        for (const TFixedAreaRow& Row : Kept) {
                            if (!Row.Hidden) WantShown.push_back(Row.Text);
                            WantAll.push_back(Row.Text);
                        }
                        for (Integer d = 0; d < Grid->RowCount(); ++d)
                            HaveShown.push_back(Utf8(Grid->Cells(1, d)));
                        EXPECT_EQ(JoinedTexts(HaveShown), JoinedTexts(WantShown)) << Case;
                        // Every row back in view: the hidden rows kept their
                        // places among the rows that stayed.
                        Grid->SetFilterActive(false);
                        Grid->UnHideRowsAll();
                        for (Integer d = 0; d < Grid->RowCount(); ++d)
                            HaveAll.push_back(Utf8(Grid->Cells(1, d)));
                        EXPECT_EQ(JoinedTexts(HaveAll), JoinedTexts(WantAll)) << Case;
                    }
                }
}

// What a program does to empty a table with a total row and fill it again.
TEST_F(CoreTest, EmptyingATableKeepsItsTotalRowForTheRefill) {
    Grid->SetColCount(3);
    Grid->SetRowCount(6);
    Grid->SetFixedRows(1);
    Grid->SetFixedFooters(1);
    for (Integer r = 0; r < 6; ++r)
        Grid->SetCells(1, r, u"r" + IntToStr(r));
    Grid->SetCells(1, 0, u"h");
    Grid->SetCells(1, 5, u"TOTAL");
    // The count is 6 - 1 = 5, so the block runs from row 1 through the total row. Only rows 1 to 4
    // may go, leaving the header and the total.
    Grid->RemoveRows(Grid->FixedRows(), Grid->RowCount() - Grid->FixedRows());
    EXPECT_EQ(Grid->RowCount(), 2);
    for (const char16_t* T : {u"b", u"c", u"a"}) {
        Grid->AddRow();
        // The added row lies above the total row, so it is found by counting back over the
        // footers: after the first AddRow there are 3 rows and the text goes to row 3 - 1 - 1 = 1.
        // Writing to the last row would overwrite TOTAL.
        Grid->SetCells(1, Grid->RowCount() - 1 - Grid->FixedFooters(), T);
    }
    // Sorted along with the others, "h" would land after "c", so the result also shows that the
    // header takes no part.
    Grid->Sort(1, sdAscending);
    std::vector<std::string> Have;
    for (Integer r = 0; r < Grid->RowCount(); ++r)
        Have.push_back(Utf8(Grid->Cells(1, r)));
    EXPECT_EQ(JoinedTexts(Have), "h|a|b|c|TOTAL|");
}

} // namespace

namespace {

// Bars stand only between the rows here, with none at the end; the expected text in the test below
// is built the same way.
String ColumnTexts(TTestCore* G) {
    String S;
    for (Integer r = 0; r < G->RowCount(); ++r)
        S += (r ? u"|" : u"") + G->Cells(1, r);
    return S;
}

} // namespace

// A row count, footer count or header count that leaves no room for every
// footer row keeps the last footer rows that fit below the header rows, the
// normal rows going first, and lowers the footer count to them; rows that
// come back later come in above them.
TEST_F(CoreTest, FooterRowsStayLastWhenTheCountsLeaveThemNoRoom) {
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Set;
    };
    const TRoute Routes[] = {
        {"SetRowCount", [](TTestCore* G, Integer N) { G->SetRowCount(N); }},
        {"SetFixedFooters", [](TTestCore* G, Integer N) { G->SetFixedFooters(N); }},
        {"SetFixedRows", [](TTestCore* G, Integer N) { G->SetFixedRows(N); }},
    };
    for (const TRoute& Route : Routes)
        for (Integer Header = 1; Header <= 2; ++Header)
            for (Integer N = 0; N <= 9; ++N) {
                SCOPED_TRACE(std::string(Route.Name) + " " + std::to_string(N) + ", header rows " +
                             std::to_string(Header));
                // Each case gets a grid of its own, so no count or row carries over from the one
                // before.
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(3);
                G->SetRowCount(8);
                std::vector<String> Rows;
                // The plain list is r0 to r5, then F1 and F2 as the footer rows.
                for (Integer r = 0; r < 8; ++r)
                    Rows.push_back(r < 6 ? u"r" + IntToStr(r) : u"F" + IntToStr(r - 5));
                for (Integer r = 0; r < 8; ++r)
                    G->SetCells(1, r, Rows[size_t(r)]);
                G->SetFixedRows(Header);
                G->SetFixedFooters(2);
                // The rows and footer count expected, from the plain list.
                Integer Footers = 2, Fixed = Header;
                // Name is a plain character pointer, so one side is made a std::string to compare
                // the text and not the addresses.
                if (Route.Name == std::string("SetRowCount")) {
                    if (N < 1) {
                        // The refused call must leave the grid as it was, so Rows and Footers keep
                        // their first values for the checks below.
                        EXPECT_THROW(Route.Set(G, N), Exception);
                    } else {
                        Route.Set(G, N);
                        if (N >= 8) {
                            // New rows come in empty above F1: a count of 9 puts one at index 6.
                            Rows.insert(Rows.begin() + 6, size_t(N - 8), String());
                        } else if (N >= Header + 2) {
                            // Both footers still fit, so only normal rows go, from the bottom up:
                            // a count of 5 keeps r0, r1, r2, F1, F2.
                            Rows.erase(Rows.begin() + (N - 2), Rows.begin() + 6);
                        } else if (N >= Header) {
                            // Room for one footer or none is left below the header. With two
                            // header rows, a count of 3 keeps r0, r1 and F2, the last footer and
                            // not the first.
                            Footers = N - Header;
                            Rows.erase(Rows.begin() + Header, Rows.end() - Footers);
                        } else {
                            // Reached with two header rows and a count of 1: even the header is
                            // cut, and r0 alone stays.
                            Footers = 0;
                            Rows.resize(size_t(N));
                        }
                    }
                } else if (Route.Name == std::string("SetFixedFooters")) {
                    Route.Set(G, N);
                    // No row moves or goes here; only the count is limited to the rows below the
                    // header. Asking for 9 under two header rows gives 6.
                    Footers = std::min(N, 8 - Header);
                } else if (N < 8) {
                    // The header may grow over footer rows, which then count as header: 7 takes in
                    // F1 and leaves F2 as the one footer. For 8 and 9 the setter isn't called, and
                    // the first layout is checked.
                    Route.Set(G, N);
                    Fixed = N;
                    Footers = std::min(2, 8 - N);
                }
                String Expected;
                for (size_t r = 0; r < Rows.size(); ++r)
                    Expected += (r ? u"|" : u"") + Rows[r];
                EXPECT_EQ(ColumnTexts(G), Expected);
                EXPECT_EQ(G->FixedFooters(), Footers);
                EXPECT_LE(G->FixedRows() + G->FixedFooters(), G->RowCount());
                if (Route.Name != std::string("SetFixedFooters") && N >= 1) {
                    // The header count can't exceed the rows left, so two header rows cut to a
                    // single row count as one.
                    EXPECT_EQ(G->FixedRows(), std::min(Fixed, G->RowCount()));
                }
                // Grown again: the new rows come in above the footer rows.
                G->SetRowCount(10);
                // A lowered footer count stays lowered when there is room again, and the footers
                // that were kept are the last rows of the ten, compared from the bottom up.
                EXPECT_EQ(G->FixedFooters(), Footers);
                for (Integer k = 1; k <= Footers; ++k)
                    EXPECT_EQ(G->Cells(1, 10 - k), Rows[Rows.size() - size_t(k)]) << "footer row " << k;
                EXPECT_LE(G->FixedRows() + G->FixedFooters(), G->RowCount());
                Free(G);
            }
}
