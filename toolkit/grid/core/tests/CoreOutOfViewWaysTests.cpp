// Sorts, node edits and the row selection while rows are out of view, by
// every way rows go out: HideRows, a hiding or suppressing filter, a hiding
// or suppressing contraction. A suppressing filter or contraction leaves the
// same rows in view, and the same records once everything is shown again,
// as the hiding filter or contraction does.

#include "OutOfViewRecordsTest.h"
#include "rtl/Convert.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using TWay = OutOfViewRecordsTest::TWay;
constexpr TWay AllWays[] = {TWay::HideRows, TWay::FilterHiding, TWay::FilterSuppressing, TWay::NodesHiding,
                            TWay::NodesSuppressing};

// The hiding way the others are held against: rows taken out of the grid.
TWay Reference(TWay Way) { return OutOfViewRecordsTest::ByNodes(Way) ? TWay::NodesHiding : TWay::FilterHiding; }

// A filter keeps node rows in view: a case with a node on a record that
// goes out leaves HideRows or the filter ways out.
const std::vector<TWay> FilterWays{TWay::FilterHiding, TWay::FilterSuppressing};
const std::vector<TWay> NodeWays{TWay::NodesHiding, TWay::NodesSuppressing};
const std::vector<TWay> AllButHideRows{TWay::FilterHiding, TWay::FilterSuppressing, TWay::NodesHiding,
                                       TWay::NodesSuppressing};

struct TCase {
    const char* Name;
    // Run while every record is in view (each at its real row).
    std::function<void(TTestCore*)> Before;
    // Run once the records are out of view.
    std::function<void(TTestCore*)> Run;
    // The nodes of the node ways in every way, open where the rows go out
    // otherwise.
    bool Tree = false;
    std::vector<TWay> Ways{std::begin(AllWays), std::end(AllWays)};
};

class OutOfViewWaysTest : public OutOfViewRecordsTest {
protected:
    // Column 3: a different number for each record, in no order.
    static Integer Key(Integer r) { return r * 7 % 13; }

    // Columns: 0 fixed (the node column), 1 the record's name, 2 "x" for the
    // records the filter keeps out, 3 the sort key. The node ways (and the
    // cases over a tree) have nodes r1 over r2, r4 over r5 and r6, r8 over
    // r9.
    TTestCore* MakeRecords(TGridFilterType Type) {
        return OutOfViewRecordsTest::MakeRecords(
            Type, [](Integer Col, Integer r) { return Col == 1 ? u"r" + IntToStr(r) : IntToStr(Key(r)); });
    }
    TTestCore* Make(TWay Way, const TCase& Case) {
        MakeRecords(Suppressing(Way) ? ftSuppress : ftHide);
        if (ByNodes(Way) || Case.Tree) AddNodes(Grid);
        if (Case.Before) Case.Before(Grid);
        PutOutOfView(Grid, Way);
        return Grid;
    }

    static std::string NameOf(TTestCore* G, Integer Row) {
        const std::string Text = Utf8(G->Cells(1, Row));
        return Text.empty() ? "_" : Text;
    }

    // The records in view (height above 0) in displayed order, node rows
    // marked + (contracted) or - (open).
    static std::string InView(TTestCore* G) {
        std::string Out;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            if (G->RowHeights(r) > 0)
                Out += NameOf(G, r) + (G->IsNode(r) ? G->GetNodeState(r) ? "+" : "-" : "") + " ";
        return Out;
    }

    // Every record once everything is shown and every node open: its name,
    // key, node span, parent and height.
    static std::string AllRecords(TTestCore* G) {
        G->SetFilterActive(false);
        G->ExpandAll();
        G->UnHideRowsAll();
        G->ExpandAll();
        std::string Out = std::to_string(G->RowCount()) + " rows, " + std::to_string(G->NumNodes()) + " nodes:";
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
            const Integer Parent = G->GetParentRow(r);
            Out += "\n" + NameOf(G, r) + "|" + Utf8(G->Cells(3, r));
            if (G->IsNode(r)) Out += " node of " + std::to_string(G->GetNodeSpan(r));
            if (Parent >= 0 && Parent != r) Out += " under " + NameOf(G, Parent);
            Out += " h" + std::to_string(G->RowHeights(r));
        }
        return Out;
    }

    // Each record with the record of the node it is under, everything shown.
    static std::map<std::string, std::string> Families(TTestCore* G) {
        AllRecords(G);
        std::map<std::string, std::string> Out;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
            const Integer Parent = G->GetParentRow(r);
            Out[NameOf(G, r)] = Parent >= 0 && Parent != r ? NameOf(G, Parent) : "";
        }
        return Out;
    }

    // What the case leaves in view and of the records, by way; every way
    // compared with its reference.
    std::map<TWay, std::string> RunCase(const TCase& Case, const std::function<std::string(TTestCore*)>& After = {}) {
        std::map<TWay, std::string> Seen;
        for (const TWay Way : Case.Ways) {
            TTestCore* G = Make(Way, Case);
            Case.Run(G);
            std::string State = "in view: " + InView(G);
            if (After) State += "\n" + After(G);
            Seen[Way] = State + "\n" + AllRecords(G);
        }
        for (const auto& [Way, State] : Seen) {
            if (Seen.count(Reference(Way))) {
                EXPECT_EQ(State, Seen.at(Reference(Way))) << Name(Way) << " against " << Name(Reference(Way));
            }
            EXPECT_EQ(State.find(" h0"), std::string::npos) << Name(Way) << ": a record stays 0 high";
        }
        return Seen;
    }

    static Integer D(TTestCore* G, Integer Record) { return G->DisplRowIndex(Record); }

    // The records once everything is shown, by name, in their order.
    static std::string RecordOrder(TTestCore* G) {
        AllRecords(G);
        std::string Out;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            Out += NameOf(G, r) + " ";
        return Out;
    }
};

// A sort, by every route (a range sort of all or part of the rows too),
// leaves the records out of view in their places and orders those in view,
// as it leaves hidden rows; a tree's nodes move with every child under
// them, however a contraction keeps the children out of view.
TEST_F(OutOfViewWaysTest, SortsLeaveRowsOutOfViewInTheirPlaces) {
    const auto Up = [](TTestCore* G) { G->Sort(3, sdAscending); };
    const auto QuickUp = [](TTestCore* G) { G->QuickSort(3, G->FixedRows(), G->RowCount() - 1); };
    const auto QuickIndexed = [](TTestCore* G) {
        G->SortIndexList()->AddIndex(3, true);
        G->QuickSortIndexed(G->FixedRows(), G->RowCount() - 1);
    };
    const TCase Cases[] = {
        {"Sort ascending", nullptr, Up},
        {"Sort descending", nullptr, [](TTestCore* G) { G->Sort(3, sdDescending); }},
        {"SortByColumn",
         nullptr,
         [](TTestCore* G) {
             G->SortSettings()->SetDirection(sdDescending);
             G->SortByColumn(3);
         }},
        {"indexed sort", nullptr, [](TTestCore* G) { G->SortSettings()->LoadFromString(u"i;d3;u1"); }},
        {"QuickSort over the normal rows", nullptr, QuickUp},
        {"QuickSortIndexed over the normal rows", nullptr, QuickIndexed},
        {"QuickSort of a tree", nullptr, QuickUp, true},
        {"QuickSortIndexed of a tree", nullptr, QuickIndexed, true},
        {"QuickSort of part of a tree", nullptr, [](TTestCore* G) { G->QuickSort(3, D(G, 3), D(G, 10)); }, true},
        {"QuickSortIndexed of part of a tree", nullptr,
         [](TTestCore* G) {
             G->SortIndexList()->AddIndex(3, false);
             G->QuickSortIndexed(D(G, 1), D(G, 8));
         },
         true},
        // r10 heads r11: a range from r11 on starts among its children and
        // reaches past its end.
        {"QuickSort from inside a node's children past its end", [](TTestCore* G) { G->AddNode(10, 2); },
         [](TTestCore* G) { G->QuickSort(3, D(G, 11), D(G, 12)); }, true},
        {"QuickSort descending from inside a node's children past its end", [](TTestCore* G) { G->AddNode(10, 2); },
         [](TTestCore* G) {
             G->SortSettings()->SetDirection(sdDescending);
             G->QuickSort(3, D(G, 11), D(G, 12));
         },
         true},
        {"QuickSortIndexed from inside a node's children past its end", [](TTestCore* G) { G->AddNode(10, 2); },
         [](TTestCore* G) {
             G->SortIndexList()->AddIndex(3, true);
             G->QuickSortIndexed(D(G, 11), D(G, 12));
         },
         true},
        {"QuickSort from a node's last child to the end", nullptr,
         [](TTestCore* G) { G->QuickSort(3, D(G, 2), G->RowCount() - 1); }, true, AllButHideRows},
        // Passes of SortLine over neighbouring displayed rows, as a program
        // sorting row by row makes them. (A row kept out of view stands
        // between two neighbours that the hiding ways put side by side.)
        {"SortLine passes over a tree", nullptr,
         [](TTestCore* G) {
             for (Integer Pass = 0; Pass < G->RowCount(); ++Pass)
                 for (Integer r = G->FixedRows(); r + 1 < G->RowCount(); ++r)
                     G->SortLine(3, r, r + 1);
         },
         true, {TWay::HideRows, TWay::FilterHiding, TWay::NodesHiding}},
        {"Sort of a tree", nullptr, Up, true},
        {"indexed sort of a tree", nullptr, [](TTestCore* G) { G->SortSettings()->LoadFromString(u"i;d3"); }, true},
        {"Sort of a tree with a nested node out of view", [](TTestCore* G) { G->AddNode(5, 2); }, Up, true,
         AllButHideRows},
        // r2 heads r3 and r4, r9 heads r10 and r11 (r10 r11 in turn): the
        // filter leaves the node rows in view and takes r5 and r6 out.
        {"Sort of a tree with rows out of view between its nodes",
         [](TTestCore* G) {
             G->AddNode(2, 3);
             G->AddNode(9, 3);
             G->AddNode(10, 2);
         },
         [](TTestCore* G) { G->Sort(3, sdDescending); }, false, FilterWays},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        RunCase(Case);
        // No child leaves its node.
        for (const TWay Way : Case.Ways) {
            TTestCore* G = Make(Way, Case);
            const auto Before = Families(G);
            G = Make(Way, Case);
            Case.Run(G);
            EXPECT_EQ(Families(G), Before) << Name(Way);
        }
    }
    // The reference itself: hidden records keep their places, the others
    // are ordered by their keys (r1 7, r3 8, r4 2, r7 10, r8 4, r10 5, r11 11,
    // r12 6).
    TTestCore* G = Make(TWay::FilterHiding, Cases[0]);
    Cases[0].Run(G);
    EXPECT_EQ(InView(G), "r4 r8 r10 r12 r1 r3 r7 r11 ");
    EXPECT_EQ(RecordOrder(G), "r4 r2 r8 r10 r5 r6 r12 r1 r9 r3 r7 r11 ");
}

// A range sort over part of a tree orders the units whose heads lie in the
// range among their siblings: the children of a node the range starts
// among are ordered under it, the units after the node on their own level,
// each node with its rows. SortLine exchanges sibling units alone.
TEST_F(OutOfViewWaysTest, PartOfATreeIsOrderedAmongSiblings) {
    // r1 heads r2, r4 heads r5 and r6, r8 heads r9; keys r1 7, r2 1, r3 8,
    // r4 2, r5 9, r6 3, r7 10, r8 4, r9 11, r10 5, r11 12, r12 6.
    TTestCore* G = Make(TWay::None, {"", nullptr, nullptr, true});
    G->QuickSort(3, D(G, 5), D(G, 10));
    EXPECT_EQ(RecordOrder(G), "r1 r2 r3 r4 r6 r5 r8 r9 r10 r7 r11 r12 ");
    EXPECT_EQ(G->GetParentRow(5), 4);
    EXPECT_EQ(G->GetParentRow(8), 7);

    G = Make(TWay::None, {"", nullptr, nullptr, true});
    G->SortIndexList()->AddIndex(3, false);
    G->QuickSortIndexed(D(G, 6), D(G, 12));
    EXPECT_EQ(RecordOrder(G), "r1 r2 r3 r4 r5 r6 r11 r7 r12 r10 r8 r9 ");

    // SortLine: the node r4 and the row r7 after its children change
    // places, r4 taking r5 and r6; a node's last child and the next unit
    // are no siblings.
    G = Make(TWay::None, {"", nullptr, nullptr, true});
    G->SortSettings()->SetDirection(sdDescending);
    G->QuickSort(3, D(G, 11), D(G, 12));
    EXPECT_FALSE(G->SortLine(3, D(G, 6), D(G, 7)));
    EXPECT_TRUE(G->SortLine(3, D(G, 4), D(G, 7)));
    EXPECT_EQ(RecordOrder(G), "r1 r2 r3 r7 r4 r5 r6 r8 r9 r10 r11 r12 ");
    EXPECT_EQ(G->GetParentRow(7), 5);
}

// A node row HideRows hid holds its span through a sort: its block keeps its
// place as one unit, its rows under it, ordered among themselves.
TEST_F(OutOfViewWaysTest, SortKeepsTheBlockOfAHiddenNodeRowInItsPlace) {
    // r2 heads r3 and r4, r9 heads r10 and r11; r2, r5, r6 and r9 hidden.
    const auto Nodes = [](TTestCore* G) {
        G->AddNode(2, 3);
        G->AddNode(9, 3);
    };
    TTestCore* G = Make(TWay::HideRows, {"", Nodes, nullptr});
    G->Sort(3, sdAscending);
    EXPECT_EQ(InView(G), "r8 r4 r3 r12 r1 r10 r11 r7 ");
    EXPECT_EQ(RecordOrder(G), "r8 r2 r4 r3 r5 r6 r12 r1 r9 r10 r11 r7 ");
    // Descending, with r10 heading r11 under r9.
    G = Make(TWay::HideRows, {"", [&](TTestCore* G) {
                                  Nodes(G);
                                  G->AddNode(10, 2);
                              },
                              nullptr});
    G->Sort(3, sdDescending);
    EXPECT_EQ(InView(G), "r7 r3 r4 r1 r12 r10- r11 r8 ");
    EXPECT_EQ(RecordOrder(G), "r7 r2 r3 r4 r5 r6 r1 r12 r9 r10 r11 r8 ");
    EXPECT_EQ(G->GetParentRow(G->DisplRowIndex(11)), G->DisplRowIndex(10));
}

// A record out of view, by any way, is not made a node: the row its user
// cannot see would take rows under it unseen. A record in view is, over
// records out of view too.
TEST_F(OutOfViewWaysTest, AddNodeTakesOnlyRowsInView) {
    struct TAdd {
        TCase Case;
        Integer NewNodes;
    };
    const TAdd Adds[] = {
        {{"AddNode on a record out of view", nullptr, [](TTestCore* G) { G->AddNode(5, 2); }}, 0},
        {{"AddNode on a record out of view over records in view", nullptr, [](TTestCore* G) { G->AddNode(9, 3); }},
         0},
        {{"AddNode on a record out of view, the tree open", nullptr, [](TTestCore* G) { G->AddNode(2, 1); }, true},
         0},
        {{"AddNode again on a node row out of view", [](TTestCore* G) { G->AddNode(5, 2); },
          [](TTestCore* G) { G->AddNode(5, 1); }, true, {TWay::HideRows, TWay::NodesHiding, TWay::NodesSuppressing}},
         0},
        {{"AddNode on a record in view over records out of view", nullptr, [](TTestCore* G) { G->AddNode(10, 3); }},
         1},
        {{"AddNode on a record in view over a node out of view", [](TTestCore* G) { G->AddNode(5, 2); },
          [](TTestCore* G) { G->AddNode(3, 4); }, true, {TWay::HideRows, TWay::NodesHiding, TWay::NodesSuppressing}},
         1},
    };
    for (const TAdd& Add : Adds) {
        SCOPED_TRACE(Add.Case.Name);
        RunCase(Add.Case);
        for (const TWay Way : Add.Case.Ways) {
            TTestCore* G = Make(Way, Add.Case);
            const Integer Before = G->NumNodes();
            Add.Case.Run(G);
            EXPECT_EQ(G->NumNodes() - Before, Add.NewNodes) << Name(Way);
        }
    }
}

// Clearing a node's cell takes the node as RemoveNode does, by every route:
// the node count drops, and the rows its contraction kept out of view come
// back at once, hidden or suppressed alike.
TEST_F(OutOfViewWaysTest, ClearingANodeCellRemovesTheNode) {
    struct TClear {
        TCase Case;
        Integer NodesLeft;
    };
    const TClear Clears[] = {
        {{"ClearRect over a node cell", nullptr,
          [](TTestCore* G) { G->ClearRect(0, D(G, 4), 0, D(G, 4)); }, true},
         2},
        {{"ClearRect over the node cells one by one from the last", nullptr,
          [](TTestCore* G) {
              for (const Integer r : {8, 4, 1})
                  G->ClearRect(0, D(G, r), 0, D(G, r));
          },
          true},
         0},
        {{"ClearRect over the node cells one by one from the first", nullptr,
          [](TTestCore* G) {
              for (const Integer r : {1, 4, 8})
                  G->ClearRect(0, D(G, r), 0, D(G, r));
          },
          true},
         0},
        {{"ClearRect over a node cell in a hidden column", [](TTestCore* G) { G->HideColumn(0); },
          [](TTestCore* G) { G->ClearRect(0, D(G, 4), 0, D(G, 4)); }, true},
         2},
        {{"ClearRows of two node rows and the row between: three rows in view", nullptr,
          [](TTestCore* G) { G->ClearRows(D(G, 1), 3); }, true},
         1},
        {{"ClearRows of a node row", nullptr, [](TTestCore* G) { G->ClearRows(D(G, 8), 1); }, true}, 2},
        {{"ClearCols of the node column", nullptr, [](TTestCore* G) { G->ClearCols(0, 1); }, true}, 0},
        {{"ClearSelection of a disjunct node row", nullptr,
          [](TTestCore* G) {
              G->MouseActions()->SetDisjunctRowSelect(true);
              G->SetRowSelect(D(G, 4), true);
              G->ClearSelection();
          },
          true},
         2},
        {{"ClearRect over an open node's cell", [](TTestCore* G) { G->AddNode(10, 2); },
          [](TTestCore* G) { G->ClearRect(0, D(G, 10), 0, D(G, 10)); }, true},
         3},
        {{"ClearRect with the texts only leaves the node", nullptr,
          [](TTestCore* G) {
              G->SetClearTextOnly(true);
              G->ClearRect(0, D(G, 4), 3, D(G, 4));
          },
          true},
         3},
    };
    for (const TClear& Clear : Clears) {
        SCOPED_TRACE(Clear.Case.Name);
        const auto Nodes = [](TTestCore* G) { return std::to_string(G->NumNodes()) + " nodes"; };
        const std::map<TWay, std::string> Seen = RunCase(Clear.Case, Nodes);
        EXPECT_NE(Seen.at(TWay::NodesHiding).find("\n" + std::to_string(Clear.NodesLeft) + " nodes\n"),
                  std::string::npos)
            << Seen.at(TWay::NodesHiding);
    }
    // Opened at once: r4's rows are back in view, r1's and r8's stay out.
    const std::map<TWay, std::string> Seen = RunCase(Clears[0].Case);
    EXPECT_EQ(Seen.at(TWay::NodesHiding).substr(0, Seen.at(TWay::NodesHiding).find('\n')),
              "in view: r1+ r3 r4 r5 r6 r7 r8+ r10 r11 r12 ");
}

// A range turned into the disjunct row selection selects only the rows in
// view, and removing the selected rows leaves those out of view, by every
// route to the selected rows.
TEST_F(OutOfViewWaysTest, SelectedRowsRemovedLeaveRowsOutOfView) {
    const auto Disjunct = [](TTestCore* G) { G->MouseActions()->SetDisjunctRowSelect(true); };
    const TCase Cases[] = {
        {"range over every row turned into rows", Disjunct,
         [](TTestCore* G) {
             G->FocusCell(1, G->RowCount() - 1);
             G->SetSelection(TGridRect{1, G->FixedRows(), 3, G->RowCount() - 1});
             G->SelectionToRowSelect(false);
         }},
        {"range over some rows turned into rows", Disjunct,
         [](TTestCore* G) {
             G->FocusCell(1, D(G, 10));
             G->SetSelection(TGridRect{1, D(G, 3), 3, D(G, 10)});
             G->SelectionToRowSelect(false);
         }},
        {"range turned into rows, every other row unselected",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->SetRowSelect(12, true);
         },
         [](TTestCore* G) {
             G->FocusCell(1, D(G, 10));
             G->SetSelection(TGridRect{1, D(G, 1), 3, D(G, 10)});
             G->SelectionToRowSelect(true);
         }},
        {"rows selected before they went out",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             for (const Integer r : {2, 3, 5, 7, 9})
                 G->SetRowSelect(r, true);
         },
         [](TTestCore*) {}},
        {"every row selected", Disjunct, [](TTestCore* G) { G->SelectAll(); }},
        {"range without the disjunct selection", nullptr,
         [](TTestCore* G) { G->SetSelection(TGridRect{1, D(G, 3), 3, D(G, 10)}); }},
        {"range without the disjunct selection, its ends next to rows out of view", nullptr,
         [](TTestCore* G) { G->SetSelection(TGridRect{1, D(G, 4), 3, D(G, 8)}); }},
    };
    const auto SelectedThenRemoved = [](TTestCore* G) {
        std::string Out = std::to_string(G->SelectedRowCount()) + " selected:";
        for (Integer i = 0; i < G->SelectedRowCount(); ++i)
            Out += " " + NameOf(G, G->SelectedRow(i));
        G->RemoveSelectedRows();
        return Out + "\nleft in view: " + InView(G);
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        RunCase(Case, SelectedThenRemoved);
    }
    const std::map<TWay, std::string> Seen = RunCase(Cases[0], SelectedThenRemoved);
    EXPECT_NE(Seen.at(TWay::FilterHiding).find("8 selected: r1 r3 r4 r7 r8 r10 r11 r12\n"), std::string::npos)
        << Seen.at(TWay::FilterHiding);
    EXPECT_NE(Seen.at(TWay::FilterHiding).find("5 rows, 0 nodes:\nr2|"), std::string::npos)
        << Seen.at(TWay::FilterHiding);
}

// Nodes nested and crossing, contracted and opened in turn: a node whose
// span ends inside a contracted node within it leaves the same rows in view
// under either filter type, and opening gives the same rows back. A seeded
// generator adds the trees (spans of 0 reach to the next node) and picks
// the node rows in view to contract or open.
TEST_F(OutOfViewWaysTest, NestedContractionsLeaveTheSameRowsInViewUnderEitherType) {
    struct TStep {
        Integer Row;
        bool Contract;
    };
    struct TTree {
        std::vector<std::pair<Integer, Integer>> Nodes; // row, span
        std::vector<TStep> Steps;
    };
    std::vector<TTree> Trees{
        // r1 over r1 .. r4, r3 over r3 .. r6: r1's span ends inside r3's.
        {{{1, 4}, {3, 4}}, {{3, true}, {1, true}, {1, false}, {3, false}}},
        {{{1, 4}, {3, 4}}, {{3, true}, {1, true}, {3, false}, {1, false}}},
        // Three deep, each ending inside the next.
        {{{1, 4}, {3, 4}, {5, 3}}, {{5, true}, {3, true}, {1, true}, {1, false}}},
        // Inside, one nested wholly and one crossing.
        {{{1, 6}, {2, 2}, {5, 5}}, {{2, true}, {5, true}, {1, true}, {1, false}, {5, false}}},
        // A span of 0 inside reaches to the next node.
        {{{2, 3}, {3, 0}, {8, 2}}, {{3, true}, {2, true}, {2, false}}},
    };
    std::mt19937 Random(20261217);
    const auto Pick = [&](Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); };
    for (int t = 0; t < 60; ++t) {
        TTree Tree;
        const Integer Count = Pick(2, 4);
        for (Integer k = 0; k < Count; ++k) {
            const Integer Row = Pick(1, Records - 1);
            bool Taken = false;
            for (const auto& Node : Tree.Nodes) Taken = Taken || Node.first == Row;
            if (!Taken) Tree.Nodes.push_back({Row, Pick(0, 6)});
        }
        for (Integer k = 0; k < 8; ++k) {
            const auto& Node = Tree.Nodes[size_t(Pick(0, Integer(Tree.Nodes.size()) - 1))];
            Tree.Steps.push_back({Node.first, Pick(0, 2) > 0});
        }
        Trees.push_back(Tree);
    }
    for (size_t t = 0; t < Trees.size(); ++t) {
        const TTree& Tree = Trees[t];
        std::string Seen[2];
        for (const TGridFilterType Type : {ftHide, ftSuppress}) {
            TTestCore* G = MakeRecords(Type);
            std::string& Out = Seen[Type == ftSuppress];
            for (const auto& [Row, Span] : Tree.Nodes) {
                G->AddNode(Row, Span);
                Out += "AddNode " + std::to_string(Row) + " " + std::to_string(Span) + "\n";
            }
            for (const TStep& Step : Tree.Steps) {
                // Only a node row in view is opened or contracted, as a user
                // would.
                const Integer d = G->IsHiddenRow(Step.Row) ? -1 : D(G, Step.Row);
                if (d < 0 || G->IsRowOutOfView(d)) continue;
                if (Step.Contract)
                    G->ContractNode(Step.Row);
                else
                    G->ExpandNode(Step.Row);
                Out += (Step.Contract ? "ContractNode " : "ExpandNode ") + std::to_string(Step.Row) +
                       ": in view " + InView(G) + "\n";
            }
            Out += AllRecords(G);
        }
        EXPECT_EQ(Seen[1], Seen[0]) << "tree " << t;
    }
}

} // namespace
