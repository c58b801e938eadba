// Column order and moves, clears, trims, colours, merging and splitting,
// and the raw-text queries.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

// The column-order list kept plainly: entry p names the first place of the
// column at p. Columns coming in take the places where they come in (the
// first places from there on move up); the first places of columns going
// close up.
struct TPlainColumnOrder {
    std::vector<Integer> Entries;

    void Insert(Integer First, Integer Count) {
        // Plain loops over the data: the model walks a big list thousands of
        // times in an unoptimised build.
        Integer* Entry = Entries.data();
        for (size_t i = 0; i < Entries.size(); ++i)
            if (Entry[i] >= First) Entry[i] += Count;
        for (Integer k = 0; k < Count; ++k)
            Entries.insert(Entries.begin() + First + k, First + k);
    }
    void Remove(Integer First, Integer Count) {
        Count = std::min(Count, Integer(Entries.size()) - First);
        const std::vector<Integer> Gone(Entries.begin() + First, Entries.begin() + First + Count);
        Entries.erase(Entries.begin() + First, Entries.begin() + First + Count);
        Integer* Entry = Entries.data();
        const Integer* GoneEntry = Gone.data();
        for (size_t i = 0; i < Entries.size(); ++i) {
            Integer Below = 0;
            for (size_t g = 0; g < Gone.size(); ++g)
                if (GoneEntry[g] < Entry[i]) ++Below;
            Entry[i] -= Below;
        }
    }
    void Move(Integer From, Integer To) {
        if (From >= Integer(Entries.size()) || To >= Integer(Entries.size())) return;
        const Integer Entry = Entries[size_t(From)];
        Entries.erase(Entries.begin() + From);
        Entries.insert(Entries.begin() + To, Entry);
    }
};

std::vector<Integer> EntriesOf(const TIntList& List) {
    std::vector<Integer> Entries(static_cast<size_t>(List.Count()));
    for (Integer p = 0; p < List.Count(); ++p)
        Entries[size_t(p)] = List.Items(p);
    return Entries;
}

class StructureTest : public CoreTest {
protected:
    // Cell (c, r) holds "<r>.<c>".
    void Fill(Integer Rows, Integer Cols, Integer FixedRows = 0, Integer FixedCols = 0) {
        Grid->UnHideColumnsAll();
        Grid->UnHideRowsAll();
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(FixedRows);
        Grid->SetFixedCols(FixedCols);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetGridCells(c, r, IntToStr(r) + u"." + IntToStr(c));
    }
    // The texts of a row over all real columns, "-" for an empty cell.
    String RowText(Integer ARow) {
        String S;
        for (Integer c = 0; c < Grid->AllColCount(); ++c) {
            const String T = Grid->GridCells(c, ARow);
            S += (c ? u"," : u"") + (T.empty() ? String(u"-") : T);
        }
        return S;
    }
    String Widths() {
        String S;
        for (Integer c = 0; c < Grid->ColCount(); ++c) S += (c ? u"," : u"") + IntToStr(Grid->ColWidths(c));
        return S;
    }
};

TEST_F(StructureTest, MoveColumnTakesCellsWidthFiltersAndControlsAlong) {
    Fill(4, 5);
    for (Integer c = 0; c < 5; ++c) Grid->SetColWidths(c, 10 + c);
    Grid->CellProperties(3, 2)->SetBrushColor(0x0000FF);
    Grid->Filter()->Add(3, u"a", foNONE);
    Grid->Filter()->Add(1, u"b", foAND);
    Grid->ControlList()->AddControl(3, 1, nullptr);
    Grid->ControlList()->AddControl(2, 1, nullptr);

    Grid->MoveColumn(3, 1);
    EXPECT_EQ(RowText(0), u"0.0,0.3,0.1,0.2,0.4");
    EXPECT_EQ(Widths(), u"10,13,11,12,14");
    EXPECT_EQ(Grid->Filter()->Items(0)->Column(), 1);
    EXPECT_EQ(Grid->Filter()->Items(1)->Column(), 2);
    EXPECT_EQ(Grid->ControlList()->GetControl(0)->X, 1);
    EXPECT_EQ(Grid->ControlList()->GetControl(1)->X, 3);
    ASSERT_TRUE(Grid->HasCellProperties(1, 2));
    EXPECT_EQ(Grid->CellProperties(1, 2)->OwnerCol(), 1);
    EXPECT_FALSE(Grid->HasCellProperties(3, 2));
    EXPECT_TRUE(Grid->EnhRowColMove()) << "restored after the move";

    Grid->MoveColumn(1, 4);
    EXPECT_EQ(RowText(3), u"3.0,3.1,3.2,3.4,3.3");
    Grid->MoveColumn(2, 9); // out of range: nothing
    EXPECT_EQ(RowText(3), u"3.0,3.1,3.2,3.4,3.3");
}

TEST_F(StructureTest, MoveColumnWithHiddenColumnsAndRowsMovesTheParkedCellsToo) {
    Fill(6, 6);
    Grid->HideColumn(1);
    Grid->HideRows(2, 3);
    ASSERT_EQ(Grid->ColCount(), 5);
    // Displayed 1 is real 2, displayed 3 is real 4.
    Grid->MoveColumn(1, 3);
    EXPECT_EQ(RowText(0), u"0.0,0.1,0.3,0.4,0.2,0.5");
    EXPECT_TRUE(Grid->IsHiddenColumn(1));
    EXPECT_EQ(Grid->ColumnOrder()->Count(), 6) << "every column has its place, the hidden one too";
    Grid->UnHideRows(2, 3);
    Grid->UnHideColumnsAll();
    EXPECT_EQ(RowText(2), u"2.0,2.1,2.3,2.4,2.2,2.5");
    EXPECT_EQ(RowText(3), u"3.0,3.1,3.3,3.4,3.2,3.5");
    // A move past the columns shown when the order started is kept too.
    Grid->HideColumn(0);
    Grid->ArrangeColumn(0, 4);
    Grid->ResetColumnOrder();
    EXPECT_EQ(RowText(2), u"2.0,2.1,2.2,2.3,2.4,2.5");
}

TEST_F(StructureTest, ColumnOrderTranslatesPositionsAndResets) {
    Fill(3, 5);
    EXPECT_EQ(Grid->ColumnPosition(3), 3) << "no order yet: the argument itself";
    EXPECT_EQ(Grid->ColumnOrder()->Count(), 0);
    Grid->MoveColumn(4, 1);
    Grid->ArrangeColumn(0, 2);
    // Positions now hold the initial columns 4, 1, 0, 2, 3.
    EXPECT_EQ(RowText(0), u"0.4,0.1,0.0,0.2,0.3");
    EXPECT_EQ(Grid->ColumnPosition(4), 0);
    EXPECT_EQ(Grid->ColumnPosition(0), 2);
    EXPECT_EQ(Grid->ColumnAtPosition(0), 4);
    EXPECT_EQ(Grid->ColumnAtPosition(4), 3);
    Grid->HideColumn(2);
    Grid->ResetColumnOrder();
    EXPECT_EQ(Grid->NumHiddenColumns(), 0);
    EXPECT_EQ(RowText(0), u"0.0,0.1,0.2,0.3,0.4");
    for (Integer c = 0; c < 5; ++c) EXPECT_EQ(Grid->ColumnOrder()->Items(c), c);
}

// Inserts, removals and moves anywhere, on the list the grid keeps and on
// one a program wrote with a repeated entry: the list and its readers answer
// as the plain list does after every step.
TEST_F(StructureTest, ColumnOrderListFollowsEveryInsertRemovalAndMove) {
    for (const bool Repeated : {false, true}) {
        SCOPED_TRACE(Repeated ? "a program's list with a repeated entry" : "the grid's own list");
        Fill(2, 12);
        Grid->MoveColumn(2, 9);
        if (Repeated) Grid->ColumnOrder()->SetItems(4, Grid->ColumnOrder()->Items(7));
        TPlainColumnOrder Plain{EntriesOf(*Grid->ColumnOrder())};
        std::mt19937 Random(Repeated ? 7 : 3);
        auto Below = [&Random](Integer N) { return Integer(Random() % unsigned(N)); };
        for (Integer Step = 0; Step < 400; ++Step) {
            const Integer Cols = Grid->ColCount(), Kind = Below(3), At = Below(Cols + 1),
                          Count = 1 + Below(3);
            SCOPED_TRACE(::testing::Message()
                         << "step " << Step << " kind " << Kind << " at " << At << " count " << Count);
            if (Kind == 0 && Cols < 30) {
                Grid->InsertCols(At, Count);
                Plain.Insert(At, Count);
            } else if (Kind == 1 && At < Cols && Cols - std::min(Count, Cols - At) >= 4) {
                Grid->RemoveCols(At, Count);
                Plain.Remove(At, Count);
            } else if (Kind == 2 && At < Cols) {
                const Integer To = Below(Cols);
                Grid->MoveColumn(At, To);
                Plain.Move(At, To);
            }
            ASSERT_EQ(EntriesOf(*Grid->ColumnOrder()), Plain.Entries);
            for (Integer c = 0; c < Grid->ColCount(); ++c) {
                const auto Found = std::find(Plain.Entries.begin(), Plain.Entries.end(), c);
                ASSERT_EQ(Grid->ColumnPosition(c),
                          Found == Plain.Entries.end() ? c : Integer(Found - Plain.Entries.begin()))
                    << "column " << c;
                ASSERT_EQ(Grid->ColumnAtPosition(c), Plain.Entries[size_t(c)]) << "position " << c;
            }
        }
    }
}

// Once a move has filled the column-order list of a big grid, columns
// inserted and removed at its end one edit after another cost each edit what
// it touches, not a pass over the list.
TEST_F(StructureTest, ColumnEditsAtTheEndOfABigOrderedGridLoads) {
    constexpr Integer Cols = 100000, Edits = 2000;
    Grid->SetRowCount(2);
    Grid->SetColCount(Cols);
    // The last column's first place stands near the front.
    Grid->MoveColumn(Cols - 1, 2);
    TPlainColumnOrder Plain{EntriesOf(*Grid->ColumnOrder())};
    // Inserts and removals of one to three columns within the last few.
    struct TEdit {
        bool Insert;
        Integer At, Count;
    };
    std::vector<TEdit> Chain;
    std::mt19937 Random(11);
    Integer Count = Cols;
    for (Integer k = 0; k < Edits; ++k) {
        const bool Insert = Random() % 2 == 0;
        const Integer At = Count - Integer(Random() % (Insert ? 7 : 6)) - (Insert ? 0 : 1);
        const Integer N =
            Insert ? 1 + Integer(Random() % 3) : std::min(1 + Integer(Random() % 3), Count - At);
        Chain.push_back({Insert, At, N});
        if (Insert)
            Plain.Insert(At, N);
        else
            Plain.Remove(At, N);
        Count += Insert ? N : -N;
    }
    const TChildRun Run = RunInChild(
        [&] {
            // A few hundredths of a second; a pass over the list at every
            // edit takes many seconds.
            const rlimit Limit{5, 5};
            setrlimit(RLIMIT_CPU, &Limit);
            for (const TEdit& Edit : Chain)
                if (Edit.Insert)
                    Grid->InsertCols(Edit.At, Edit.Count);
                else
                    Grid->RemoveCols(Edit.At, Edit.Count);
            if (Grid->ColCount() != Count) return 1;
            if (EntriesOf(*Grid->ColumnOrder()) != Plain.Entries) return 2;
            for (Integer p = 0; p < Count; ++p)
                if (Grid->ColumnPosition(Plain.Entries[size_t(p)]) != p) return 3;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

TEST_F(StructureTest, ColumnByHeaderReadsRowZeroAlsoWhenItIsHidden) {
    Fill(4, 4);
    Grid->SetGridCells(2, 0, u"Name");
    Grid->SetGridCells(3, 0, u"name");
    EXPECT_EQ(Grid->ColumnByHeader(u"name"), 3) << "case counts";
    EXPECT_EQ(Grid->ColumnByHeader(u"Nothing"), -1);
    Grid->HideColumn(2);
    Grid->HideRow(0);
    EXPECT_EQ(Grid->ColumnByHeader(u"Name"), 2) << "a real column, read from the parked row";
}

TEST_F(StructureTest, MoveRowLandsAtTheTargetWithHiddenRowsRecordsAndFlags) {
    Fill(10, 2);
    Grid->ShowModified()->SetEnabled(true);
    Grid->SetRowHeights(2, 40);
    Grid->CellProperties(1, 2)->SetBrushColor(0x00FF00);
    Grid->HideRow(4); // real 4; displayed 4 is now real 5
    Grid->ControlList()->AddControl(0, 2, nullptr);

    Grid->MoveRow(2, 6); // real 2 goes after real 7
    EXPECT_EQ(Grid->GridCells(0, 6), u"2.0");
    EXPECT_EQ(Grid->RowHeights(6), 40);
    ASSERT_TRUE(Grid->HasCellProperties(1, 6));
    EXPECT_EQ(Grid->CellProperties(1, 6)->OwnerRow(), 6);
    // The control names its real row, displayed at 6 past the hidden row.
    EXPECT_EQ(Grid->ControlList()->GetControl(0)->Y, 7);
    EXPECT_EQ(Grid->DisplRowIndex(Grid->ControlList()->GetControl(0)->Y), 6);
    EXPECT_TRUE(Grid->IsHiddenRow(3)) << "the hidden row moves up with the rows after the moved one";
    Grid->UnHideRowsAll();
    String Order;
    for (Integer r = 0; r < Grid->RowCount(); ++r) Order += Grid->GridCells(0, r).substr(0, 1);
    EXPECT_EQ(Order, u"0134567289");
}

// The footer rows stay the last rows through every row edit, whichever
// kind of footer the grid has: fixed footer rows, or the floating footer's
// last row. Nothing moves into, out of or past them; a target among them
// or after them is the end of the rows above them. A chain of edits on one
// grid against the rows kept plainly.
TEST_F(StructureTest, RowEditsKeepTheFooterRowsLast) {
    struct TPlainRows {
        std::vector<String> Rows;
        Integer Fixed = 1, Footers = 0;
        Integer Count() const { return Integer(Rows.size()); }
        Integer BodyEnd() const { return Count() - Footers; }
        void MoveBlock(Integer From, Integer N, Integer To) {
            std::vector<String> Block(Rows.begin() + From, Rows.begin() + From + N);
            Rows.erase(Rows.begin() + From, Rows.begin() + From + N);
            Rows.insert(Rows.begin() + To, Block.begin(), Block.end());
        }
        void MoveRow(Integer From, Integer To) {
            if (From < Fixed || From >= BodyEnd() || To < Fixed || To >= Count()) return;
            MoveBlock(From, 1, std::min(To, BodyEnd() - 1));
        }
        void MoveRows(Integer From, Integer To, Integer N) {
            if (From == To || N <= 0 || From < Fixed || From >= BodyEnd() || To < Fixed || To > Count())
                return;
            To = std::min(To, BodyEnd());
            N = std::min(N, BodyEnd() - From);
            MoveBlock(From, N, std::clamp(From + N < To ? To - N : To, Fixed, BodyEnd() - N));
        }
        void SwapRows(Integer A, Integer B) {
            if (A == B || std::min(A, B) < Fixed || std::max(A, B) >= BodyEnd()) return;
            std::swap(Rows[size_t(A)], Rows[size_t(B)]);
        }
        void InsertRows(Integer At, Integer N) {
            Rows.insert(Rows.begin() + std::min(At, BodyEnd()), size_t(N), String());
        }
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Edit;
        std::function<void(TPlainRows&, Integer)> Plain;
    } Edits[] = {
        {"MoveRow onto the last row", [](TTestCore* G, Integer N) { G->MoveRow(1, N - 1); },
         [](TPlainRows& P, Integer N) { P.MoveRow(1, N - 1); }},
        {"MoveRow of the last row", [](TTestCore* G, Integer N) { G->MoveRow(N - 1, 1); },
         [](TPlainRows& P, Integer N) { P.MoveRow(N - 1, 1); }},
        {"MoveRows after the last row", [](TTestCore* G, Integer N) { G->MoveRows(1, N, 2); },
         [](TPlainRows& P, Integer N) { P.MoveRows(1, N, 2); }},
        {"MoveRows of the last row", [](TTestCore* G, Integer N) { G->MoveRows(N - 1, 1, 1); },
         [](TPlainRows& P, Integer N) { P.MoveRows(N - 1, 1, 1); }},
        {"MoveRows of a block reaching the last row",
         [](TTestCore* G, Integer N) { G->MoveRows(N - 3, 1, 3); },
         [](TPlainRows& P, Integer N) { P.MoveRows(N - 3, 1, 3); }},
        {"SwapRows with the last row", [](TTestCore* G, Integer N) { G->SwapRows(1, N - 1); },
         [](TPlainRows& P, Integer N) { P.SwapRows(1, N - 1); }},
        {"SwapRows of the last two", [](TTestCore* G, Integer N) { G->SwapRows(N - 2, N - 1); },
         [](TPlainRows& P, Integer N) { P.SwapRows(N - 2, N - 1); }},
        {"SwapRows of two data rows", [](TTestCore* G, Integer) { G->SwapRows(1, 3); },
         [](TPlainRows& P, Integer) { P.SwapRows(1, 3); }},
        {"MoveRow up from the row before last", [](TTestCore* G, Integer N) { G->MoveRow(N - 2, 2); },
         [](TPlainRows& P, Integer N) { P.MoveRow(N - 2, 2); }},
        {"InsertRows at the end", [](TTestCore* G, Integer N) { G->InsertRows(N, 1); },
         [](TPlainRows& P, Integer N) { P.InsertRows(N, 1); }},
        {"InsertRows past the end", [](TTestCore* G, Integer N) { G->InsertRows(N + 3, 2); },
         [](TPlainRows& P, Integer N) { P.InsertRows(N + 3, 2); }},
        {"AddRow", [](TTestCore* G, Integer) { G->AddRow(); },
         [](TPlainRows& P, Integer N) { P.InsertRows(N, 1); }},
        {"InsertRows before the last row", [](TTestCore* G, Integer N) { G->InsertRows(N - 1, 1); },
         [](TPlainRows& P, Integer N) { P.InsertRows(N - 1, 1); }},
        {"MoveRows onto the last row", [](TTestCore* G, Integer N) { G->MoveRows(2, N - 1, 2); },
         [](TPlainRows& P, Integer N) { P.MoveRows(2, N - 1, 2); }},
        {"MoveRow onto the row before last", [](TTestCore* G, Integer N) { G->MoveRow(1, N - 2); },
         [](TPlainRows& P, Integer N) { P.MoveRow(1, N - 2); }},
    };
    const struct {
        const char* Name;
        Integer FixedFooters;
        bool Floating;
    } Kinds[] = {{"no footer", 0, false},
                 {"one fixed footer row", 1, false},
                 {"two fixed footer rows", 2, false},
                 {"floating footer", 0, true}};
    for (const auto& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        TPlainRows Plain;
        Plain.Footers = Kind.Floating ? 1 : Kind.FixedFooters;
        Plain.Rows = {u"H", u"a", u"b", u"c", u"d", u"e"};
        for (Integer f = 0; f < Plain.Footers; ++f)
            Plain.Rows.push_back(u"F" + IntToStr(f));
        Fill(Plain.Count(), 2, 1, 1);
        for (Integer r = 0; r < Plain.Count(); ++r)
            Grid->SetCells(1, r, Plain.Rows[size_t(r)]);
        Grid->SetFixedFooters(Kind.FixedFooters);
        Grid->FloatingFooter()->SetVisible(Kind.Floating);
        for (const auto& Edit : Edits) {
            SCOPED_TRACE(Edit.Name);
            const Integer N = Grid->RowCount();
            Edit.Edit(Grid, N);
            Edit.Plain(Plain, N);
            std::vector<String> Shown;
            for (Integer r = 0; r < Grid->RowCount(); ++r)
                Shown.push_back(Grid->Cells(1, r));
            ASSERT_EQ(Shown, Plain.Rows);
            EXPECT_EQ(Grid->FixedFooters(), Kind.FixedFooters);
        }
        Grid->FloatingFooter()->SetVisible(false);
        Grid->SetFixedFooters(0);
    }
}

// The fixed rows and the footer rows never take part in a removal or a
// hide, whichever route names them: a check box, a selection, a list, a
// duplicate text or a filter. Each route runs with 0, 1 and 2 footer rows,
// and its state marks the fixed row and every footer row like the data rows
// it takes (or, for the routes taking the unmarked rows, leaves them
// unmarked): those rows stay, and only the data rows named go.
TEST_F(StructureTest, RowRemovalsLeaveTheFixedAndFooterRows) {
    // Data rows a..e at 1..5; the marked data rows are 1 and 3.
    const std::vector<Integer> MarkedData = {1, 3};
    const struct {
        const char* Name;
        bool TakesMarked; // the fixed and footer rows are marked too
        std::function<void(TTestCore*, const std::vector<Integer>&)> Act;
        std::vector<String> DataAfter;
    } Routes[] = {
        {"RemoveCheckedRows of the checked",
         true,
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveCheckedRows(2, true); },
         {u"b", u"d", u"e"}},
        {"RemoveCheckedRows of the unchecked",
         false,
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveCheckedRows(2, false); },
         {u"a", u"c"}},
        {"RemoveRowList",
         true,
         [](TTestCore* G, const std::vector<Integer>& M) { G->RemoveRowList(M); },
         {u"b", u"d", u"e"}},
        {"RemoveSelectedRows, disjunct",
         true,
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveSelectedRows(); },
         {u"b", u"d", u"e"}},
        {"RemoveUnSelectedRows, disjunct",
         false,
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveUnSelectedRows(); },
         {u"a", u"c"}},
        {"HideSelectedRows",
         true,
         [](TTestCore* G, const std::vector<Integer>&) { G->HideSelectedRows(); },
         {u"b", u"d", u"e"}},
        {"HideUnSelectedRows",
         false,
         [](TTestCore* G, const std::vector<Integer>&) { G->HideUnSelectedRows(); },
         {u"a", u"c"}},
        {"RemoveSelectedRows of a range down to the last row",
         true,
         [](TTestCore* G, const std::vector<Integer>&) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = false;
             G->SetSelection(TGridRect{1, 3, 1, G->RowCount() - 1});
             G->RemoveSelectedRows();
         },
         {u"a", u"b"}},
        {"RemoveUnSelectedRows of a range down to the last row",
         true,
         [](TTestCore* G, const std::vector<Integer>&) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = false;
             G->SetSelection(TGridRect{1, 2, 1, G->RowCount() - 1});
             G->RemoveUnSelectedRows();
         },
         {u"b", u"c", u"d", u"e"}},
        {"RemoveDuplicates",
         true,
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveDuplicates(3, true); },
         {u"a", u"b", u"d"}},
        {"a filter",
         true,
         [](TTestCore* G, const std::vector<Integer>&) {
             G->Filter()->Add(1, u"a", foNONE);
             G->ApplyFilter();
         },
         {u"a"}},
    };
    for (const auto& Route : Routes)
        for (Integer Footers = 0; Footers <= 2; ++Footers) {
            SCOPED_TRACE(std::string(Route.Name) + ", footers " + std::to_string(Footers));
            Grid->RemoveAllFilters();
            Grid->SetFixedFooters(0);
            Grid->ClearRowSelect();
            Fill(6 + Footers, 4, 1, 1);
            Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
            const Integer N = Grid->RowCount();
            std::vector<Integer> Marked;
            if (Route.TakesMarked) Marked.push_back(0);
            Marked.insert(Marked.end(), MarkedData.begin(), MarkedData.end());
            if (Route.TakesMarked)
                for (Integer r = 6; r < N; ++r)
                    Marked.push_back(r);
            // Column 3 repeats "x", "z" and the footers' "x" and "z": only
            // the data rows 3 and 5 repeat an earlier data row.
            const char16_t* Keys[] = {u"x", u"x", u"y", u"x", u"z", u"z", u"x", u"z"};
            std::vector<String> Want = {u"H"};
            for (Integer r = 0; r < N; ++r) {
                const bool IsMarked = std::find(Marked.begin(), Marked.end(), r) != Marked.end();
                const String Text = r == 0  ? String(u"H")
                                    : r < 6 ? String(1, char16_t(u'a' + r - 1))
                                            : u"F" + IntToStr(r - 6);
                Grid->SetCells(1, r, Text);
                Grid->AddCheckBox(2, r, IsMarked, false);
                Grid->SetCells(3, r, Keys[r]);
                if (IsMarked) Grid->SetRowSelect(r, true);
            }
            Want.insert(Want.end(), Route.DataAfter.begin(), Route.DataAfter.end());
            for (Integer f = 0; f < Footers; ++f)
                Want.push_back(u"F" + IntToStr(f));
            Grid->SetFixedFooters(Footers);
            Route.Act(Grid, Marked);
            std::vector<String> Shown;
            for (Integer r = 0; r < Grid->RowCount(); ++r)
                Shown.push_back(Grid->Cells(1, r));
            EXPECT_EQ(Shown, Want);
            EXPECT_EQ(Grid->FixedFooters(), Footers);
        }
    Grid->RemoveAllFilters();
}

// A column added at the end comes after the last real column, hidden ones
// included, and before the right fixed columns, whichever route adds it.
TEST_F(StructureTest, ColumnsAddedAtTheEndFollowTheHiddenColumns) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Add;
        Integer Added;
    } Routes[] = {
        {"AddColumn", [](TTestCore* G) { G->AddColumn(); }, 1},
        {"InsertCols at the end", [](TTestCore* G) { G->InsertCols(G->AllColCount(), 2); }, 2},
        {"InsertCols past the end", [](TTestCore* G) { G->InsertCols(G->AllColCount() + 3, 1); }, 1},
        {"SetColCount growing", [](TTestCore* G) { G->SetColCount(G->ColCount() + 2); }, 2},
    };
    const struct {
        const char* Name;
        Integer HideFrom, HideTo; // real columns, -1 for none
    } Hidings[] = {
        {"none hidden", -1, -1}, {"two middle hidden", 2, 3}, {"the last data column hidden", 4, 4}};
    for (const auto& Route : Routes)
        for (const auto& Hiding : Hidings)
            for (Integer RightFixed = 0; RightFixed <= 1; ++RightFixed) {
                SCOPED_TRACE(std::string(Route.Name) + ", " + Hiding.Name + ", right fixed " +
                             std::to_string(RightFixed));
                Grid->SetFixedRightCols(0);
                Fill(3, 5 + RightFixed, 1, 1);
                std::vector<String> Want;
                for (Integer c = 0; c < 5 + RightFixed; ++c) {
                    Grid->SetCells(c, 1, u"c" + IntToStr(c));
                    Want.push_back(u"c" + IntToStr(c));
                }
                Want.insert(Want.begin() + 5, size_t(Route.Added), String());
                Grid->SetFixedRightCols(RightFixed);
                if (Hiding.HideFrom >= 0) Grid->HideColumns(Hiding.HideFrom, Hiding.HideTo);
                Route.Add(Grid);
                Grid->UnHideColumnsAll();
                std::vector<String> Row;
                for (Integer c = 0; c < Grid->ColCount(); ++c)
                    Row.push_back(Grid->Cells(c, 1));
                EXPECT_EQ(Row, Want);
            }
    Grid->SetFixedRightCols(0);
}

TEST_F(StructureTest, ClearsCoverTheirAreas) {
    struct Case {
        const char* Name;
        std::function<void(TTestCore*)> Clear;
        std::vector<const char16_t*> Rows;
    };
    // 5 x 4, one fixed row and column, one footer row, one right fixed column.
    const Case Cases[] = {
        {"ClearRows", [](TTestCore* G) { G->ClearRows(1, 2); },
         {u"0.0,0.1,0.2,0.3", u"-,-,-,-", u"-,-,-,-", u"3.0,3.1,3.2,3.3", u"4.0,4.1,4.2,4.3"}},
        {"ClearCols", [](TTestCore* G) { G->ClearCols(2, 1); },
         {u"0.0,0.1,-,0.3", u"1.0,1.1,-,1.3", u"2.0,2.1,-,2.3", u"3.0,3.1,-,3.3", u"4.0,4.1,-,4.3"}},
        {"ClearNormalRows", [](TTestCore* G) { G->ClearNormalRows(0, 2); },
         {u"0.0,-,-,0.3", u"1.0,-,-,1.3", u"2.0,2.1,2.2,2.3", u"3.0,3.1,3.2,3.3", u"4.0,4.1,4.2,4.3"}},
        {"ClearNormalCols", [](TTestCore* G) { G->ClearNormalCols(0, 2); },
         {u"0.0,0.1,0.2,0.3", u"-,-,1.2,1.3", u"-,-,2.2,2.3", u"-,-,3.2,3.3", u"4.0,4.1,4.2,4.3"}},
        {"ClearNormalCells", [](TTestCore* G) { G->ClearNormalCells(); },
         {u"0.0,0.1,0.2,0.3", u"1.0,-,-,1.3", u"2.0,-,-,2.3", u"3.0,-,-,3.3", u"4.0,4.1,4.2,4.3"}},
        {"count below one", [](TTestCore* G) { G->ClearRows(1, 0); G->ClearCols(1, -1); },
         {u"0.0,0.1,0.2,0.3", u"1.0,1.1,1.2,1.3", u"2.0,2.1,2.2,2.3", u"3.0,3.1,3.2,3.3", u"4.0,4.1,4.2,4.3"}},
        {"Clear", [](TTestCore* G) { G->Clear(); },
         {u"-,-,-,-", u"-,-,-,-", u"-,-,-,-", u"-,-,-,-", u"-,-,-,-"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fill(5, 4, 1, 1);
        Grid->SetFixedFooters(1);
        Grid->SetFixedRightCols(1);
        C.Clear(Grid);
        for (Integer r = 0; r < 5; ++r) EXPECT_EQ(RowText(r), C.Rows[size_t(r)]) << r;
    }
}

TEST_F(StructureTest, ClearRectFreesRecordsAndLowersTheFlagOnlyWhenNoRecordIsLeft) {
    Fill(4, 4);
    Grid->CellProperties(1, 1)->SetBrushColor(0x0000FF);
    Grid->CellProperties(3, 3)->SetBrushColor(0x0000FF);
    Grid->ClearRect(0, 0, 1, 1);
    EXPECT_FALSE(Grid->HasCellProperties(1, 1));
    EXPECT_TRUE(Grid->HasCellProps()) << "a part of the grid";

    Grid->SetClearTextOnly(true);
    Grid->ClearRect(0, 0, 3, 3);
    EXPECT_TRUE(Grid->HasCellProperties(3, 3)) << "texts only";
    EXPECT_TRUE(Grid->HasCellProps());
    Grid->SetClearTextOnly(false);

    // A record in a hidden column beyond the displayed ones stays counted:
    // clearing the displayed width leaves it, and it is freed later (LSan).
    Grid->HideColumn(3);
    Grid->ClearRect(0, 0, Grid->ColCount() - 1, 3);
    EXPECT_TRUE(Grid->HasCellProps());
    EXPECT_TRUE(Grid->HasCellProperties(3, 3));
    Grid->ClearRect(0, 0, Grid->AllColCount() - 1, 3);
    EXPECT_FALSE(Grid->HasCellProperties(3, 3));
    EXPECT_FALSE(Grid->HasCellProps()) << "the whole grid";
}

TEST_F(StructureTest, SaveHiddenCellsMapsDisplayedColumns) {
    Fill(2, 4);
    Grid->SetGridCells(2, 0, u"  x\t");
    Grid->SetGridCells(3, 0, u" y ");
    Grid->HideColumn(1);
    Grid->TrimRect(1, 0, 2, 0); // real 1 and 2
    EXPECT_EQ(Grid->GridCells(2, 0), u"x");
    EXPECT_EQ(Grid->GridCells(3, 0), u" y ");
    Grid->SetSaveHiddenCells(true);
    Grid->TrimRow(0); // displayed 0 .. 2: real 0, 2, 3
    EXPECT_EQ(Grid->GridCells(3, 0), u"y");
    Grid->ClearRect(1, 1, 1, 1); // displayed 1 is real 2
    EXPECT_EQ(RowText(1), u"1.0,1.1,-,1.3");
    Grid->ColorRect(2, 0, 2, 1, 0x123456);
    EXPECT_EQ(Grid->CellProperties(3, 1)->BrushColor(), 0x123456);
    EXPECT_FALSE(Grid->HasCellProperties(2, 1));
}

TEST_F(StructureTest, ClearAllShowsAndClearsEverything) {
    Fill(6, 4);
    Grid->CellProperties(1, 4)->SetBrushColor(0x0000FF);
    Grid->HideColumn(1);
    Grid->HideRows(3, 4);
    Grid->ClearAll();
    EXPECT_EQ(Grid->NumHiddenColumns(), 0);
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    EXPECT_EQ(Grid->RowCount(), 6);
    for (Integer r = 0; r < 6; ++r) EXPECT_EQ(RowText(r), u"-,-,-,-");
    EXPECT_FALSE(Grid->HasCellProperties(1, 4));
}

TEST_F(StructureTest, RowsAndColumnsThatLeaveThroughTheCountsComeBackEmpty) {
    // Rows and columns that leave through the counts take their texts,
    // records and owned graphics along, whatever structure edits came
    // before; the parked cells of a hidden row that stays come back whole.
    struct Case {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
        Integer KeptRows, KeptCols; // real rows and columns that keep their cells
        Integer Rows;               // rows in the end, the hidden one shown again
    };
    const Case Cases[] = {
        {"RowCount 8 -> 3 -> 8", [](TTestCore* G) { G->SetRowCount(3); G->SetRowCount(8); }, 4, 6, 9},
        {"ColCount 6 -> 2 -> 6", [](TTestCore* G) { G->SetColCount(2); G->SetColCount(6); }, 8, 2, 8},
        {"rows inserted and removed, then RowCount 8 -> 3 -> 8",
         [](TTestCore* G) {
             G->InsertRows(1, 2);
             G->RemoveRows(1, 2);
             G->SetRowCount(3);
             G->SetRowCount(8);
         },
         4, 6, 9},
        {"columns inserted and removed, then ColCount 6 -> 2 -> 6",
         [](TTestCore* G) {
             G->InsertCols(1, 2);
             G->RemoveCols(1, 2);
             G->SetColCount(2);
             G->SetColCount(6);
         },
         8, 2, 8},
        {"sorted down and up, then RowCount 8 -> 3 -> 8",
         [](TTestCore* G) {
             G->Sort(0, sdDescending);
             G->Sort(0, sdAscending);
             G->SetRowCount(3);
             G->SetRowCount(8);
         },
         4, 6, 9},
    };
    // Cells with a record: a check box and a comment (owned graphics), a
    // colour, and two on the row that is hidden meanwhile.
    const std::vector<std::pair<Integer, Integer>> Records = {{1, 5}, {4, 6}, {5, 1}, {3, 2}, {4, 2}};
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        Fill(8, 6);
        Grid->AddCheckBox(1, 5, true, false);
        Grid->AddComment(4, 6, u"note");
        Grid->CellProperties(5, 1)->SetBrushColor(0x0000FF);
        Grid->CellProperties(3, 2)->SetBrushColor(0x00FF00);
        Grid->AddCheckBox(4, 2, true, false);
        Grid->HideRow(2);
        Each.Edit(Grid);
        Grid->UnHideRowsAll();
        ASSERT_EQ(Grid->RowCount(), Each.Rows);
        ASSERT_EQ(Grid->ColCount(), 6);
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c) {
                const bool Kept = r < Each.KeptRows && c < Each.KeptCols;
                EXPECT_EQ(Grid->GridCells(c, r), Kept ? IntToStr(r) + u"." + IntToStr(c) : String()) << c << "," << r;
                const bool Record = Kept && std::count(Records.begin(), Records.end(), std::make_pair(c, r)) > 0;
                EXPECT_EQ(Grid->HasCellProperties(c, r), Record) << c << "," << r;
            }
        if (Each.KeptCols > 3) {
            EXPECT_EQ(Grid->CellProperties(3, 2)->BrushColor(), 0x00FF00);
        }
    }
}

TEST_F(StructureTest, MergeColsJoinsTrimmedTextsAndRemovesTheSecond) {
    Fill(3, 4, 1, 0);
    Grid->SetGridCells(2, 2, String());
    Grid->MergeCols(1, 2, u" ");
    EXPECT_EQ(RowText(0), u"0.0,0.1,0.3") << "the fixed row keeps its text";
    EXPECT_EQ(RowText(1), u"1.0,1.1 1.2,1.3");
    EXPECT_EQ(RowText(2), u"2.0,2.1,2.3") << "trimmed";
}

TEST_F(StructureTest, MergingRunsAndSplitting) {
    Fill(8, 4, 1, 1);
    const char16_t* Down[] = {u"A", u"A", u"B", u"B", u"B", u"C", u"C"};
    for (Integer r = 1; r < 8; ++r) Grid->SetGridCells(1, r, Down[r - 1]);
    Grid->SetFixedFooters(1); // the second C is a footer: C stays alone
    Grid->MergeColumnCells(1, true);
    EXPECT_EQ(Grid->CellSpan(1, 1).Y, 1);
    EXPECT_EQ(Grid->CellSpan(1, 3).Y, 2);
    EXPECT_FALSE(Grid->IsMergedCell(1, 6));
    EXPECT_EQ(Grid->MergeCount(), 2);

    // Along a row: a single cell is never merged.
    for (Integer c = 0; c < 4; ++c) Grid->SetGridCells(c, 0, c < 3 ? u"H" : u"X");
    Grid->MergeRowCells(0, true);
    EXPECT_EQ(Grid->CellSpan(1, 0).X, 1);
    EXPECT_FALSE(Grid->IsMergedCell(3, 0));
    EXPECT_EQ(Grid->MergeCount(), 3);

    Grid->SplitColumnCells(1);
    EXPECT_FALSE(Grid->IsMergedCell(1, 1));
    EXPECT_FALSE(Grid->IsMergedCell(1, 4));
    EXPECT_TRUE(Grid->IsMergedCell(1, 0)) << "a row merge stays";
    Grid->SplitRowCells(0);
    EXPECT_FALSE(Grid->IsMergedCell(1, 0));

    Grid->MergeCells(1, 2, 2, 3);
    Grid->MergeCells(0, 6, 3, 1);
    Grid->SplitAllCells();
    for (Integer r = 0; r < 8; ++r)
        for (Integer c = 0; c < 4; ++c) EXPECT_FALSE(Grid->IsMergedCell(c, r)) << c << "," << r;
}

TEST_F(StructureTest, RemoveCheckedRowsRemovesOnlyRowsWithABoxInThatState) {
    struct Case {
        bool RemoveChecked;
        const char16_t* Left;
    };
    // Rows 1 .. 7 normal; boxes in column 1: rows 2, 3 and 6 checked, rows 4
    // and 7 unchecked, rows 1 and 5 without a box; row 1 hidden meanwhile.
    const Case Cases[] = {{true, u"0,1,4,5,7"}, {false, u"0,1,2,3,5,6"}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.RemoveChecked);
        Fill(8, 3, 1, 1);
        for (Integer r : {2, 3, 6}) Grid->AddCheckBox(1, r, true, false);
        for (Integer r : {4, 7}) Grid->AddCheckBox(1, r, false, false);
        Grid->HideRow(1);
        Grid->RemoveCheckedRows(1, C.RemoveChecked);
        Grid->UnHideRowsAll();
        String Left;
        for (Integer r = 0; r < Grid->RowCount(); ++r) Left += (r ? u"," : u"") + Grid->GridCells(0, r).substr(0, 1);
        EXPECT_EQ(Left, C.Left);
    }
}

TEST_F(StructureTest, RawTextQueries) {
    Fill(3, 3);
    Grid->SetGridCells(1, 1, u"|\\wide");
    Grid->SetGridCells(2, 1, u"a|\\b");
    EXPECT_TRUE(Grid->IsWideCell(1, 1));
    EXPECT_FALSE(Grid->IsWideCell(2, 1)) << "the marker must start the text";
    Integer C = -7, R = -7;
    EXPECT_FALSE(Grid->IsCell(u"none", C, R));
    EXPECT_EQ(C, -7);
    EXPECT_EQ(R, -7);
    Grid->SetGridCells(2, 0, u"2.0");
    EXPECT_TRUE(Grid->IsCell(u"2.0", C, R));
    EXPECT_EQ(C, 2) << "row by row: (2, 0) comes before (0, 2)";
    EXPECT_EQ(R, 0);
    Grid->SetWideCells(0, 0, u"w");
    EXPECT_EQ(Grid->WideCells(0, 0), u"w");
}

} // namespace

namespace {

// Rows 2 and 5 are group nodes; the grid is grouped by real column 3.
TEST_F(StructureTest, MovingOntoTheFirstNormalColumnKeepsGroupCaptionsAndMerges) {
    // Grouped on column 5 (A for rows 1..3, B for 4..6) with merged header
    // rows: the header rows stand at 1 and 5, captions in column 1.
    auto* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(6);
    G->SetRowCount(7);
    G->SetFixedCols(1);
    G->SetFixedRows(1);
    G->SortSettings()->SetAutoSortForGrouping(false);
    G->Grouping()->SetMergeHeader(true);
    for (Integer r = 0; r < 7; ++r)
        for (Integer c = 0; c < 5; ++c) G->SetGridCells(c, r, IntToStr(r) + u"." + IntToStr(c));
    for (Integer r = 1; r < 7; ++r)
        G->SetGridCells(5, r, r <= 3 ? u"Group A" : u"Group B");
    G->Group(5);
    ASSERT_EQ(G->GroupColumn(), 5);
    ASSERT_EQ(G->GridCells(1, 1), u"Group A");
    ASSERT_EQ(G->GridCells(1, 5), u"Group B");

    G->MoveColumn(3, 1);
    EXPECT_EQ(G->GridCells(1, 1), u"Group A") << "the caption stays in the first normal column";
    EXPECT_EQ(G->GridCells(1, 5), u"Group B");
    EXPECT_EQ(G->GridCells(1, 2), u"1.3") << "a normal row's cells move";
    EXPECT_EQ(G->CellSpan(1, 1).X, 3) << "header rows merged again over the normal columns";
    EXPECT_EQ(G->CellSpan(1, 5).X, 3);
    Free(G);
}

} // namespace

namespace {

class SelectedEditsTest : public StructureTest {
protected:
    // The first texts of column 0 down the rows ("0.0" -> "0").
    String Rows() {
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) S += Grid->GridCells(0, r).substr(0, Grid->GridCells(0, r).find(u'.'));
        return S;
    }
    String Cols() {
        String S;
        for (Integer c = 0; c < Grid->AllColCount(); ++c) {
            const String T = Grid->GridCells(c, 0);
            S += T.size() > 2 ? T.substr(2) : String(u"-");
        }
        return S;
    }
};

TEST_F(SelectedEditsTest, RemovingSelectedAndUnselectedRows) {
    struct Case {
        const char* Name;
        bool Disjunct;
        bool Remove; // RemoveSelectedRows, else RemoveUnSelectedRows
        const char16_t* Left;
    };
    // Ten rows, one fixed row and one footer; rows 2, 3, 5 and 8 selected,
    // or the rectangle 3 .. 5.
    const Case Cases[] = {
        {"disjunct, selected", true, true, u"01467" u"9"},
        {"disjunct, unselected", true, false, u"02358" u"9"},
        {"rectangle, selected", false, true, u"01267" u"89"},
        {"rectangle, unselected: the footer stays", false, false, u"0345" u"9"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fill(10, 3, 1, 1);
        Grid->SetFixedFooters(1);
        Grid->MouseActions()->SetDisjunctRowSelect(C.Disjunct);
        Grid->CellProperties(1, 3)->SetBrushColor(0x0000FF);
        if (C.Disjunct)
            for (Integer r : {2, 3, 5, 8}) Grid->SetRowSelect(r, true);
        else
            Grid->SetSelection(TGridRect{1, 3, 2, 5});
        C.Remove ? Grid->RemoveSelectedRows() : Grid->RemoveUnSelectedRows();
        EXPECT_EQ(Rows(), C.Left);
        if (C.Disjunct) {
            EXPECT_EQ(Grid->RowSelectCount(), 0);
        }
    }
}

TEST_F(SelectedEditsTest, PersistentSelectionIsReadAtTheRealRow) {
    Fill(10, 3, 1, 1);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->MouseActions()->PlainSettings().RowSelectPersistent = true;
    Grid->SetRowSelect(6, true); // real row 6
    Grid->HideRow(2);            // displayed 5 is now real 6
    Grid->RemoveSelectedRows();
    Grid->UnHideRowsAll();
    EXPECT_EQ(Rows(), u"012345789");
}

TEST_F(SelectedEditsTest, RemovingSelectedAndUnselectedColumnsLeavesHiddenOnes) {
    struct Case {
        const char* Name;
        bool Disjunct;
        bool Remove;
        const char16_t* Left;
    };
    // Six columns, one fixed; real column 3 hidden; displayed 2 .. 4 (real
    // 2, 4, 5) selected, or displayed 2 and 4 in the disjunct cases.
    const Case Cases[] = {
        {"disjunct, selected", true, true, u"0134"},
        {"disjunct, unselected", true, false, u"0235"},
        {"rectangle, selected", false, true, u"013"},
        {"rectangle, unselected", false, false, u"02345"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fill(3, 6, 1, 1);
        Grid->HideColumn(3);
        Grid->MouseActions()->SetDisjunctColSelect(C.Disjunct);
        if (C.Disjunct) {
            Grid->SetColSelect(2, true);
            Grid->SetColSelect(4, true);
        } else
            Grid->SetSelection(TGridRect{2, 1, 4, 2});
        C.Remove ? Grid->RemoveSelectedCols() : Grid->RemoveUnSelectedCols();
        EXPECT_EQ(Cols(), C.Left);
        EXPECT_EQ(Grid->NumHiddenColumns(), 1);
    }
}

TEST_F(SelectedEditsTest, ClearSelectionClearsSelectedRowsColumnsOrTheRectangle) {
    Fill(5, 4, 1, 1);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetRowSelect(2, true);
    Grid->ClearSelection();
    EXPECT_EQ(RowText(2), u"-,-,-,-");
    EXPECT_EQ(RowText(3), u"3.0,3.1,3.2,3.3");

    Grid->MouseActions()->SetDisjunctRowSelect(false);
    Grid->HideColumn(1);
    Grid->SetSelection(TGridRect{1, 3, 1, 4}); // displayed 1 is real 2
    Grid->ClearSelection();
    EXPECT_EQ(RowText(3), u"3.0,3.1,-,3.3");
    EXPECT_FALSE(Grid->SaveHiddenCells());
}

} // namespace

namespace {

// Everything an edit could touch, as one text: every real row's cells over
// every real column, hidden rows and columns, heights, widths, node levels
// and the selected cells.
String GridState(TTestCore* G) {
    String S;
    for (Integer r = 0; r < G->TotalRowCount(); ++r) {
        S += (G->IsHiddenRow(r) ? u"\n~" : u"\n");
        for (Integer c = 0; c < G->AllColCount(); ++c)
            S += G->AllCells(c, r) + u",";
    }
    S += u"\nh";
    for (Integer r = 0; r < G->RowCount(); ++r)
        S += u" " + IntToStr(G->RowHeights(r)) + u":" + IntToStr(G->GetNodeLevel(r));
    S += u"\nw";
    for (Integer c = 0; c < G->AllColCount(); ++c)
        S += G->IsHiddenColumn(c) ? u" -" : u" " + IntToStr(G->ColWidths(G->DisplColIndex(c)));
    S += u"\ns" + IntToStr(G->SelectedCellsCount());
    return S;
}

// RemoveCheckedRows takes the rows out in one go and ends as removing each
// checked row in turn from the bottom would: texts, records, heights, hidden
// rows, nodes and row flags, on random grids.
TEST_F(StructureTest, RemoveCheckedRowsEndsAsRemovingEachRowInTurn) {
    std::mt19937 Random(1213);
    auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    for (Integer Round = 0; Round < 40; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        const Integer Rows = Pick(4, 18), Seed = Pick(0, 1 << 30);
        const bool RemoveChecked = Pick(0, 1) == 1;
        const auto Make = [&] {
            std::mt19937 R(Seed);
            auto P = [&](Integer Lo, Integer Hi) {
                return std::uniform_int_distribution<Integer>(Lo, Hi)(R);
            };
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(Rows);
            G->ShowModified()->SetEnabled(true);
            for (Integer r = 0; r < Rows; ++r) {
                G->SetCells(2, r, u"r" + IntToStr(r));
                G->SetRowHeights(r, 20 + r);
                if (r > 0 && P(0, 2) > 0) G->AddCheckBox(1, r, P(0, 1) == 1, false);
                if (P(0, 3) == 0) G->CellProperties(3, r)->SetBrushColor(0x010000 * r);
                if (P(0, 3) == 0) G->SetRowModified(r, true);
            }
            if (Rows > 6 && P(0, 1)) G->AddNode(P(1, Rows - 4), 3);
            if (P(0, 1)) {
                const Integer h = P(1, G->RowCount() - 1);
                G->HideRows(G->RealRowIndex(h), G->RealRowIndex(h));
            }
            return G;
        };
        TTestCore* Each = Make();
        for (Integer r = Each->RowCount() - 1; r >= Each->FixedRows(); --r) {
            bool State = false;
            if (Each->GetCheckBoxState(1, Each->RealRowIndex(r), State) && State == RemoveChecked)
                Each->RemoveRows(r, 1);
        }
        TTestCore* Once = Make();
        Once->RemoveCheckedRows(1, RemoveChecked);
        EXPECT_EQ(GridState(Once), GridState(Each));
        EXPECT_EQ(Once->NumNodes(), Each->NumNodes());
        for (Integer r = 0; r < Each->TotalRowCount(); ++r)
            EXPECT_EQ(Once->RowModified(r), Each->RowModified(r)) << r;
        for (Integer r = 0; r < Each->RowCount(); ++r) {
            const TCellProperties* A = Once->GetRawObject(3, r);
            const TCellProperties* B = Each->GetRawObject(3, r);
            EXPECT_EQ(A ? A->BrushColor() : -1, B ? B->BrushColor() : -1) << r;
        }
        Free(Each);
        Free(Once);
    }
}

// Every row operation, with a handler that raises on the row count, raises
// on the move of the current row or refuses that move: the operation either
// changes nothing or ends as it would without the handler. The grid holds an
// expanded and a contracted node, a hidden row, a modified and a selected
// row, and its current row is the last one (where the move is asked about).
TEST_F(StructureTest, AHandlerThatRaisesOrRefusesLeavesEveryRowOperationWholeOrUndone) {
    struct TBoom {};
    const auto Make = [&] {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(14);
        G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        G->ShowModified()->SetEnabled(true);
        const char16_t* Keys[] = {u"b", u"a", u"c", u"a"};
        for (Integer r = 0; r < 14; ++r) {
            G->SetCells(1, r, u"r" + IntToStr(r));
            G->SetCells(2, r, r ? String(Keys[r % 4]) : String(u"H"));
            G->SetCells(3, r, IntToStr(r * 7 % 5));
        }
        G->AddNode(2, 3);
        G->AddNode(7, 3);
        G->ContractNode(7);
        G->HideRows(11, 11);
        G->SetRowModified(4, true);
        G->SetRowSelect(5, true);
        G->SetRow(G->RowCount() - 1);
        return G;
    };
    // Every real row with its texts, whether it is hidden, a node and its
    // state, and its flags; the counts, the group column and the filter.
    const auto State = [](TTestCore* G) {
        String S = IntToStr(G->RowCount()) + u" rows, " + IntToStr(G->NumHiddenRows()) + u" hidden, " +
                   IntToStr(G->NumNodes()) + u" nodes, group " + IntToStr(G->GroupColumn()) + u", " +
                   IntToStr(G->ColCount()) + u" columns" + (G->FilterActive() ? u", filtered" : u"") + u"\n";
        for (Integer r = 0; r < G->TotalRowCount(); ++r) {
            S += G->AllCells(1, r) + u"/" + G->AllCells(2, r);
            const Integer d = G->DisplRowIndex(r);
            if (G->IsHiddenRow(r))
                S += u" hidden";
            else if (G->IsNode(d))
                S += G->GetNodeState(d) ? u" contracted" : u" expanded";
            if (G->RowModified(r)) S += u" modified";
            if (!G->IsHiddenRow(r) && G->RowSelect(d)) S += u" selected";
            S += u"\n";
        }
        return S;
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Act;
    } Ops[] = {
        {"InsertRows", [](TTestCore* G) { G->InsertRows(3, 2); }},
        {"AddRow", [](TTestCore* G) { G->AddRow(); }},
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(3, 2); }},
        {"RemoveRows of a contracted node", [](TTestCore* G) { G->RemoveRows(7, 1); }},
        {"RemoveRows of the last row", [](TTestCore* G) { G->RemoveRows(G->RowCount() - 1, 1); }},
        {"RemoveRowsEx", [](TTestCore* G) { G->RemoveRowsEx(3, 2); }},
        {"DeleteRows", [](TTestCore* G) { G->DeleteRows(3, 2); }},
        {"RemoveRowList",
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{3, 7});
         }},
        {"RemoveSelectedRows", [](TTestCore* G) { G->RemoveSelectedRows(); }},
        {"RemoveUnSelectedRows", [](TTestCore* G) { G->RemoveUnSelectedRows(); }},
        {"RemoveDuplicates", [](TTestCore* G) { G->RemoveDuplicates(2, true); }},
        {"SetRowCount down", [](TTestCore* G) { G->SetRowCount(8); }},
        {"SetRowCount up", [](TTestCore* G) { G->SetRowCount(20); }},
        {"HideRows", [](TTestCore* G) { G->HideRows(3, 4); }},
        {"HideRows of the last row", [](TTestCore* G) { G->HideRows(13, 13); }},
        {"UnHideRows", [](TTestCore* G) { G->UnHideRows(11, 11); }},
        {"UnHideRowsAll", [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"HideSelectedRows", [](TTestCore* G) { G->HideSelectedRows(); }},
        {"ContractNode", [](TTestCore* G) { G->ContractNode(2); }},
        {"ExpandNode", [](TTestCore* G) { G->ExpandNode(7); }},
        {"ExpandAll", [](TTestCore* G) { G->ExpandAll(); }},
        {"ContractAll", [](TTestCore* G) { G->ContractAll(); }},
        {"RemoveNode", [](TTestCore* G) { G->RemoveNode(7); }},
        {"RemoveAllNodes", [](TTestCore* G) { G->RemoveAllNodes(); }},
        {"InsertChildRow", [](TTestCore* G) { G->InsertChildRow(2, 3); }},
        {"MoveRows", [](TTestCore* G) { G->MoveRows(3, 9, 2); }},
        {"MoveRow", [](TTestCore* G) { G->MoveRow(7, 2); }},
        {"SwapRows", [](TTestCore* G) { G->SwapRows(2, 7); }},
        {"Sort", [](TTestCore* G) { G->Sort(3, sdAscending); }},
        {"Group", [](TTestCore* G) { G->Group(2); }},
        {"ApplyFilter",
         [](TTestCore* G) {
             G->Filter()->Add(2, u"a", foNONE);
             G->ApplyFilter();
         }},
        {"SetFilterActive",
         [](TTestCore* G) {
             G->Filter()->Add(2, u"a", foNONE);
             G->SetFilterActive(true);
         }},
        {"Clear", [](TTestCore* G) { G->Clear(); }},
        {"ClearAll", [](TTestCore* G) { G->ClearAll(); }},
    };
    const char* Handlers[] = {"the row count raises", "the row move raises", "the row move is refused"};
    for (int Handler = 0; Handler < 3; ++Handler)
        for (const auto& Op : Ops) {
            SCOPED_TRACE(std::string(Op.Name) + ", " + Handlers[Handler]);
            TTestCore* Plain = Make();
            Op.Act(Plain);
            const String Done = State(Plain);
            Free(Plain);
            TTestCore* G = Make();
            const String Before = State(G);
            if (Handler == 0) G->OnRowCountChange = [](TObject*, Integer, Integer) { throw TBoom(); };
            if (Handler == 1) G->OnRowChanging = [](TObject*, Integer, Integer, bool&) { throw TBoom(); };
            if (Handler == 2)
                G->OnRowChanging = [](TObject*, Integer, Integer, bool& Allow) { Allow = false; };
            bool Raised = false;
            try {
                Op.Act(G);
            } catch (const TBoom&) {
                Raised = true;
            }
            G->OnRowCountChange = nullptr;
            G->OnRowChanging = nullptr;
            const String After = State(G);
            if (Raised || (Handler == 2 && After != Done))
                EXPECT_EQ(After, Before);
            else
                EXPECT_EQ(After, Done);
            Free(G);
        }
}

// Indexes at the integer limits: the selection routines act on the range cut
// to the grid, and a node, a child row or a sub-group asked for outside the
// grid changes nothing (no overflow, no loop over two billion indexes).
TEST_F(StructureTest, IndexesAtTheIntegerLimitsActOnTheRangeCutToTheGridOrChangeNothing) {
    const Integer Big = std::numeric_limits<Integer>::max(), Small = std::numeric_limits<Integer>::min();
    const auto Selected = [this] {
        String S = u"rows";
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->RowSelect(r)) S += u" " + IntToStr(r);
        S += u", columns";
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            if (Grid->ColSelect(c)) S += u" " + IntToStr(c);
        return S;
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer, Integer)> Act; // first index and count
    } Selections[] = {
        {"SelectRows", [](TTestCore* G, Integer F, Integer N) { G->SelectRows(F, N); }},
        {"UnSelectRows",
         [](TTestCore* G, Integer F, Integer N) {
             G->SelectRows(1, 7);
             G->UnSelectRows(F, N);
         }},
        {"SelectCols", [](TTestCore* G, Integer F, Integer N) { G->SelectCols(F, N); }},
        {"UnSelectCols",
         [](TTestCore* G, Integer F, Integer N) {
             G->SelectCols(1, 4);
             G->UnSelectCols(F, N);
         }},
    };
    for (const auto& Case : Selections)
        for (const auto& [First, Count, CutFirst, CutCount] :
             std::vector<std::array<Integer, 4>>{{Small, Big, 0, 0},
                                                 {Small + 1, Big, 0, 0},
                                                 {-1, Big, 0, 8},
                                                 {2, Big, 2, 6},
                                                 {Big, Big, 0, 0},
                                                 {Big - 1, 2, 0, 0},
                                                 {3, Small, 0, 0}}) {
            SCOPED_TRACE(std::string(Case.Name) + " " + std::to_string(First) + " " + std::to_string(Count));
            auto Run = [&](Integer F, Integer N) {
                Fill(8, 5, 0, 0);
                Grid->MouseActions()->SetDisjunctRowSelect(true);
                Grid->MouseActions()->SetDisjunctColSelect(true);
                Case.Act(Grid, F, N);
                return Selected();
            };
            const String Cut = Run(CutFirst, CutCount);
            EXPECT_EQ(Run(First, Count), Cut);
        }
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Act;
    } Refused[] = {
        {"AddNode", [](TTestCore* G, Integer V) { G->AddNode(V, 2); }},
        {"InsertChildRow", [](TTestCore* G, Integer V) { G->InsertChildRow(2, V); }},
        {"SubGroup", [](TTestCore* G, Integer V) { G->SubGroup(V); }},
    };
    for (const auto& Case : Refused)
        for (const Integer V : {Small, Small + 1, Big - 1, Big}) {
            SCOPED_TRACE(std::string(Case.Name) + " " + std::to_string(V));
            Fill(8, 5, 1, 1);
            Grid->AddNode(2, 3);
            const String Before = GridState(Grid) + u" span " + IntToStr(Grid->GetNodeSpan(2));
            Case.Act(Grid, V);
            EXPECT_EQ(GridState(Grid) + u" span " + IntToStr(Grid->GetNodeSpan(2)), Before);
            EXPECT_EQ(Grid->NumNodes(), 1);
        }
}

// Rows that move carry their records without renumbering them; a record
// asked for its cell gives the one it stands in, after any chain of row
// and column edits, also when none was asked between the edits, when a
// record is written in between (which repaints its cell) and when its row
// was hidden on the way. Each record also keeps the text of its row.
TEST_F(StructureTest, EveryRecordNamesItsCellAfterAnyChainOfRowEdits) {
    auto CheckEveryRecord = [](TTestCore* G) {
        for (Integer r = 0; r < G->RowCount(); ++r)
            for (Integer c = 0; c < G->TotalColCount(); ++c)
                if (const TCellProperties* P = G->GetRawObject(c, r)) {
                    ASSERT_EQ(P->OwnerRow(), r) << c << "," << r;
                    ASSERT_EQ(P->OwnerCol(), c) << c << "," << r;
                    if (P->FontSize() > 0) {
                        ASSERT_EQ(G->GridCells(c, r), IntToStr(P->FontSize())) << c << "," << r;
                    }
                }
    };
    for (uint32_t Seed = 1; Seed <= 30; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(24);
        Integer Tag = 0;
        // A record per written cell, its font size the cell's text.
        auto Write = [&](Integer c, Integer r) {
            G->SetGridCells(c, r, IntToStr(++Tag));
            G->CellProperties(c, r)->SetFontSize(Tag);
        };
        for (Integer r = 0; r < G->RowCount(); ++r)
            if (Pick(0, 2)) Write(Pick(1, 3), r);
        std::string What;
        for (Integer Step = 0; Step < 200; ++Step) {
            const Integer N = G->RowCount();
            switch (Pick(0, 11)) {
            case 0:
                What = "InsertRows";
                G->InsertRows(Pick(0, N), Pick(1, 3));
                break;
            case 1:
                What = "RemoveRows";
                if (N > 4) G->RemoveRows(Pick(0, N - 1), Pick(1, 2));
                break;
            case 2:
                What = "MoveRows";
                G->MoveRows(Pick(0, N - 1), Pick(0, N), Pick(1, 3));
                break;
            case 3:
                What = "HideRows";
                if (N > 4) {
                    const Integer R = G->RealRowIndex(Pick(0, N - 2));
                    G->HideRows(R, R + Pick(0, 1));
                }
                break;
            case 4:
                What = "UnHideRowsAll";
                G->UnHideRowsAll();
                break;
            case 5:
                What = "AddNode and ContractNode";
                if (N > 6) {
                    const Integer R = G->RealRowIndex(Pick(0, N - 4));
                    G->AddNode(R, Pick(2, 4));
                    if (Pick(0, 1)) G->ContractNode(R);
                }
                break;
            case 6:
                What = "ExpandAll";
                G->ExpandAll();
                break;
            case 7:
                What = "Sort";
                G->Sort(Pick(1, 3), Pick(0, 1) ? sdAscending : sdDescending);
                break;
            case 8:
                What = "SortSwapRows";
                G->SortSwapRows(Pick(0, N - 1), Pick(0, N - 1));
                break;
            case 9:
                What = "MoveColumn";
                G->MoveColumn(Pick(1, G->ColCount() - 1), Pick(1, G->ColCount() - 1));
                break;
            case 10:
                What = "write a record";
                Write(Pick(1, G->ColCount() - 1), Pick(0, N - 1));
                break;
            default:
                What = "repaint a record's cell";
                if (TCellProperties* P = G->GetRawObject(Pick(0, G->TotalColCount() - 1), Pick(0, N - 1)))
                    P->SetBrushColor(0x123456);
                break;
            }
            SCOPED_TRACE("step " + std::to_string(Step) + ": " + What);
            if (Pick(0, 4) == 0) CheckEveryRecord(G);
        }
        G->UnHideRowsAll();
        G->ExpandAll();
        CheckEveryRecord(G);
        Free(G);
    }
}

} // namespace

// A range given with the largest or smallest index ("to the end", "from
// the start") does what the same range cut to the grid does, at once: no
// index wraps round and no loop walks indexes the grid does not have.
TEST_F(StructureTest, RangesPastTheGridActAsRangesCutToTheGrid) {
    const Integer Big = std::numeric_limits<Integer>::max(), Small = std::numeric_limits<Integer>::min();
    struct TCase {
        const char* Name;
        std::function<void(TTestCore*, Integer, Integer)> Act; // the range From .. To
        Integer From, To;                                      // the range cut to this grid
        // Also given from before the grid: a range of rows starting there
        // starts at the first normal row, so a fixed row stays as it is.
        bool FromBefore = false;
    };
    // 10 real rows (two hidden, so 8 displayed), 5 real columns, one fixed
    // row and column.
    const TCase Cases[] = {
        {"ClearRows", [](TTestCore* G, Integer F, Integer T) { G->ClearRows(F, T == Big ? Big : T - F + 1); },
         2, 9},
        {"ClearNormalRows",
         [](TTestCore* G, Integer F, Integer T) { G->ClearNormalRows(F, T == Big ? Big : T - F + 1); }, 2, 9},
        {"ClearCols", [](TTestCore* G, Integer F, Integer T) { G->ClearCols(F, T == Big ? Big : T - F + 1); },
         2, 4},
        {"ClearNormalCols",
         [](TTestCore* G, Integer F, Integer T) { G->ClearNormalCols(F, T == Big ? Big : T - F + 1); }, 2, 4},
        // A count reaching past the grid from a start before it.
        {"ClearRows from before",
         [](TTestCore* G, Integer F, Integer T) { G->ClearRows(F < 0 ? -5 : F, T == Big ? Big : T - F + 1); },
         1, 9, true},
        {"ClearNormalRows from before",
         [](TTestCore* G, Integer F, Integer T) {
             G->ClearNormalRows(F < 0 ? -5 : F, T == Big ? Big : T - F + 1);
         },
         1, 9, true},
        {"SuppressRows", [](TTestCore* G, Integer F, Integer T) { G->SuppressRows(F, T); }, 1, 7, true},
        {"UnSuppressRows",
         [](TTestCore* G, Integer F, Integer T) {
             G->SuppressRows(2, 4);
             G->UnSuppressRows(F, T);
         },
         0, 7, true},
        {"HideRows", [](TTestCore* G, Integer F, Integer T) { G->HideRows(F, T); }, 1, 9, true},
        {"HideRowsEx", [](TTestCore* G, Integer F, Integer T) { G->HideRowsEx(F, T); }, 1, 4, true},
        {"HideRows ending inside the grid",
         [](TTestCore* G, Integer F, Integer T) { G->HideRows(F, T == Big ? 2 : T); }, 1, 2, true},
        {"HideColumns", [](TTestCore* G, Integer F, Integer T) { G->HideColumns(F, T); }, 3, 4},
        {"UnHideRows", [](TTestCore* G, Integer F, Integer T) { G->UnHideRows(F, T); }, 5, 9},
        {"SelectCells",
         [](TTestCore* G, Integer F, Integer T) {
             G->MouseActions()->SetDisjunctCellSelect(true);
             G->SelectCells(1, F, 3, T);
         },
         1, 7, true},
        {"AddNode",
         [](TTestCore* G, Integer F, Integer T) {
             G->AddNode(2, T == Big ? Big : T - 2 + 1);
             (void)F;
         },
         0, 9, true},
        {"SetNodeSpan",
         [](TTestCore* G, Integer F, Integer T) {
             G->AddNode(2, 2);
             G->SetNodeSpan(1, T == Big ? Big : T - 2 + 1);
             (void)F;
         },
         0, 9, true},
        {"UpdateNodeSpan",
         [](TTestCore* G, Integer F, Integer T) {
             G->AddNode(2, 2);
             G->UpdateNodeSpan(1, T == Big ? Big : T - 2 - 1);
             G->ContractNode(2);
             (void)F;
         },
         0, 9, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto Run = [&](Integer From, Integer To) {
            Fill(10, 5, 1, 1);
            Grid->HideRows(5, 6);
            Case.Act(Grid, From, To);
            return GridState(Grid);
        };
        const String Cut = Run(Case.From, Case.To);
        EXPECT_EQ(Run(Case.FromBefore ? Small : Case.From, Big), Cut);
    }
    // A count the rows or columns could not be numbered with is more than a
    // grid holds: refused before anything changes.
    Fill(10, 5, 1, 1);
    Grid->HideRows(5, 6);
    const String Before = GridState(Grid);
    EXPECT_THROW(Grid->InsertRows(2, Big - 5), EOutOfMemory);
    EXPECT_THROW(Grid->InsertCols(2, Big - 2), EOutOfMemory);
    EXPECT_EQ(GridState(Grid), Before);
    EXPECT_EQ(Grid->RealRowIndex(Big), Big);
    // The calculations: cells outside the grid read as empty cells.
    for (Integer r = 1; r < 8; ++r)
        Grid->SetCells(1, r, IntToStr(r * 3 % 7));
    for (Integer c = 1; c < 4; ++c)
        Grid->SetCells(c, 2, IntToStr(c + 4));
    EXPECT_EQ(Grid->ColumnSum(1, Small, Big), Grid->ColumnSum(1, -3, 12));
    EXPECT_EQ(Grid->ColumnMax(1, 1, Big), Grid->ColumnMax(1, 1, 12));
    EXPECT_EQ(Grid->ColumnDistinct(1, Small, Big), Grid->ColumnDistinct(1, -3, 12));
    EXPECT_DOUBLE_EQ(Grid->ColumnAvg(1, 1, Big), Grid->ColumnSum(1, 1, 12) / Big);
    EXPECT_EQ(Grid->ColumnCount(1, Small, Big), 4294967296.0);
    EXPECT_EQ(Grid->RowSum(2, Small, Big), Grid->RowSum(2, -3, 9));
    EXPECT_EQ(Grid->RowMax(2, 0, Big), Grid->RowMax(2, 0, 9));
    EXPECT_DOUBLE_EQ(Grid->RowAvg(2, 0, Big), Grid->RowSum(2, 0, 9) / (Double(Big) + 1));
    // The rectangles too, over real rows (the hidden ones among them); the
    // average counts every cell outside as an empty one.
    const Integer Rows = Grid->TotalRowCount(), Cols = Grid->AllColCount();
    for (const TCalcType Type : {ctSum, ctMin, ctMax}) {
        EXPECT_EQ(Grid->RectCalc(TGridRect{Small, Small, Big, Big}, Type),
                  Grid->RectCalc(TGridRect{-2, -2, Cols + 1, Rows + 1}, Type))
            << Type;
        EXPECT_EQ(Grid->RectCalc(TGridRect{1, 1, Big, 3}, Type),
                  Grid->RectCalc(TGridRect{1, 1, Cols + 4, 3}, Type))
            << Type;
    }
    EXPECT_DOUBLE_EQ(Grid->RectAvg(TGridRect{Big, Big, 0, 0}),
                     Grid->RectSum(TGridRect{0, 0, Cols - 1, Rows - 1}) /
                         ((Double(Big) + 1) * (Double(Big) + 1)));
    EXPECT_EQ(Grid->RectMax(TGridRect{Cols, Small, Big, Big}), 0) << "wholly outside";
    // A deviation over a range mostly outside the grid weighs each empty cell.
    const Double Mean = Grid->ColumnAvg(1, 1, 99);
    Double Squares = 0;
    for (Integer r = 1; r <= 99; ++r) {
        const Double V = r < Grid->TotalRowCount() ? Grid->AllFloats(1, r) : 0;
        Squares += (V - Mean) * (V - Mean);
    }
    EXPECT_NEAR(Grid->ColumnStdDev(1, 1, 99), std::sqrt(Squares / 99), 1e-9);
}

// The rule of row ranges holds for rectangles on both axes: one starting
// before the grid starts at the first normal row and column, so a fixed
// cell changes only when the rectangle names it; one reaching past the grid
// acts as the rectangle cut to it. Columns are real ones, or displayed ones
// with SaveHiddenCells; the first normal column is hidden and two rows are.
TEST_F(StructureTest, RectanglesFromBeforeTheGridStartAtTheFirstNormalCell) {
    const Integer Big = std::numeric_limits<Integer>::max(), Small = std::numeric_limits<Integer>::min();
    using TAct = std::function<void(TTestCore*, Integer, Integer, Integer, Integer)>;
    const std::pair<const char*, TAct> Cases[] = {
        {"ClearRect",
         [](TTestCore* G, Integer C1, Integer R1, Integer C2, Integer R2) { G->ClearRect(C1, R1, C2, R2); }},
        {"ClearRect of a grid rectangle",
         [](TTestCore* G, Integer C1, Integer R1, Integer C2, Integer R2) {
             G->ClearRect(TGridRect{C1, R1, C2, R2});
         }},
        {"ColorRect", [](TTestCore* G, Integer C1, Integer R1, Integer C2,
                         Integer R2) { G->ColorRect(C1, R1, C2, R2, 0x123456); }},
        {"TrimRect",
         [](TTestCore* G, Integer C1, Integer R1, Integer C2, Integer R2) { G->TrimRect(C1, R1, C2, R2); }},
        {"SelectCells",
         [](TTestCore* G, Integer C1, Integer R1, Integer C2, Integer R2) {
             G->MouseActions()->SetDisjunctCellSelect(true);
             G->SelectCells(C1, R1, C2, R2);
         }},
    };
    // Texts, records' colours and selected cells of every displayed row.
    auto State = [](TTestCore* G) {
        String S;
        for (Integer r = 0; r < G->RowCount(); ++r) {
            S += u"\n";
            for (Integer c = 0; c < G->AllColCount(); ++c) {
                S += u"[" + G->GridCells(c, r) + u"]";
                if (G->HasCellProperties(c, r)) S += u"#" + IntToStr(G->CellProperties(c, r)->BrushColor());
                if (c < G->ColCount() && G->SelectedCells(c, r)) S += u"*";
            }
        }
        return S;
    };
    for (const auto& [Name, Act] : Cases)
        for (const bool SaveHidden : {false, true})
            for (const Integer Fixed : {0, 1, 2}) {
                SCOPED_TRACE(std::string(Name) + (SaveHidden ? ", displayed columns" : ", real columns") +
                             ", fixed " + std::to_string(Fixed));
                auto Run = [&](Integer C1, Integer R1, Integer C2, Integer R2) {
                    Fill(10, 6, Fixed, Fixed);
                    for (Integer r = 0; r < 10; ++r)
                        for (Integer c = 0; c < 6; ++c) {
                            Grid->SetGridCells(c, r, u" " + Grid->GridCells(c, r) + u" ");
                            Grid->CellProperties(c, r)->SetBrushColor(0x010101 * (r + 1));
                        }
                    Grid->HideRows(5, 6);
                    Grid->HideColumn(Fixed);
                    Grid->SetSaveHiddenCells(SaveHidden);
                    Act(Grid, C1, R1, C2, R2);
                    const String Result = State(Grid);
                    Grid->SetSaveHiddenCells(false);
                    Grid->MouseActions()->SetDisjunctCellSelect(false);
                    return Result;
                };
                const Integer LastCol = SaveHidden ? 4 : 5, LastRow = 7;
                const String Normal = Run(Fixed, Fixed, LastCol, LastRow);
                EXPECT_EQ(Run(Small, Small, Big, Big), Normal);
                EXPECT_EQ(Run(-1, -1, LastCol, LastRow), Normal);
                EXPECT_EQ(Run(Small, 3, Big, 4), Run(Fixed, 3, LastCol, 4));
                EXPECT_EQ(Run(2, Small, 3, Big), Run(2, Fixed, 3, LastRow));
                // Named, the fixed cells change too.
                const String Named = Run(0, 0, Big, Big);
                EXPECT_EQ(Named, Run(0, 0, LastCol, LastRow));
                if (Fixed > 0) {
                    EXPECT_NE(Named, Normal);
                }
            }
}

// The settings that name real columns (filter conditions, the sort column,
// the sort indexes, controls placed in cells) name the same column after any chain of columns coming
// in, going and being hidden; the setting of a column that went goes with
// it. Every column carries a header of its own, so the grid itself shows
// which columns are left.
TEST_F(StructureTest, SettingsNamingColumnsFollowColumnsComingInAndGoing) {
    std::mt19937 Random(11);
    const auto Pick = [&](Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    Integer Named = 0;
    const auto Header = [&](Integer c) { return c >= 0 ? Grid->GridCells(c, 0) : String(u"none"); };
    const auto Present = [&](const String& H) {
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            if (Grid->GridCells(c, 0) == H) return true;
        return false;
    };
    for (int Round = 0; Round < 40; ++Round) {
        Fill(5, 9, 1, 1);
        Grid->Filter()->Clear();
        std::vector<String> Conditions;
        for (const Integer c : {2, 5, 8, 5}) {
            Grid->Filter()->Add(c, u"x", foNONE);
            Conditions.push_back(Header(c));
        }
        Grid->SortSettings()->SetColumn(4);
        String Sorted = Header(4);
        Grid->SortIndexes()->Clear();
        Grid->SortIndexes()->AddIndex(6, true);
        Grid->SortIndexes()->AddIndex(3, false);
        std::vector<String> Indexes = {Header(6), Header(3)};
        Grid->ControlList()->ClearControls();
        std::vector<String> Controls;
        for (const Integer c : {7, 2}) {
            Grid->ControlList()->AddControl(c, 2, nullptr);
            Controls.push_back(Header(c));
        }
        for (int Step = 0; Step < 10; ++Step) {
            const Integer All = Grid->AllColCount();
            const Integer Op = Pick(0, 4);
            SCOPED_TRACE("round " + std::to_string(Round) + " step " + std::to_string(Step) + " op " +
                         std::to_string(Op));
            if (Op == 0 && All < 14) {
                Grid->InsertCols(Pick(1, All), Pick(1, 2));
                for (Integer c = 0; c < Grid->AllColCount(); ++c)
                    if (Grid->GridCells(c, 0).empty()) Grid->SetGridCells(c, 0, u"new" + IntToStr(Named++));
            } else if (Op == 1 && All > 3) {
                Grid->RemoveCols(Pick(1, All - 1), Pick(1, 3));
            } else if (Op == 2 && Grid->ColCount() > 2) {
                Grid->SetColCount(Pick(2, Grid->ColCount()));
            } else if (Op == 3) {
                Grid->HideColumn(Pick(1, All - 1));
            } else {
                Grid->UnHideColumn(Pick(1, All - 1));
            }
            std::erase_if(Conditions, [&](const String& H) { return !Present(H); });
            ASSERT_EQ(Grid->Filter()->Count(), Integer(Conditions.size()));
            for (Integer i = 0; i < Grid->Filter()->Count(); ++i)
                EXPECT_EQ(Header(Grid->Filter()->Items(i)->Column()), Conditions[size_t(i)])
                    << "condition " << i;
            if (!Present(Sorted)) Sorted = u"none";
            EXPECT_EQ(Header(Grid->SortSettings()->Column()), Sorted);
            std::erase_if(Indexes, [&](const String& H) { return !Present(H); });
            ASSERT_EQ(Grid->SortIndexes()->Count(), Integer(Indexes.size()));
            for (Integer i = 0; i < Grid->SortIndexes()->Count(); ++i)
                EXPECT_EQ(Header(Grid->SortIndexes()->SortColumns(i)), Indexes[size_t(i)])
                    << "sort index " << i;
            std::erase_if(Controls, [&](const String& H) { return !Present(H); });
            ASSERT_EQ(Grid->ControlList()->Count(), Integer(Controls.size()));
            for (Integer i = 0; i < Grid->ControlList()->Count(); ++i)
                EXPECT_EQ(Header(Grid->ControlList()->GetControl(i)->X), Controls[size_t(i)])
                    << "control " << i;
        }
    }
}

namespace {

struct TColumnEdit {
    const char* Name;
    std::function<void(TTestCore*)> Edit;
};

// Column edits on a grid of nine columns that every list or setting naming
// columns has to follow: columns in and out, the count cut and grown, moves,
// an arrangement at once, grouping.
std::vector<TColumnEdit> ColumnEditsOfNineColumns() {
    return {
        {"columns in before", [](TTestCore* G) { G->InsertCols(2, 2); }},
        {"a column in at the end", [](TTestCore* G) { G->InsertCols(9, 1); }},
        {"a named column out", [](TTestCore* G) { G->RemoveCols(3, 1); }},
        {"another named column out", [](TTestCore* G) { G->RemoveCols(5, 1); }},
        {"a block over named columns out", [](TTestCore* G) { G->RemoveCols(2, 4); }},
        {"the count cut", [](TTestCore* G) { G->SetColCount(6); }},
        {"the count grown", [](TTestCore* G) { G->SetColCount(12); }},
        {"a move right", [](TTestCore* G) { G->MoveColumn(3, 7); }},
        {"a move left", [](TTestCore* G) { G->MoveColumn(8, 2); }},
        {"a swap", [](TTestCore* G) { G->SwapColumns(3, 6); }},
        {"another swap", [](TTestCore* G) { G->SwapColumns(3, 5); }},
        {"an arrangement at once",
         [](TTestCore* G) {
             ASSERT_TRUE(G->ArrangeColumnsAtOnce({0, 7, 1, 5, 2, 8, 3, 6, 4}));
         }},
        {"grouped and ungrouped",
         [](TTestCore* G) {
             G->Group(5);
             G->UnGroup();
         }},
        {"columns in while grouped",
         [](TTestCore* G) {
             G->Group(3);
             G->InsertCols(2, 1);
             G->RemoveCols(7, 1);
             G->UnGroup();
         }},
    };
}

} // namespace

// Every list that names columns by number follows every column edit: the
// ignored columns, the merged columns, the search footer's column and the
// columns of the last multi-column find (seen through FindMultiNext). Each
// entry keeps naming the column it named (headers as the oracle); an entry
// of a column that goes goes with it.
TEST_F(StructureTest, ListsNamingColumnsFollowEveryColumnEdit) {
    const std::vector<TColumnEdit> Edits = ColumnEditsOfNineColumns();
    const auto Header = [&](Integer c) { return c >= 0 ? Grid->GridCells(c, 0) : String(u"none"); };
    const auto Present = [&](const String& H) {
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            if (Grid->GridCells(c, 0) == H) return true;
        return false;
    };
    const auto Headers = [&](TIntList* List) {
        std::vector<String> Named;
        for (Integer i = 0; i < List->Count(); ++i)
            Named.push_back(Header(List->Items(i)));
        return Named;
    };
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        Fill(7, 9, 1, 1);
        Grid->IgnoreColumns()->Clear();
        for (const Integer c : {5, 3, 7})
            Grid->IgnoreColumns()->Add(c);
        Grid->MergedColumns()->Clear();
        for (const Integer c : {7, 5})
            Grid->MergedColumns()->Add(c);
        Grid->SearchFooter()->SetSearchColumn(5);
        // Each condition matches every normal row of its own column only
        // (cell texts end in ".<column>").
        ASSERT_EQ(
            Grid->FindMulti({u".3", u".6"}, {3, 6}, {stEndsWith, stEndsWith}, {false, false}, false, false),
            1);
        std::vector<String> Ignored = Headers(Grid->IgnoreColumns());
        std::vector<String> Merged = Headers(Grid->MergedColumns());
        String Searched = Header(5);
        std::vector<String> Found = {Header(3), Header(6)};

        Edit.Edit(Grid);

        for (auto* Expected : {&Ignored, &Merged, &Found})
            std::erase_if(*Expected, [&](const String& H) { return !Present(H); });
        if (!Present(Searched)) Searched = u"none";
        EXPECT_EQ(Headers(Grid->IgnoreColumns()), Ignored);
        EXPECT_EQ(Headers(Grid->MergedColumns()), Merged);
        EXPECT_EQ(Header(Grid->SearchFooter()->SearchColumn()), Searched);
        EXPECT_EQ(Grid->FindMultiNext(), Found.empty() ? -1 : 2);
    }
}

// The settings that name a column follow every column edit to the column
// they named: the displayed ones (the hover buttons' column, the floating
// footer's column, the stretch column, the find's preset column, the HTML
// export's widths) through
// hides and shows too, the real ones (sort indexes, ignored columns, the
// search column) through swaps and moves as well. A setting whose column
// went, or is hidden, has its default (the first column, the last column
// for stretching, no width), and one whose column is shown again or comes
// back from grouping names it again. Columns are told apart by their
// header texts.
TEST_F(StructureTest, SettingsNamingColumnsFollowEveryColumnEdit) {
    // Hidden columns besides: these settings name displayed columns.
    std::vector<TColumnEdit> Edits = ColumnEditsOfNineColumns();
    const std::vector<TColumnEdit> Hides = {
        {"a column before hidden", [](TTestCore* G) { G->HideColumn(2); }},
        {"named columns hidden", [](TTestCore* G) { G->HideColumns(3, 5); }},
        {"named columns hidden and shown",
         [](TTestCore* G) {
             G->HideColumn(5);
             G->HideColumn(3);
             G->UnHideColumnsAll();
         }},
        {"a move past a hidden column, then shown",
         [](TTestCore* G) {
             G->HideColumn(2);
             G->MoveColumn(2, 6);
             G->UnHideColumn(2);
         }},
    };
    Edits.insert(Edits.end(), Hides.begin(), Hides.end());
    const auto Shown = [&](Integer d) {
        return d >= 0 && d < Grid->ColCount() ? Grid->GridCells(Grid->RealColIndex(d), 0) : String(u"none");
    };
    const auto Real = [&](Integer c) { return c >= 0 ? Grid->GridCells(c, 0) : String(u"none"); };
    const auto Displayed = [&](const String& H) {
        for (Integer d = 0; d < Grid->ColCount(); ++d)
            if (Shown(d) == H) return true;
        return false;
    };
    const auto Present = [&](const String& H) {
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            if (Grid->GridCells(c, 0) == H) return true;
        return false;
    };
    const auto Stretch = [&] {
        const Integer c = Grid->ColumnSize()->StretchColumn();
        return c == -1 ? String(u"last") : Shown(c);
    };
    const auto SortIndexes = [&] {
        std::vector<std::pair<String, bool>> Named;
        for (Integer i = 0; i < Grid->SortIndexes()->Count(); ++i)
            Named.emplace_back(Real(Grid->SortIndexes()->SortColumns(i)),
                               Grid->SortIndexes()->SortDirections(i));
        return Named;
    };
    const auto Ignored = [&] {
        std::vector<String> Named;
        for (Integer i = 0; i < Grid->IgnoreColumns()->Count(); ++i)
            Named.push_back(Real(Grid->IgnoreColumns()->Items(i)));
        return Named;
    };
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        Fill(7, 9, 1, 1);
        Grid->HoverButtons()->SetColumn(5);
        Grid->FloatingFooter()->SetColumn(3);
        Grid->ColumnSize()->SetStretchColumn(7);
        TIntList* HTMLWidths = Grid->HTMLSettings()->ColWidths();
        HTMLWidths->Clear();
        std::map<String, Integer> Widths;
        for (Integer d = 0; d < 9; ++d) {
            HTMLWidths->Add(100 + d);
            Widths[Shown(d)] = 100 + d;
        }
        // (Grouping sorts on the grouped column otherwise, which clears the
        // sort indexes.)
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Grid->SortIndexes()->Clear();
        Grid->SortIndexes()->AddIndex(6, false);
        Grid->SortIndexes()->AddIndex(3, true);
        Grid->IgnoreColumns()->Clear();
        for (const Integer c : {5, 3, 7})
            Grid->IgnoreColumns()->Add(c);
        Grid->SearchFooter()->SetSearchColumn(5);
        Grid->FindCol = 6;
        const String Hover = Shown(5), Footer = Shown(3), Stretched = Shown(7), Searched = Real(5),
                     Finding = Shown(6);
        std::vector<std::pair<String, bool>> Sorted = SortIndexes();
        std::vector<String> Ignoring = Ignored();

        Edit.Edit(Grid);

        EXPECT_EQ(Shown(Grid->HoverButtons()->Column()), Displayed(Hover) ? Hover : Shown(0));
        EXPECT_EQ(Shown(Grid->FloatingFooter()->Column()), Displayed(Footer) ? Footer : Shown(0));
        EXPECT_EQ(Stretch(), Displayed(Stretched) ? Stretched : String(u"last"));
        EXPECT_EQ(Shown(Grid->FindCol), Displayed(Finding) ? Finding : Shown(0));
        EXPECT_LE(HTMLWidths->Count(), Grid->ColCount());
        for (Integer d = 0; d < Grid->ColCount(); ++d) {
            const auto Was = Widths.find(Shown(d));
            EXPECT_EQ(d < HTMLWidths->Count() ? HTMLWidths->Items(d) : -1,
                      Was == Widths.end() ? -1 : Was->second)
                << "width of displayed column " << d;
        }
        std::erase_if(Sorted, [&](const auto& Index) { return !Present(Index.first); });
        std::erase_if(Ignoring, [&](const String& H) { return !Present(H); });
        EXPECT_EQ(SortIndexes(), Sorted);
        EXPECT_EQ(Ignored(), Ignoring);
        EXPECT_EQ(Real(Grid->SearchFooter()->SearchColumn()), Present(Searched) ? Searched : String(u"none"));
    }
}

// A filter applied after columns came in or went tests the column its
// condition was set on.
TEST_F(StructureTest, AFilterAppliedAfterColumnEditsTestsItsOwnColumn) {
    Fill(5, 5, 1, 1);
    for (Integer r = 1; r < 5; ++r)
        Grid->SetCells(3, r, r % 2 ? u"keep" : u"drop");
    Grid->Filter()->Add(3, u"keep", foNONE);
    Grid->InsertCols(1, 2);
    Grid->RemoveCols(2, 1);
    Grid->ApplyFilter();
    String Shown;
    for (Integer r = 0; r < Grid->RowCount(); ++r)
        Shown += Grid->Cells(4, r) + u"|";
    EXPECT_EQ(Shown, u"0.3|keep|keep|");
}

// The nodes live in the node column: columns coming in before it take it
// along, and when it goes (removed or cut off) every node opens first, so
// that no row stays hidden under a node that is gone.
TEST_F(StructureTest, NodesFollowTheirColumnAndOpenBeforeItGoes) {
    const struct {
        const char* Name;
        Integer NodeColumn;
        std::function<void(TTestCore*)> Edit;
        Integer NodeColumnAfter; // -1: the nodes are gone
    } Cases[] = {
        {"a column in before", 0, [](TTestCore* G) { G->InsertCols(0, 2); }, 2},
        {"a column in after", 1, [](TTestCore* G) { G->InsertCols(2, 1); }, 1},
        {"a column out before", 2, [](TTestCore* G) { G->RemoveCols(1, 1); }, 1},
        {"the node column removed", 1, [](TTestCore* G) { G->RemoveCols(1, 2); }, -1},
        {"the node column cut off", 3, [](TTestCore* G) { G->SetColCount(3); }, -1},
        {"the node column cut off beside a hidden column", 3,
         [](TTestCore* G) {
             G->HideColumn(1);
             G->SetColCount(2);
         },
         -1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->ExpandAll();
        Grid->RemoveAllNodes();
        Fill(9, 5, 1, 1);
        Grid->CellNode()->SetNodeColumn(Case.NodeColumn);
        Grid->AddNode(1, 4);
        Grid->AddNode(5, 3);
        Grid->ContractNode(1);
        Grid->ContractNode(5);
        ASSERT_EQ(Grid->RowCount(), 4);
        Case.Edit(Grid);
        if (Case.NodeColumnAfter < 0) {
            EXPECT_EQ(Grid->NumHiddenRows(), 0);
            EXPECT_EQ(Grid->RowCount(), 9);
            for (Integer r = 0; r < Grid->RowCount(); ++r)
                EXPECT_FALSE(Grid->IsNode(r)) << r;
            continue;
        }
        EXPECT_EQ(Grid->CellNode()->NodeColumn(), Case.NodeColumnAfter);
        EXPECT_TRUE(Grid->IsNode(1));
        EXPECT_TRUE(Grid->IsNode(2));
        Grid->ExpandNode(5);
        Grid->ExpandNode(1);
        EXPECT_EQ(Grid->NumHiddenRows(), 0);
        EXPECT_EQ(Grid->RowCount(), 9);
        EXPECT_EQ(Grid->Cells(Grid->AllColCount() - 1, 8), u"8.4");
    }
}

// MergeCols joins the two columns in every row, the hidden ones too (hidden
// by HideRows, a filter or a contracted node): the second column leaves them
// all.
TEST_F(StructureTest, MergeColsJoinsTheColumnsOfHiddenRowsToo) {
    Fill(9, 4, 1, 1);
    Grid->AddNode(6, 3);
    Grid->ContractNode(6);
    Grid->HideRows(2, 2);
    Grid->Filter()->Add(3, u"!4.3", foNONE);
    Grid->ApplyFilter();
    ASSERT_EQ(Grid->NumHiddenRows(), 4);
    Grid->MergeCols(1, 2, u"+");
    Grid->RemoveAllFilters();
    Grid->UnHideRows(2, 2);
    Grid->ExpandNode(6);
    ASSERT_EQ(Grid->RowCount(), 9);
    for (Integer r = 1; r < 9; ++r)
        EXPECT_EQ(RowText(r),
                  IntToStr(r) + u".0," + IntToStr(r) + u".1+" + IntToStr(r) + u".2," + IntToStr(r) + u".3");
    EXPECT_EQ(RowText(0), u"0.0,0.1,0.3");
}

// Every removal route takes the removed rows' heights along: each row that
// stays keeps its own height, a suppressed row its zero height, and the
// heights remembered for suppressed and hidden rows come back on their own
// rows. Rows are told apart by their text "r<n>"; row n is 20 + n high.
TEST_F(StructureTest, EveryRemovalRouteTakesTheRowsHeightsAlong) {
    const Integer Rows = 14;
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Remove;
    } Routes[] = {
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(3, 2); }},
        {"RemoveRowsEx", [](TTestCore* G) { G->RemoveRowsEx(3, 2); }},
        {"RemoveRowList",
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{3, 4, 9});
         }},
        {"RemoveSelectedRows",
         [](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             for (const Integer d : {3, 4, 9})
                 G->SetRowSelect(G->RowSelectIndex(d), true);
             G->RemoveSelectedRows();
         }},
        {"RemoveDuplicates",
         [](TTestCore* G) {
             for (const Integer d : {2, 3, 4, 9})
                 G->SetCells(3, d, u"same");
             G->RemoveDuplicates(3, true);
         }},
        {"RemoveCheckedRows",
         [](TTestCore* G) {
             for (Integer d = 1; d < G->RowCount(); ++d)
                 G->AddCheckBox(1, d, d == 3 || d == 4 || d == 9, false);
             G->RemoveCheckedRows(1, true);
         }},
        {"SetRowCount down", [](TTestCore* G) { G->SetRowCount(G->RowCount() - 3); }},
    };
    enum TSetting { Plain, Suppressed, HidingFilter, SuppressingFilter, HiddenRow };
    for (const TSetting Setting : {Plain, Suppressed, HidingFilter, SuppressingFilter, HiddenRow})
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Route.Name) + ", setting " + std::to_string(int(Setting)));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(Rows);
            for (Integer r = 0; r < Rows; ++r) {
                G->SetCells(2, r, u"r" + IntToStr(r));
                G->SetCells(0, r, r % 3 == 0 ? u"drop" : u"keep");
                G->SetRowHeights(r, 20 + r);
            }
            // The row number in a row's text.
            const auto Number = [&](Integer d) { return StrToInt(G->Cells(2, d).substr(1)); };
            switch (Setting) {
            case Plain:
                break;
            case Suppressed:
                G->SuppressRow(5);
                G->SuppressRow(8);
                break;
            case HidingFilter:
            case SuppressingFilter:
                // The rows whose number is a multiple of three are filtered out.
                G->SetFilterType(Setting == HidingFilter ? ftHide : ftSuppress);
                G->Filter()->Add(0, u"keep", foNONE);
                G->ApplyFilter();
                break;
            case HiddenRow:
                G->HideRows(6, 6);
                break;
            }
            const bool ZeroMeansSuppressed = Setting == Suppressed || Setting == SuppressingFilter;
            std::vector<bool> WasZero(Rows, false);
            for (Integer d = 0; d < G->RowCount(); ++d)
                if (G->RowHeights(d) == 0) WasZero[size_t(Number(d))] = true;
            Route.Remove(G);
            for (Integer d = 0; d < G->RowCount(); ++d) {
                const Integer n = Number(d);
                EXPECT_EQ(G->RowHeights(d), WasZero[size_t(n)] ? 0 : 20 + n) << "row r" << n;
            }
            if (ZeroMeansSuppressed) {
                if (Setting == SuppressingFilter) G->RemoveAllFilters();
                G->UnSuppressAllRows();
            } else {
                G->RemoveAllFilters();
                G->UnHideRowsAll();
            }
            for (Integer d = 0; d < G->RowCount(); ++d)
                EXPECT_EQ(G->RowHeights(d), 20 + Number(d)) << "row r" << Number(d) << " shown again";
            Free(G);
        }
}
