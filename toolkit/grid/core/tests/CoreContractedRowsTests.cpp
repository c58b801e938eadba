// Rows under a contracted node stay out of view until the node opens,
// whichever way they were hidden and whichever route shows hidden rows
// again: showing a row, every row or a filter's rows, opening a node around
// a nested one hidden while contracted, with either filter type. Grouping
// and sub-grouping among rows a filter hid make spans that cover them.

#include "CoreTestSupport.h"
#include "GroupedGridState.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>

namespace {

class ContractedRowsTest : public CoreTest {
protected:
    void NewGrid(TGridFilterType Type, Integer ShortSpans) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetFilterType(Type);
        Grid->SetShortNodeSpans(ShortSpans);
    }
    // Column 1 of real row r holds "r", column 2 "x" on the rows Failing
    // lists (a filter on "o" takes them out), row r is 20 + r high.
    void Fill(Integer Rows, const std::vector<Integer>& Failing = {}) {
        Grid->SetColCount(3);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetGridCells(1, r, IntToStr(r));
            const bool Fails = std::find(Failing.begin(), Failing.end(), r) != Failing.end();
            Grid->SetGridCells(2, r, Fails ? u"x" : u"o");
            if (r > 0) Grid->SetRowHeights(r, 20 + r);
        }
    }
    // Per real row from 1 on: "-" hidden, "0" suppressed, "+" shown at its
    // own height 20 + r, else the height it shows.
    std::string View() {
        std::string S;
        for (Integer r = 1; r < Grid->TotalRowCount(); ++r) {
            if (r > 1) S += ",";
            if (Grid->IsHiddenRow(r)) {
                S += "-";
                continue;
            }
            const Integer H = Grid->RowHeights(Grid->DisplRowIndex(r));
            S += H == 0 ? "0" : H == 20 + r ? "+" : std::to_string(H);
        }
        return S;
    }
    bool Contracted(Integer Real) { return Grid->GetNodeState(Grid->DisplRowIndex(Real)); }
    // "-" for a row kept out of view under a contracted node, as the
    // filter type keeps it.
    static std::string Out(TGridFilterType Type) { return Type == ftSuppress ? "0" : "-"; }

    struct TMode {
        TGridFilterType Type;
        Integer ShortSpans; // 0: the nodes over a row are found in the node index
        std::string Name() const {
            return std::string(Type == ftSuppress ? "suppressing" : "hiding") +
                   (ShortSpans == 0 ? ", node index" : "");
        }
    };
    const std::vector<TMode> Modes{{ftHide, 4096}, {ftSuppress, 4096}, {ftHide, 0}, {ftSuppress, 0}};
};

// A contracted node hidden without its children (its rows suppressed or
// hidden under it), then a filter on and off by every route: the children
// stay out of view while the node stays contracted.
TEST_F(ContractedRowsTest, AFilterGoingLeavesTheChildrenOfAContractedNodeThatIsHidden) {
    const struct {
        const char* Name;
        bool Switched;
        std::function<void(TTestCore*)> Off;
    } Routes[] = {
        {"the filter switched off", true, [](TTestCore* G) { G->SetFilterActive(false); }},
        {"RemoveLastFilter", false, [](TTestCore* G) { G->RemoveLastFilter(); }},
        {"RemoveAllFilters", false, [](TTestCore* G) { G->RemoveAllFilters(); }},
    };
    for (const TMode& Mode : Modes)
        for (const auto& Route : Routes) {
            SCOPED_TRACE(Mode.Name() + ", " + Route.Name);
            NewGrid(Mode.Type, Mode.ShortSpans);
            Fill(9, {3, 7});
            Grid->AddNode(2, 3); // rows 2 .. 4
            Grid->ContractNode(2);
            Grid->HideRows(2, 2);
            Grid->Filter()->Add(2, u"o", foNONE);
            if (Route.Switched)
                Grid->SetFilterActive(true);
            else
                Grid->ApplyFilter();
            const std::string O = Out(Mode.Type);
            Route.Off(Grid);
            EXPECT_EQ(View(), "+,-," + O + "," + O + ",+,+,+,+");
            Grid->UnHideRows(2, 2);
            EXPECT_TRUE(Contracted(2));
            EXPECT_EQ(View(), "+,+," + O + "," + O + ",+,+,+,+");
            Grid->ExpandNode(2);
            EXPECT_EQ(View(), "+,+,+,+,+,+,+,+");
            EXPECT_EQ(Grid->NumHiddenRows(), 0);
        }
}

// A row HideRows hid that then came under a contracted node: every route
// that shows hidden rows leaves it under the node (as a filter going does),
// and it comes back when the node opens.
TEST_F(ContractedRowsTest, ARowShownAgainUnderAContractedNodeWaitsForTheNodeToOpen) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Show;
    } Routes[] = {
        {"UnHideRow", [](TTestCore* G) { G->UnHideRow(4); }},
        {"UnHideRows of the row", [](TTestCore* G) { G->UnHideRows(4, 4); }},
        {"UnHideRows past the node", [](TTestCore* G) { G->UnHideRows(4, 8); }},
    };
    for (const TMode& Mode : Modes)
        for (const auto& Route : Routes) {
            SCOPED_TRACE(Mode.Name() + ", " + Route.Name);
            NewGrid(Mode.Type, Mode.ShortSpans);
            Fill(9);
            Grid->AddNode(2, 4); // rows 2 .. 5
            Grid->HideRows(4, 4);
            Grid->HideRows(7, 7);
            Grid->ContractNode(2);
            Route.Show(Grid);
            const std::string O = Out(Mode.Type);
            const std::string After =
                std::string(Route.Name) == "UnHideRow" || std::string(Route.Name) == "UnHideRows of the row"
                    ? "-"
                    : "+";
            EXPECT_TRUE(Contracted(2));
            EXPECT_EQ(View(), "+,+," + O + "," + O + "," + O + ",+," + After + ",+");
            Grid->ExpandNode(2);
            EXPECT_EQ(View(), "+,+,+,+,+,+," + After + ",+");
        }
}

// UnHideRowsAll leaves no row hidden: the rows under a contracted node come
// back too and the node opens; under the suppressing type they come back
// suppressed under the node, which stays contracted. Every node then holds
// its own rows again, and a grid filled anew over it has no row left over.
TEST_F(ContractedRowsTest, UnHideRowsAllLeavesNoRowHidden) {
    for (const TMode& Mode : Modes) {
        SCOPED_TRACE(Mode.Name());
        NewGrid(Mode.Type, Mode.ShortSpans);
        Fill(11);
        Grid->AddNode(2, 4); // rows 2 .. 5
        Grid->AddNode(3, 2); // rows 3 .. 4
        Grid->AddNode(7, 2); // rows 7 .. 8
        Grid->HideRows(4, 4);
        Grid->ContractNode(3);
        Grid->ContractNode(2);
        Grid->ContractNode(7);
        Grid->HideRows(7, 7); // a contracted node hidden with its row
        Grid->HideRows(10, 10);
        Grid->UnHideRowsAll();
        EXPECT_EQ(Grid->NumHiddenRows(), 0);
        const bool Suppressing = Mode.Type == ftSuppress;
        EXPECT_EQ(Contracted(2), Suppressing);
        EXPECT_EQ(Contracted(7), Suppressing);
        EXPECT_EQ(View(), Suppressing ? "+,+,0,0,0,+,+,0,+,+" : "+,+,+,+,+,+,+,+,+,+");
        Grid->ExpandAll();
        EXPECT_EQ(View(), "+,+,+,+,+,+,+,+,+,+");
        for (Integer r = 1; r < 11; ++r)
            EXPECT_EQ(Grid->Cells(1, r), IntToStr(r));
        // Filled anew at another size, the grid holds exactly its new rows.
        Grid->ContractNode(2);
        Grid->UnHideRowsAll();
        Fill(6);
        EXPECT_EQ(Grid->TotalRowCount(), 6);
        for (Integer r = 1; r < 6; ++r)
            EXPECT_EQ(Grid->AllCells(1, r), IntToStr(r));
    }
}

// A nested node hidden while contracted keeps its children out of view when
// the node around it opens, and opens itself once shown.
TEST_F(ContractedRowsTest, ANestedNodeHiddenContractedKeepsItsChildrenWhenItsParentOpens) {
    for (const TMode& Mode : Modes) {
        SCOPED_TRACE(Mode.Name());
        NewGrid(Mode.Type, Mode.ShortSpans);
        Fill(9);
        Grid->AddNode(2, 5); // rows 2 .. 6
        Grid->AddNode(4, 3); // rows 4 .. 6
        Grid->ContractNode(4);
        Grid->HideRows(4, 4);
        Grid->ContractNode(2);
        Grid->ExpandNode(2);
        const std::string O = Out(Mode.Type);
        EXPECT_EQ(View(), "+,+,+,-," + O + "," + O + ",+,+");
        Grid->UnHideRow(4);
        EXPECT_TRUE(Contracted(4));
        EXPECT_EQ(View(), "+,+,+,+," + O + "," + O + ",+,+");
        Grid->ExpandNode(4);
        EXPECT_EQ(View(), "+,+,+,+,+,+,+,+");
        EXPECT_EQ(Grid->NumHiddenRows(), 0);
    }
}

// A node added over a contracted node takes in all of it or none of its
// rows: a span that would take its row without every row it keeps out of
// view, or that starts among those rows, is refused and changes nothing.
// Whatever is added, opening every node brings every row back, each child of
// the contracted node still under it.
TEST_F(ContractedRowsTest, ANodeAddedOverAContractedNodeTakesItWholeOrNotAtAll) {
    const struct {
        const char* Name;
        Integer Row, Span;
        bool Taken;
    } Cases[] = {
        {"inside its rows", 6, 1, false},
        {"from inside its rows past its end", 6, 4, false},
        {"across its start", 2, 4, false},
        {"ending on its row", 2, 3, false},
        {"from the row before to its last row", 3, 5, true},
        {"enclosing it", 2, 9, true},
        {"ending just before it", 2, 2, true},
        {"just after it", 8, 3, true},
        {"its own row again, as long", 4, 4, true},
    };
    for (const TMode& Mode : Modes)
        for (const auto& Case : Cases) {
            SCOPED_TRACE(Mode.Name() + ", " + Case.Name);
            NewGrid(Mode.Type, Mode.ShortSpans);
            Fill(12);
            Grid->AddNode(4, 4); // rows 4 .. 7
            Grid->ContractNode(4);
            const std::string O = Out(Mode.Type);
            const std::string Contracted = "+,+,+,+," + O + "," + O + "," + O + ",+,+,+,+";
            ASSERT_EQ(View(), Contracted);
            Grid->AddNode(Case.Row, Case.Span);
            EXPECT_EQ(Grid->NumNodes(), Case.Taken && Case.Row != 4 ? 2 : 1);
            if (Case.Taken) {
                const Integer D = Grid->DisplRowIndex(Case.Row);
                EXPECT_TRUE(Grid->IsNode(D));
                Grid->ContractNode(Case.Row);
                Grid->ExpandNode(Case.Row);
            } else {
                EXPECT_EQ(View(), Contracted);
                EXPECT_EQ(Grid->GetNodeSpan(Grid->DisplRowIndex(4)), 4);
            }
            Grid->ExpandAll();
            EXPECT_EQ(View(), "+,+,+,+,+,+,+,+,+,+,+");
            for (const Integer Child : {5, 6, 7})
                EXPECT_EQ(Grid->GetParentRow(Child), 4) << "row " << Child;
        }
}

// Sub-grouping while a filter hides rows: each sub-group's span covers the
// hidden rows among and after its shown ones, so that with the filter gone
// every row stands under its sub-group and contracting it takes them all.
TEST_F(ContractedRowsTest, SubGroupsMadeAmongFilteredRowsCoverThem) {
    for (const bool OneByOne : {false, true}) {
        SCOPED_TRACE(OneByOne ? "one by one" : "at once");
        Free(Grid);
        Grid = OneByOne ? Create<TOneByOneGroupingCore>(Form) : Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        // Columns: node, group key, sub-group key, filter flag, id.
        Grid->SetColCount(5);
        Grid->SetRowCount(9);
        const char16_t* Keys[] = {u"A", u"A", u"A", u"A", u"B", u"B", u"B", u"B"};
        const char16_t* Subs[] = {u"x", u"x", u"y", u"y", u"x", u"x", u"y", u"y"};
        for (Integer i = 0; i < 8; ++i) {
            Grid->SetGridCells(1, i + 1, Keys[i]);
            Grid->SetGridCells(2, i + 1, Subs[i]);
            // The last row of A's y and of B's x fail the filter.
            Grid->SetGridCells(3, i + 1, i == 3 || i == 5 ? u"f" : u"o");
            Grid->SetGridCells(4, i + 1, u"id" + IntToStr(i + 1));
        }
        Grid->Group(1); // columns now: node, sub key, flag, id
        Grid->Filter()->Add(2, u"o", foNONE);
        Grid->SetFilterActive(true);
        Grid->SubGroup(1);
        Grid->SetFilterActive(false);
        ASSERT_EQ(Grid->NumHiddenRows(), 0);
        // Each node row's id column or caption, with its span.
        std::string Spans;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) Spans += std::to_string(Grid->GetNodeSpan(r)) + " ";
        EXPECT_EQ(Spans, "7 3 3 7 3 3 ");
        // Contracting B's x takes both its rows.
        Integer BX = -1;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->Cells(3, r) == u"id5") BX = r - 1;
        ASSERT_TRUE(BX > 0 && Grid->IsNode(BX));
        Grid->ContractNode(Grid->RealRowIndex(BX));
        std::string Ids;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (!Grid->Cells(3, r).empty()) Ids += Utf8(Grid->Cells(3, r)) + " ";
        EXPECT_EQ(Ids, "id1 id2 id3 id4 id7 id8 ");
    }
}

// Grouping among rows HideRows hid (a suppressing filter type keeps them
// hidden through the grouping): each group's span covers the hidden rows
// among and after its shown ones, so that shown again each stands under its
// group, and contracting a group takes them along.
TEST_F(ContractedRowsTest, GroupsMadeAmongHiddenRowsCoverThem) {
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool OneByOne : {false, true}) {
            SCOPED_TRACE(std::string(Type == ftSuppress ? "suppressing" : "hiding") +
                         (OneByOne ? ", one by one" : ", at once"));
            Free(Grid);
            Grid = OneByOne ? Create<TOneByOneGroupingCore>(Form) : Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Grid->SetFilterType(Type);
            Grid->SortSettings()->SetAutoSortForGrouping(false);
            Fill(7);
            for (Integer r = 1; r < 7; ++r)
                Grid->SetGridCells(2, r, r < 4 ? u"a" : u"b");
            Grid->HideRows(2, 2);
            Grid->HideRows(6, 6);
            Grid->Group(2);
            Grid->UnHideRowsAll();
            ASSERT_EQ(Grid->NumHiddenRows(), 0);
            std::string Spans;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                if (Grid->IsNode(r)) Spans += std::to_string(Grid->GetNodeSpan(r)) + " ";
            EXPECT_EQ(Spans, "4 4 ");
            // Rows 0, a, 1, 2, 3, b, 4, 5, 6: contracting b takes 4, 5, 6.
            Grid->ContractNode(5);
            Integer Shown = 0;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                if (Grid->RowHeights(r) > 0) ++Shown;
            EXPECT_EQ(Shown, 5);
        }
}

} // namespace
