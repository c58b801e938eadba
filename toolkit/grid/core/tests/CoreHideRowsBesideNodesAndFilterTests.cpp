// Rows hidden with HideRows against the other ways a row leaves view: they
// stay hidden, with their own texts, when the node column goes or the grid
// is cleared; shown again while a filter is on, one by one, as a range or
// all at once, they stay out if they fail it, and come back when it goes.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <set>
#include <string>
#include <vector>

// Named: the tests share one unity file with others of their kind.
namespace hide_rows_beside_nodes {

// Columns: 0 fixed, 1 a keep/drop flag, 2 the row's id, 3 the node column.
// Row 0 holds the captions; data row i (1-based) is real row i.
constexpr Integer Flag = 1, Id = 2, NodeCol = 3;
constexpr Integer DataRows = 8;
// A node over rows 2 .. 5. The filter (flag "keep") drops 3, 4, 6 and 7.
constexpr Integer NodeRow = 2, NodeSpan = 4;
const std::set<Integer> Dropped = {3, 4, 6, 7};

enum TRoute { RemoveNodeColumn, CutNodeColumn, ClearGrid, ShowAgain };
const char* const RouteNames[] = {"RemoveCols over the node column", "SetColCount cutting the node column",
                                  "Clear", "UnHideRows"};
enum TPlace { OutsideNode, InOpenNode, InContractedNode };
const char* const PlaceNames[] = {"outside the node", "inside the open node", "inside the contracted node"};
enum TFilter { NoFilter, HidingFilter, SuppressingFilter };
const char* const FilterNames[] = {"no filter", "a hiding filter", "a suppressing filter"};

struct TModel {
    std::set<Integer> Hidden;
    bool Filtered = false;
    bool Shows(Integer i) const { return !Hidden.count(i) && (!Filtered || !Dropped.count(i)); }
};

class HideRowsBesideNodesTest : public CoreTest {
protected:
    // WithNode false: no node and the node column left as it is (for grouping).
    void Fill(bool WithNode = true) {
        Grid->SetColCount(4);
        Grid->SetRowCount(DataRows + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        if (WithNode) Grid->CellNode()->SetNodeColumn(NodeCol);
        Grid->SetGridCells(Flag, 0, u"Flag");
        Grid->SetGridCells(Id, 0, u"Id");
        for (Integer i = 1; i <= DataRows; ++i) {
            Grid->SetGridCells(Flag, i, Dropped.count(i) ? u"drop" : u"keep");
            Grid->SetGridCells(Id, i, IntToStr(i));
        }
        if (WithNode) Grid->AddNode(NodeRow, NodeSpan);
    }
    std::string Shown() {
        std::string S;
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
            if (Grid->RowHeights(r) > 0) S += Utf8(Grid->GridCells(Id, r)) + " ";
        return S;
    }
    static std::string Expected(const TModel& Model) {
        std::string S;
        for (Integer i = 1; i <= DataRows; ++i)
            if (Model.Shows(i)) S += std::to_string(i) + " ";
        return S;
    }
    static Integer HiddenIn(const TModel& Model) {
        Integer Hidden = 0;
        for (Integer i = 1; i <= DataRows; ++i)
            if (!Model.Shows(i)) ++Hidden;
        return Hidden;
    }
};

TEST_F(HideRowsBesideNodesTest, RowsHiddenByHideRowsStayApartFromNodesAndTheFilter) {
    for (const TRoute Route : {RemoveNodeColumn, CutNodeColumn, ClearGrid, ShowAgain})
        for (const TPlace Place : {OutsideNode, InOpenNode, InContractedNode})
            for (const TFilter Filter : {NoFilter, HidingFilter, SuppressingFilter}) {
                SCOPED_TRACE(std::string(RouteNames[Route]) + ", the hidden rows " + PlaceNames[Place] + ", " +
                             FilterNames[Filter]);
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill();
                const bool Suppressing = Filter == SuppressingFilter;
                if (Suppressing) Grid->SetFilterType(ftSuppress);
                // One hidden row that passes the filter, one that fails it.
                const std::vector<Integer> Hide = Place == OutsideNode ? std::vector<Integer>{7, 8}
                                                                       : std::vector<Integer>{4, 5};
                TModel Model;
                for (const Integer i : Hide) {
                    Grid->HideRows(i, i);
                    Model.Hidden.insert(i);
                }
                if (Place == InContractedNode) Grid->ContractNode(NodeRow);
                if (Filter != NoFilter) {
                    Grid->Filter()->Add(Flag, u"keep", foNONE);
                    Grid->SetFilterActive(true);
                    Model.Filtered = true;
                }
                switch (Route) {
                case RemoveNodeColumn:
                case CutNodeColumn:
                    if (Route == RemoveNodeColumn)
                        Grid->RemoveCols(NodeCol, 1);
                    else
                        Grid->SetColCount(NodeCol);
                    // The nodes go open, and a hiding filter with them.
                    EXPECT_EQ(Grid->NumNodes(), 0);
                    Model.Filtered = Suppressing;
                    break;
                case ClearGrid:
                    Grid->Clear();
                    EXPECT_EQ(Grid->NumNodes(), 0);
                    Model.Filtered = Suppressing;
                    break;
                case ShowAgain:
                    for (const Integer i : Hide) {
                        Grid->UnHideRows(i, i);
                        Model.Hidden.erase(i);
                    }
                    Grid->ExpandAll();
                    break;
                }
                EXPECT_EQ(Grid->FilterActive(), Model.Filtered);
                // Out of the grid: HideRows' rows, and a hiding filter's.
                EXPECT_EQ(Grid->NumHiddenRows(), Suppressing ? Integer(Model.Hidden.size()) : HiddenIn(Model));
                if (Route == ClearGrid) {
                    // The rows shown are emptied; the hidden ones keep their texts.
                    EXPECT_EQ(Shown(), std::string(size_t(DataRows - HiddenIn(Model)), ' '));
                } else {
                    EXPECT_EQ(Shown(), Expected(Model));
                }
                // The filter goes: what it hid comes back, HideRows' rows stay out.
                Grid->SetFilterActive(false);
                Model.Filtered = false;
                if (Route != ClearGrid) {
                    EXPECT_EQ(Shown(), Expected(Model));
                }
                Grid->UnHideRowsAll();
                Grid->ExpandAll();
                Model.Hidden.clear();
                for (const Integer i : Hide)
                    EXPECT_EQ(Grid->GridCells(Id, i), IntToStr(i)) << "row " << i << " kept its text";
                if (Route != ClearGrid) {
                    EXPECT_EQ(Shown(), Expected(Model));
                }
            }
}

// A row already out of view for another reason when the program hides it
// stays hidden once that reason goes, until the program shows it again.
enum TReason { ContractedNode, ContractedGroup, HidingFilterReason, SuppressingFilterReason };
const char* const ReasonNames[] = {"a contracted node", "a contracted group", "a hiding filter",
                                   "a suppressing filter"};
enum TThen { ExpandEverything, FilterOff, UnGroupGrid, ShowItAgain };
const char* const ThenNames[] = {"ExpandAll", "filter off", "UnGroup", "UnHideRows"};

TEST_F(HideRowsBesideNodesTest, RowHiddenWhileOutOfViewStaysHiddenWhenTheReasonGoes) {
    constexpr Integer Target = 4; // under the node, dropped by the filter
    for (const TReason Reason : {ContractedNode, ContractedGroup, HidingFilterReason, SuppressingFilterReason})
        for (const TThen Then : {ExpandEverything, FilterOff, UnGroupGrid, ShowItAgain}) {
            SCOPED_TRACE(std::string(ReasonNames[Reason]) + ", then " + ThenNames[Then]);
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            if (Reason == SuppressingFilterReason) Grid->SetFilterType(ftSuppress);
            Fill(Reason != ContractedGroup);
            if (Reason == ContractedGroup) {
                Grid->Group(Flag);
                Grid->ContractAll();
            } else if (Reason == ContractedNode) {
                Grid->ContractNode(NodeRow);
            } else {
                Grid->Filter()->Add(Flag, u"keep", foNONE);
                Grid->SetFilterActive(true);
            }
            const auto RealOf = [&](Integer i) {
                for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
                    if (Grid->AllCells(Grid->GroupColumn() >= 0 ? Id - 1 : Id, r) == IntToStr(i)) return r;
                return Integer(-1);
            };
            const auto Shows = [&](Integer i) {
                const Integer Real = RealOf(i);
                return !Grid->IsHiddenRow(Real) && Grid->RowHeights(Grid->DisplRowIndex(Real)) > 0;
            };
            ASSERT_FALSE(Shows(Target));
            Grid->HideRows(RealOf(Target), RealOf(Target));
            bool UserHidden = true;
            const bool Filtering = Reason == HidingFilterReason || Reason == SuppressingFilterReason;
            bool ReasonHolds = true;
            switch (Then) {
            case ExpandEverything:
                Grid->ExpandAll();
                ReasonHolds = Filtering;
                break;
            case FilterOff:
                Grid->SetFilterActive(false);
                ReasonHolds = !Filtering;
                break;
            case UnGroupGrid:
                Grid->UnGroup();
                ReasonHolds = Reason != ContractedGroup;
                break;
            case ShowItAgain:
                Grid->UnHideRows(RealOf(Target), RealOf(Target));
                UserHidden = false;
                break;
            }
            EXPECT_EQ(Shows(Target), !UserHidden && !ReasonHolds);
            // Every other reason goes: only what the program hid stays out.
            Grid->ExpandAll();
            Grid->SetFilterActive(false);
            Grid->UnGroup();
            Grid->ExpandAll();
            EXPECT_EQ(Grid->TotalRowCount(), DataRows + 1);
            EXPECT_EQ(Grid->NumHiddenRows(), UserHidden ? 1 : 0);
            for (Integer i = 1; i <= DataRows; ++i)
                EXPECT_EQ(Shows(i), i != Target || !UserHidden) << "row " << i;
            Grid->UnHideRowsAll();
            for (Integer i = 1; i <= DataRows; ++i)
                EXPECT_TRUE(Shows(i)) << "row " << i << " after UnHideRowsAll";
        }
}

// Showing rows hidden with HideRows again never takes the active filter
// off: every route brings back the rows hidden with HideRows that pass it,
// keeps out those that fail it and the rows it hid itself, and the filter
// still says it is active. Grouped or with a node column, a group or node
// contracted over hidden rows or not, hiding or suppressing.
enum TShowRoute { EachRowAgain, RangeAgain, EveryRowAgain };
const char* const ShowRouteNames[] = {"UnHideRows row by row", "UnHideRows over ranges", "UnHideRowsAll"};

TEST_F(HideRowsBesideNodesTest, RowsShownAgainKeepToTheActiveFilter) {
    // Ids 1 .. 12 in groups A (1-4), B (5-8), C (9-12); 2, 3, 6 and 11 fail
    // the filter; the program hides 2, 4, 6, 7 and 9.
    constexpr Integer Rows = 12;
    const std::set<Integer> Failing = {2, 3, 6, 11}, UserHidden = {2, 4, 6, 7, 9};
    for (const TShowRoute Route : {EachRowAgain, RangeAgain, EveryRowAgain})
        for (const bool Grouped : {false, true})
            for (const bool Contracted : {false, true})
                for (const bool Suppressing : {false, true}) {
                    SCOPED_TRACE(std::string(ShowRouteNames[Route]) + (Grouped ? ", grouped" : ", node column") +
                                 (Contracted ? ", contracted" : ", open") +
                                 (Suppressing ? ", suppressing" : ", hiding"));
                    Free(Grid);
                    Grid = Create<TTestCore>(Form);
                    Grid->SetParent(Form);
                    if (Suppressing) Grid->SetFilterType(ftSuppress);
                    // Columns: 0 fixed, 1 group key, 2 flag, 3 id (one less each once grouped).
                    Grid->SetColCount(5);
                    Grid->SetRowCount(Rows + 1);
                    Grid->SetFixedRows(1);
                    Grid->SetFixedCols(1);
                    for (Integer i = 1; i <= Rows; ++i) {
                        Grid->SetGridCells(1, i, String(1, char16_t(u'A' + (i - 1) / 4)));
                        Grid->SetGridCells(2, i, Failing.count(i) ? u"drop" : u"keep");
                        Grid->SetGridCells(3, i, IntToStr(i));
                    }
                    if (Grouped) {
                        Grid->SortSettings()->SetAutoSortForGrouping(false);
                        Grid->Group(1);
                    } else {
                        Grid->CellNode()->SetNodeColumn(4);
                        Grid->AddNode(5, 4); // over ids 5 .. 8
                    }
                    const Integer FlagCol = Grouped ? 1 : 2, IdCol = Grouped ? 2 : 3;
                    const auto RealOf = [&](Integer i) {
                        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
                            if (Grid->AllCells(IdCol, r) == IntToStr(i)) return r;
                        return Integer(-1);
                    };
                    for (const Integer i : UserHidden)
                        Grid->HideRows(RealOf(i), RealOf(i));
                    if (Contracted) Grid->ContractNode(RealOf(5) - (Grouped ? 1 : 0));
                    Grid->Filter()->Add(FlagCol, u"keep", foNONE);
                    Grid->SetFilterActive(true);
                    ASSERT_TRUE(Grid->FilterActive());
                    switch (Route) {
                    case EachRowAgain:
                        for (const Integer i : UserHidden)
                            Grid->UnHideRows(RealOf(i), RealOf(i));
                        break;
                    case RangeAgain:
                        // Over 6 .. 7 at once (a range holding a row the
                        // filter alone hid would ask for that one too).
                        Grid->UnHideRows(RealOf(2), RealOf(2));
                        Grid->UnHideRows(RealOf(6), RealOf(7));
                        Grid->UnHideRows(RealOf(4), RealOf(4));
                        Grid->UnHideRows(RealOf(9), RealOf(9));
                        break;
                    case EveryRowAgain:
                        Grid->UnHideRowsAll();
                        break;
                    }
                    EXPECT_TRUE(Grid->FilterActive());
                    const auto Shown = [&] {
                        Grid->ExpandAll();
                        std::string S;
                        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
                            if (Grid->RowHeights(r) > 0 && !(Grouped && Grid->IsNode(r)))
                                S += Utf8(Grid->GridCells(IdCol, r)) + " ";
                        return S;
                    };
                    const auto Expected = [&](bool Filtered) {
                        std::string S;
                        for (Integer i = 1; i <= Rows; ++i)
                            if (!Filtered || !Failing.count(i)) S += std::to_string(i) + " ";
                        return S;
                    };
                    EXPECT_EQ(Shown(), Expected(true));
                    // The filter goes: every row is back, each with its own texts.
                    Grid->SetFilterActive(false);
                    EXPECT_EQ(Shown(), Expected(false));
                    EXPECT_EQ(Grid->NumHiddenRows(), 0);
                }
}

} // namespace hide_rows_beside_nodes
