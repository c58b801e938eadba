// Moving rows of a tree: a node moves with every row of its span, open or
// contracted, and a moved block stays among the rows of the node holding
// it, so that no record changes node (a group's record never takes another
// group's value). Every move from every row of a small tree to every place
// is checked against the tree the grid started with; in a big grid, rows
// far below a contracted node change places at a cost that grows with the
// rows, not with their square.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace {

// SwapRows (Count -1), MoveRow (Count 0) or MoveRows; answers the move as
// words for a failure.
std::string Move(TTestCore* Grid, Integer From, Integer To, Integer Count) {
    std::ostringstream What;
    if (Count < 0) {
        What << "SwapRows " << From << " " << To;
        Grid->SwapRows(From, To);
    } else if (Count == 0) {
        What << "MoveRow " << From << " " << To;
        Grid->MoveRow(From, To);
    } else {
        What << "MoveRows " << From << " " << To << " " << Count;
        Grid->MoveRows(From, To, Count);
    }
    return What.str();
}

// The tree, by real row (row 0 fixed): records a .. i in column 1, each
// record's own texts in columns 2 and 3.
//   1 a
//   2 N1 (2..7)
//   3   b
//   4   N2 (4..6)
//   5     c
//   6     d
//   7   e
//   8 f
//   9 N3 (9..11)
//  10   g
//  11   h
//  12 i
// (13 the footer row, when there is one)
const char16_t* const TreeNames[] = {u"a", u"N1", u"b", u"N2", u"c", u"d", u"e", u"f", u"N3", u"g", u"h", u"i"};
constexpr Integer TreeRecords = 12;

// The grouped column's value of records r1..r7 (NodeMovesTest::NewGroupedGrid).
const char16_t* const GroupedValues[] = {u"A", u"B", u"A", u"C", u"B", u"C", u"A"};

struct TTreeShape {
    bool N1Shut = false, N2Shut = false, N3Shut = false;
    bool Footer = false;
    bool Merge = false;    // a merge over columns 2..3 of record e
    bool HideRow = false;  // record d hidden by HideRows
    bool Suppress = false; // contracting suppresses the children
    // More rows hidden by HideRows, by real row: node rows (a node row
    // hidden still holds its span), a first child, a span's last row.
    std::vector<Integer> Hidden = {};
    std::string Name() const {
        std::string S = std::string(N1Shut ? "N1+" : "N1-") + (N2Shut ? " N2+" : " N2-") + (N3Shut ? " N3+" : " N3-");
        if (Footer) S += " footer";
        if (Merge) S += " merge";
        if (HideRow) S += " hidden d";
        if (Suppress) S += " suppressing";
        for (const Integer r : Hidden) S += " hidden " + Utf8(String(TreeNames[r - 1]));
        return S;
    }
};

class NodeMovesTest : public CoreTest {
protected:
    // A new grid of records r1..r7 in column 1, grouped by their values
    // (GroupedValues) in column 2:
    //   1 A, 2 r1, 3 r3, 4 r7, 5 B, 6 r2, 7 r5, 8 C, 9 r4, 10 r6.
    void NewGroupedGrid() {
        NewGrid();
        Grid->SetColCount(3);
        Grid->SetRowCount(8);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (Integer r = 1; r < 8; ++r) {
            Grid->SetGridCells(1, r, u"r" + IntToStr(r));
            Grid->SetGridCells(2, r, GroupedValues[r - 1]);
        }
        Grid->Group(2);
    }
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }

    void Build(const TTreeShape& S) {
        NewGrid();
        if (S.Suppress) Grid->SetFilterType(ftSuppress);
        Grid->SetColCount(4);
        Grid->SetRowCount(TreeRecords + 1 + (S.Footer ? 1 : 0));
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (Integer k = 0; k < TreeRecords; ++k) {
            const String N = TreeNames[k];
            Grid->SetGridCells(1, k + 1, N);
            Grid->SetGridCells(2, k + 1, u"v" + N);
            Grid->SetGridCells(3, k + 1, u"w" + N);
        }
        if (S.Footer) {
            Grid->SetGridCells(1, TreeRecords + 1, u"footer");
            Grid->SetFixedFooters(1);
        }
        if (S.Merge) Grid->MergeCells(2, 7, 2, 1);
        Grid->AddNode(2, 6);
        Grid->AddNode(4, 3);
        Grid->AddNode(9, 3);
        // (A covered cell of a merge reads the merge's text while its row is
        // displayed: the texts are taken with every row displayed.)
        StartTexts = Texts();
        std::vector<Integer> Hide = S.Hidden;
        if (S.HideRow) Hide.push_back(6);
        // From the bottom up: each real row is still displayed when hidden.
        std::sort(Hide.rbegin(), Hide.rend());
        for (const Integer r : Hide) Grid->HideRows(r, r);
        // Inner first: the outer node then takes the inner one's rows along.
        if (S.N2Shut) Grid->ContractNode(4);
        if (S.N1Shut) Grid->ContractNode(2);
        if (S.N3Shut) Grid->ContractNode(Grid->RealRowIndex(RowOf(u"N3")));
    }

    Integer RowOf(const String& Name) {
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->GridCells(1, r) == Name) return r;
        return -1;
    }

    // Each displayed record's texts in columns 2 and 3, by its name.
    std::map<String, String> Texts() {
        std::map<String, String> Out;
        for (Integer d = 1; d < Grid->RowCount() - Grid->FixedFooters(); ++d)
            Out[Grid->Cells(1, d)] = Grid->Cells(2, d) + u"|" + Grid->Cells(3, d);
        return Out;
    }
    std::map<String, String> StartTexts;

    // The node holding each record by real row (innermost), "" for none;
    // fails on spans that cross or reach into the footer row.
    std::map<String, String> Parents(std::string& Fault) {
        std::map<String, String> Out;
        std::vector<std::pair<Integer, String>> Open; // reach, node name
        const Integer Records = Grid->TotalRowCount() - Grid->FixedFooters();
        for (Integer r = 1; r < Grid->TotalRowCount(); ++r) {
            const String Name = Grid->AllCells(1, r);
            while (!Open.empty() && Open.back().first < r) Open.pop_back();
            if (r >= Records) {
                if (!Open.empty()) Fault += "a span reaches the footer row; ";
                if (Name != u"footer") Fault += "the footer row is not last; ";
                continue;
            }
            Out[Name] = Open.empty() ? String() : Open.back().second;
            if (const TCellGraphic* G = Grid->NodeObjectOfReal(r)) {
                const Integer Reach = r + G->CellIndex() - 1;
                if (!Open.empty() && Reach > Open.back().first) Fault += "spans cross at " + Utf8(Name) + "; ";
                Open.push_back({Reach, Name});
            }
        }
        return Out;
    }

    // What must hold after any move: every record once, with its texts,
    // under the node it started under; spans nested; the footer row last;
    // the hidden record hidden, and so each contracted node's rows; the
    // merge on its record.
    std::string Check(const TTreeShape& S, const std::map<String, String>& Start) {
        std::string Fault;
        const std::map<String, String> Now = Parents(Fault);
        if (Now != Start) {
            Fault += "records changed node:";
            for (const auto& [Name, Parent] : Now)
                if (!Start.count(Name) || Start.at(Name) != Parent)
                    Fault += " " + Utf8(Name) + " under '" + Utf8(Parent) + "'";
            Fault += "; ";
        }
        if (Integer(Now.size()) != TreeRecords) Fault += "records lost or doubled; ";
        for (const auto& [Name, Own] : Texts())
            if (!StartTexts.count(Name) || StartTexts.at(Name) != Own) Fault += "texts of " + Utf8(Name) + " apart; ";
        if (S.HideRow && RowOf(u"d") >= 0) Fault += "d shown; ";
        for (const Integer r : S.Hidden)
            if (RowOf(TreeNames[r - 1]) >= 0) Fault += Utf8(String(TreeNames[r - 1])) + " shown; ";
        for (const auto& [Name, Parent] : Now) {
            // Rows under a contracted node are out of view (hidden, or 0 high).
            bool Shut = false;
            for (String P = Parent; !P.empty(); P = Now.at(P)) {
                const Integer d = RowOf(P);
                Shut = Shut || (d >= 0 && Grid->GetNodeState(d));
            }
            const Integer d = RowOf(Name);
            const bool InView = d >= 0 && (!S.Suppress || Grid->RowHeights(d) > 0);
            if (Shut && InView) Fault += Utf8(Name) + " in view under a contracted node; ";
        }
        if (S.Merge)
            if (const Integer d = RowOf(u"e"); d >= 0 && Grid->CellSpan(2, d) != TPoint(1, 0))
                Fault += "the merge left e; ";
        return Fault;
    }

    // Everything back: every record shown (but the hidden one) with its
    // texts, and after RemoveAllNodes no node left.
    std::string Restore(const TTreeShape& S) {
        std::string Fault;
        Grid->ExpandAll();
        if (S.HideRow && RowOf(u"d") >= 0) Fault += "ExpandAll showed d; ";
        if (S.HideRow || !S.Hidden.empty()) Grid->UnHideRowsAll();
        Grid->RemoveAllNodes();
        if (Grid->NumNodes() != 0) Fault += "nodes left; ";
        if (Grid->NumHiddenRows() != 0) Fault += std::to_string(Grid->NumHiddenRows()) + " rows still hidden; ";
        const std::map<String, String> Now = Texts();
        if (Integer(Now.size()) != TreeRecords) Fault += "a record is not back; ";
        for (const auto& [Name, Own] : Now)
            if (!StartTexts.count(Name) || StartTexts.at(Name) != Own)
                Fault += "texts of " + Utf8(Name) + " now " + Utf8(Own) + "; ";
        return Fault;
    }
};

// An open node moves with its children as a contracted one does: moved to
// the same place, both end in the same order.
TEST_F(NodeMovesTest, AnOpenNodeMovesWithItsChildrenAsAContractedOneDoes) {
    const struct {
        const char* Name;
        const char16_t* Node;
        Integer Landing; // the node row's place among the rows, counted without the node's rows
        const char16_t* Order;
    } Cases[] = {
        {"N3 up to the top", u"N3", 1, u"N3,g,h,a,N1,b,N2,c,d,e,f,i"},
        {"N3 up onto a row of N1", u"N3", 3, u"a,N1,b,N2,c,d,e,N3,g,h,f,i"},
        {"N1 down after f", u"N1", 3, u"a,f,N1,b,N2,c,d,e,N3,g,h,i"},
        {"N1 down onto a row of N3", u"N1", 5, u"a,f,N3,g,h,N1,b,N2,c,d,e,i"},
        {"N1 down to the end", u"N1", 7, u"a,f,N3,g,h,i,N1,b,N2,c,d,e"},
    };
    for (const auto& Case : Cases)
        for (const bool Shut : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Shut ? ", contracted" : ", open"));
            Build({});
            const Integer From = RowOf(Case.Node);
            if (Shut) Grid->ContractNode(Grid->RealRowIndex(From));
            Grid->MoveRow(From, Case.Landing);
            Grid->ExpandAll();
            String Order;
            for (Integer r = 1; r < Grid->RowCount(); ++r) Order += (r > 1 ? u"," : u"") + Grid->GridCells(1, r);
            EXPECT_EQ(Utf8(Order), Utf8(Case.Order));
        }
}

// Two rows among the rows of one node change places, a node row with its
// whole span, open or contracted either way; rows of different nodes, or a
// node and a row of its own span, stay where they are.
TEST_F(NodeMovesTest, SwappedRowsChangePlacesAsWholeSiblingBlocks) {
    const struct {
        const char16_t *First, *Second;
        const char16_t* Order; // empty: nothing moves
    } Cases[] = {
        {u"N1", u"f", u"a,f,N1,b,N2,c,d,e,N3,g,h,i"},
        {u"N1", u"N3", u"a,N3,g,h,f,N1,b,N2,c,d,e,i"},
        {u"N3", u"a", u"N3,g,h,N1,b,N2,c,d,e,f,a,i"},
        {u"b", u"N2", u"a,N1,N2,c,d,b,e,f,N3,g,h,i"},
        {u"N2", u"e", u"a,N1,b,e,N2,c,d,f,N3,g,h,i"},
        {u"b", u"e", u"a,N1,e,N2,c,d,b,f,N3,g,h,i"},
        {u"f", u"i", u"a,N1,b,N2,c,d,e,i,N3,g,h,f"},
        {u"b", u"g", u""},
        {u"e", u"f", u""},
        {u"N1", u"c", u""},
        {u"N2", u"N3", u""},
    };
    const String Start = u"a,N1,b,N2,c,d,e,f,N3,g,h,i";
    for (const auto& Case : Cases)
        for (const bool Suppress : {false, true})
            for (const bool Shut : {false, true}) {
                SCOPED_TRACE(Utf8(String(Case.First) + u" with " + Case.Second) + (Shut ? ", contracted" : ", open") +
                             (Suppress ? ", suppressing" : ""));
                TTreeShape S;
                S.Suppress = Suppress;
                Build(S);
                // Each node named is contracted.
                if (Shut)
                    for (const char16_t* Name : {Case.First, Case.Second})
                        if (const Integer d = RowOf(Name); d >= 0 && Grid->IsNode(d))
                            Grid->ContractNode(Grid->RealRowIndex(d));
                const Integer A = RowOf(Case.First), B = RowOf(Case.Second);
                if (A < 0 || B < 0) continue; // one row contracted into the other
                Grid->SwapRows(A, B);
                Grid->ExpandAll();
                String Order;
                for (Integer r = 1; r < Grid->RowCount(); ++r) Order += (r > 1 ? u"," : u"") + Grid->GridCells(1, r);
                EXPECT_EQ(Utf8(Order), Utf8(*Case.Order ? String(Case.Order) : Start));
            }
}

// A contracted group header moved onto a row of an open group stays out of
// it: UnGroup gives every record its own value back.
TEST_F(NodeMovesTest, AContractedGroupMovedOntoAnOpenGroupStaysOutOfIt) {
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetGridCells(1, 1, u"r1"), Grid->SetGridCells(2, 1, u"A");
    Grid->SetGridCells(1, 2, u"r2"), Grid->SetGridCells(2, 2, u"B");
    Grid->Group(2);
    ASSERT_EQ(Grid->RowCount(), 5);
    Grid->ContractNode(3);
    Grid->MoveRow(3, 2);
    Grid->UnGroup();
    std::map<String, String> Values;
    for (Integer r = 1; r < Grid->RowCount(); ++r) Values[Grid->Cells(1, r)] = Grid->Cells(2, r);
    EXPECT_EQ(Values[u"r1"], u"A");
    EXPECT_EQ(Values[u"r2"], u"B");
}

// On a grouped grid, every MoveRow and MoveRows from every row to every
// place, with groups open or contracted: UnGroup gives every record its own
// value of the grouped column.
TEST_F(NodeMovesTest, EveryMoveOnAGroupedGridKeepsTheGroupedValues) {
    for (Integer Shut = 0; Shut < 8; ++Shut)
        for (Integer Count = 0; Count <= 2; ++Count) // 0: MoveRow
            for (Integer From = 1; From < 11; ++From)
                for (Integer To = 1; To <= 11; ++To) {
                    NewGroupedGrid();
                    // Group k's header contracted when bit k of Shut is set.
                    for (Integer d = Grid->RowCount() - 1, k = 2; d >= 1; --d)
                        if (Grid->IsNode(d) && (Shut >> k-- & 1)) Grid->ContractNode(Grid->RealRowIndex(d));
                    std::ostringstream What;
                    What << "contracted " << Shut << ": " << Move(Grid, From, To, Count);
                    Grid->UnGroup();
                    ASSERT_EQ(Grid->RowCount(), 8) << What.str();
                    for (Integer d = 1; d < 8; ++d) {
                        const String Name = Grid->Cells(1, d);
                        ASSERT_EQ(Grid->Cells(2, d), GroupedValues[StrToInt(Name.substr(1)) - 1])
                            << What.str() << ": " << Utf8(Name);
                    }
                }
}

// The same with group headers (and records) hidden by HideRows: a hidden
// header still holds its group's records, so none of them leaves it and no
// other record enters it.
TEST_F(NodeMovesTest, EveryMoveWithAGroupHeaderHiddenKeepsTheGroupedValues) {
    const std::vector<std::vector<Integer>> HiddenSets{{1}, {5}, {8}, {4, 5}, {1, 8}, {5, 10}, {2, 8}};
    Integer Failed = 0;
    for (const std::vector<Integer>& Hidden : HiddenSets)
        for (const bool Shut : {false, true}) // the shown headers contracted
            for (Integer Count = 0; Count <= 2; ++Count) // 0: MoveRow
                for (Integer From = 1; From < 10; ++From)
                    for (Integer To = 1; To <= 10; ++To) {
                        NewGroupedGrid();
                        for (auto r = Hidden.rbegin(); r != Hidden.rend(); ++r) Grid->HideRows(*r, *r);
                        if (Shut)
                            for (Integer d = Grid->RowCount() - 1; d >= 1; --d)
                                if (Grid->IsNode(d)) Grid->ContractNode(Grid->RealRowIndex(d));
                        std::ostringstream What;
                        What << "hidden";
                        for (const Integer r : Hidden) What << " " << r;
                        What << (Shut ? ", contracted: " : ", open: ") << Move(Grid, From, To, Count);
                        Grid->ExpandAll();
                        Grid->UnHideRowsAll();
                        Grid->UnGroup();
                        std::string Wrong;
                        for (Integer d = 1; d < Grid->RowCount(); ++d) {
                            const String Name = Grid->Cells(1, d);
                            if (Name.size() < 2 || Grid->Cells(2, d) != GroupedValues[StrToInt(Name.substr(1)) - 1])
                                Wrong += " " + Utf8(Name) + "=" + Utf8(Grid->Cells(2, d));
                        }
                        if (Grid->RowCount() != 8) Wrong += " rows " + std::to_string(Grid->RowCount());
                        if (!Wrong.empty() && Failed++ < 8) ADD_FAILURE() << What.str() << ":" << Wrong;
                    }
    EXPECT_EQ(Failed, 0);
}

// Trees open and contracted in every way, with a footer row, a merge and
// rows hidden by HideRows.
std::vector<TTreeShape> TreeShapes() {
    std::vector<TTreeShape> Shapes;
    for (Integer Bits = 0; Bits < 8; ++Bits)
        Shapes.push_back({(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0});
    Shapes.push_back({false, false, false, true, true, true});
    Shapes.push_back({false, true, true, true, true, true});
    Shapes.push_back({true, false, false, false, false, true});
    Shapes.push_back({true, false, false, false, true, false});
    Shapes.push_back({true, true, false, false, true, true});
    Shapes.push_back({false, true, false, true, false, false, true});
    Shapes.push_back({true, true, true, false, false, false, true});
    // Node rows, a first child and a span's last row hidden by HideRows.
    Shapes.push_back({false, false, false, false, false, false, false, {2}});
    Shapes.push_back({false, false, true, false, false, false, false, {2}});
    Shapes.push_back({false, false, false, true, true, true, false, {2, 11}});
    Shapes.push_back({false, false, false, false, false, false, false, {4}});
    Shapes.push_back({false, false, false, false, false, true, false, {4}});
    Shapes.push_back({true, false, true, false, false, false, false, {4}});
    Shapes.push_back({true, false, true, false, false, false, true, {4}});
    Shapes.push_back({false, false, false, false, false, false, false, {9}});
    Shapes.push_back({true, true, false, true, false, false, false, {9, 3}});
    Shapes.push_back({false, false, false, false, false, false, false, {2, 4, 9}});
    Shapes.push_back({false, false, false, false, true, false, true, {2, 9}});
    Shapes.push_back({false, true, false, false, false, false, false, {3, 11}});
    Shapes.push_back({false, false, false, false, false, false, false, {7, 12}});
    // Rows hidden on their own between and after sibling nodes.
    Shapes.push_back({false, false, false, false, false, false, false, {8}});
    Shapes.push_back({true, false, false, true, false, false, false, {8, 12}});
    Shapes.push_back({false, true, true, false, false, false, true, {1, 8}});
    Shapes.push_back({true, false, true, false, false, false, true, {8, 12}});
    return Shapes;
}

// Every SwapRows, MoveRow and MoveRows from every row to every place, over
// every tree shape.
TEST_F(NodeMovesTest, EveryMoveKeepsEveryRecordUnderItsNode) {
    for (const TTreeShape& S : TreeShapes()) {
        Build(S);
        std::string Fault;
        const std::map<String, String> Start = Parents(Fault);
        ASSERT_EQ(Fault, "") << S.Name();
        ASSERT_EQ(Integer(StartTexts.size()), TreeRecords);
        const Integer Rows = Grid->RowCount();
        for (Integer Count = -1; Count <= 3; ++Count) // -1: SwapRows, 0: MoveRow
            for (Integer From = 1; From < Rows; ++From)
                for (Integer To = 1; To <= Rows; ++To) {
                    Build(S);
                    std::ostringstream What;
                    What << S.Name() << ": " << Move(Grid, From, To, Count);
                    const std::string AfterMove = Check(S, Start);
                    EXPECT_EQ(AfterMove, "") << What.str();
                    EXPECT_EQ(Restore(S), "") << What.str();
                    if (!AfterMove.empty()) return;
                }
    }
}

// Every two rows in view swapped, over every tree shape: two rows held by
// one node (or by none) change places, a node row as one block with every
// row of its span, hidden and suppressed ones too; the rows between them,
// hidden ones too, stay between them. Rows of different nodes, a node and
// a row of its own span, and a row a suppressing contraction keeps out of
// view stay where they are. Checked on every record by its real row once
// every row is back in view.
TEST_F(NodeMovesTest, SwappedRowsExchangeWholeSiblingBlocksInEveryTreeShape) {
    // The tree by index into TreeNames: each row's node (-1: none) and the
    // rows after each node row its span takes.
    const Integer ParentOf[TreeRecords] = {-1, -1, 1, 1, 3, 3, 1, -1, -1, 8, 8, -1};
    const Integer SpanRest[TreeRecords] = {0, 5, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0};
    const auto IndexOf = [](const String& Name) {
        for (Integer k = 0; k < TreeRecords; ++k)
            if (Name == TreeNames[k]) return k;
        return Integer(-1);
    };
    const auto Join = [](const std::vector<String>& Names) {
        String Out;
        for (const String& N : Names) Out += (Out.empty() ? u"" : u",") + N;
        return Utf8(Out);
    };
    std::vector<String> Start(std::begin(TreeNames), std::end(TreeNames));
    for (const TTreeShape& S : TreeShapes()) {
        // Whether a contraction of the shape suppresses record k.
        const auto Suppressed = [&](Integer k) {
            const bool Shut[TreeRecords] = {false, S.N1Shut, false, S.N2Shut, false, false,
                                            false, false,    S.N3Shut};
            for (Integer p = ParentOf[k]; p >= 0; p = ParentOf[p])
                if (Shut[p]) return S.Suppress;
            return false;
        };
        Build(S);
        const Integer Rows = Grid->RowCount() - Grid->FixedFooters();
        for (Integer First = 1; First < Rows; ++First)
            for (Integer Second = First + 1; Second < Rows; ++Second) {
                Build(S);
                const Integer A = IndexOf(Grid->GridCells(1, First)), B = IndexOf(Grid->GridCells(1, Second));
                ASSERT_TRUE(A >= 0 && B >= 0);
                std::vector<String> Expected = Start;
                if (ParentOf[A] == ParentOf[B] && !Suppressed(A) && !Suppressed(B)) {
                    const auto At = [&](Integer k) { return Start.begin() + k; };
                    Expected.assign(Start.begin(), At(A));
                    Expected.insert(Expected.end(), At(B), At(B + 1 + SpanRest[B]));
                    Expected.insert(Expected.end(), At(A + 1 + SpanRest[A]), At(B));
                    Expected.insert(Expected.end(), At(A), At(A + 1 + SpanRest[A]));
                    Expected.insert(Expected.end(), At(B + 1 + SpanRest[B]), Start.end());
                }
                const std::string What = S.Name() + ": " + Move(Grid, First, Second, -1);
                std::string Fault;
                const std::map<String, String> Holders = Parents(Fault);
                EXPECT_EQ(Fault, "") << What;
                for (Integer k = 0; k < TreeRecords; ++k)
                    EXPECT_EQ(Utf8(Holders.count(TreeNames[k]) ? Holders.at(TreeNames[k]) : String(u"?")),
                              Utf8(String(ParentOf[k] >= 0 ? TreeNames[ParentOf[k]] : u"")))
                        << What << ", the node of " << Utf8(String(TreeNames[k]));
                // Every row back in view, in its real place.
                EXPECT_EQ(Restore(S), "") << What;
                std::vector<String> Order;
                for (Integer r = 1; r <= TreeRecords; ++r) Order.push_back(Grid->GridCells(1, r));
                EXPECT_EQ(Join(Order), Join(Expected)) << What;
                if (HasFailure()) return;
            }
    }
}

} // namespace

// A node at the top of a big grid contracted either way (its children kept
// in view 0 high, or hidden), and the rows below it swapped far apart one
// after another: each swap looks for a contracted node over its rows in the
// node index, not over every row before them, in a child with a limit only
// work growing with the square of the rows reaches. Opened, every row holds
// its own texts, the node's children under it.
TEST_F(NodeMovesTest, RowsFarBelowAContractedNodeChangePlacesAtALoad) {
    constexpr Integer Rows = 200000, Steps = 3000, Children = 4;
    for (const TGridFilterType Way : {ftSuppress, ftHide}) {
        SCOPED_TRACE(Way == ftSuppress ? "suppressing" : "hiding");
        auto* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(Rows + 1);
        G->SetFixedRows(1);
        G->SetFilterType(Way);
        for (Integer r = 1; r <= Rows; ++r) {
            G->SetGridCells(1, r, IntToStr(r));
            G->SetGridCells(2, r, u"v" + IntToStr(r));
        }
        G->AddNode(1, Children + 1);
        G->ContractNode(1);
        const TChildRun Run = RunInChild(
            [&] {
                const Integer Last = G->RowCount() - 1;
                const Integer First = Way == ftSuppress ? Children + 2 : 2;
                for (Integer k = 0; k < Steps; ++k) {
                    G->SwapRows(First + k, Last - k);
                }
                G->ExpandAll();
                if (G->RowCount() != Rows + 1) return 1;
                for (Integer r = 1; r <= Rows; ++r) {
                    const String Number = G->Cells(1, r);
                    if (G->Cells(2, r) != u"v" + Number) return 2;
                    if (r <= Children + 1 && Number != IntToStr(r)) return 3;
                }
                return 0;
            },
            60);
        EXPECT_EQ(Run.ExitCode, 0);
        Free(G);
    }
}
