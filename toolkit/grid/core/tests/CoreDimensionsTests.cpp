// Row and column counts with their side tables, fixed areas kept by the
// "always" switches, the floating footer row, fixed sizes.

#include "CoreTestSupport.h"
#include "FixedRowsSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <functional>

namespace {

TEST_F(CoreTest, RowCountChangeIsReportedOnlyForARealChange) {
    std::vector<std::pair<Integer, Integer>> Changes;
    Grid->OnRowCountChange = [&](TObject*, Integer Old, Integer New) { Changes.emplace_back(Old, New); };
    Grid->SetRowCount(10);
    Grid->SetRowCount(12);
    EXPECT_EQ(Changes, (std::vector<std::pair<Integer, Integer>>{{10, 12}}));
    EXPECT_EQ(Grid->SuppressRowSizes()->Count(), 12);
    EXPECT_EQ(Grid->MaxRowCount(), 12);
    Grid->SetRowCount(4);
    EXPECT_EQ(Grid->SuppressRowSizes()->Count(), 12) << "the side table only grows";
    EXPECT_EQ(Grid->NormalRowCount(), 4);
}

TEST_F(CoreTest, FixedRowAlwaysKeepsAndRestoresTheFixedRows) {
    Grid->SetFixedRowAlways(true);
    Grid->SetRowCount(1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    Grid->SetRowCount(5);
    EXPECT_EQ(Grid->FixedRows(), 1);

    Grid->SetRowCount(2);
    Grid->SetFixedRows(3);
    EXPECT_EQ(Grid->FixedRows(), 2) << "both rows belong to the fixed rows asked for";
    EXPECT_EQ(Grid->MinFixedRows(), 3);
    Grid->SetRowCount(10);
    EXPECT_EQ(Grid->FixedRows(), 3);
}

TEST_F(CoreTest, GrowingColumnsExtendsVisibilityAndWidthTables) {
    Grid->SetColWidths(4, 70);
    Grid->SetColCount(8);
    EXPECT_EQ(Grid->ColumnVisibility(), std::vector<bool>(8, true));
    EXPECT_EQ(Grid->AllColumnWidths().size(), 8u);
    ASSERT_EQ(Grid->SuppressColSizes()->Count(), 8);
    EXPECT_EQ(Grid->SuppressColSizes()->Items(4), 70);
    EXPECT_EQ(Grid->SuppressColSizes()->Items(7), Grid->DefaultColWidth());
    Grid->SetColCount(3);
    EXPECT_EQ(Grid->ColumnVisibility().size(), 3u) << "visibility follows the count exactly";
}

TEST_F(CoreTest, FloatingFooterRowMovesWithTheRowCount) {
    Grid->SetRowCount(5);
    Grid->FloatingFooter()->SetVisible(true);
    Grid->SetCells(1, 4, u"total");
    Grid->CellProperties(1, 4)->SetBrushColor(0xFF);
    Grid->SetCells(1, 3, u"data");

    Grid->SetRowCount(6);
    EXPECT_EQ(Grid->Cells(1, 5), u"total");
    EXPECT_EQ(Grid->CellProperties(1, 5)->BrushColor(), 0xFF);
    EXPECT_EQ(Grid->Cells(1, 4), u"");
    EXPECT_FALSE(Grid->HasCellProperties(1, 4));

    // Shrinking: the new last row takes the footer row's texts and objects.
    Grid->SetRowCount(4);
    EXPECT_EQ(Grid->Cells(1, 3), u"total");
    EXPECT_EQ(Grid->CellProperties(1, 3)->BrushColor(), 0xFF);
    Grid->SetRowCount(6);
    EXPECT_EQ(Grid->Cells(1, 4), u"") << "the row cut off by shrinking does not come back";
}

// A cut of the row count under a floating footer takes the last rows above
// the footer row, which becomes the new last row with its texts and
// records: every row kept keeps its text and its node, a node cut off
// leaves the node count with its hidden rows, nested or contracted, at
// every cut from one row above the footer down to the header rows.
TEST_F(CoreTest, ARowCountCutUnderAFloatingFooterTakesTheRowsAboveTheFooter) {
    const Integer Rows = 12;
    struct TNodeCase {
        const char* Name;
        Integer Offset, Span; // the node's row relative to the cut, its span
        bool Contracted;
        Integer InnerSpan; // a nested node on the next row, 0 for none
    };
    const TNodeCase NodeCases[] = {
        {"no node", 0, 0, false, 0},
        {"a node on the last row kept", -1, 1, false, 0},
        {"a node just above the cut reaching past it", -2, 3, false, 0},
        {"a node on the first row cut", 0, 2, false, 0},
        {"a node just below the cut", 1, 1, false, 0},
        {"a contracted node reaching past the cut", -2, 3, true, 0},
        {"a contracted node on the last row kept", -1, 2, true, 0},
        {"a contracted node on the first row cut", 0, 2, true, 0},
        {"nested nodes over the cut", -3, 4, false, 2},
        {"nested nodes over the cut, contracted", -3, 4, true, 2},
    };
    for (const TNodeCase& Case : NodeCases)
        for (Integer Cut = 1; Cut < Rows - 1; ++Cut) {
            SCOPED_TRACE(std::string(Case.Name) + ", cut to " + std::to_string(Cut) + " rows");
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(Rows);
            G->SetFixedRows(1);
            G->FloatingFooter()->SetVisible(true);
            for (Integer r = 0; r < Rows; ++r)
                for (Integer c = 0; c < 4; ++c) G->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
            G->SetCells(1, Rows - 1, u"total");
            G->CellProperties(1, Rows - 1)->SetBrushColor(0xFF);
            // The node stands Offset rows from the new last row's place
            // among the rows that stay (Cut - 1 rows stay above the footer).
            const Integer Node = Cut - 1 + Case.Offset;
            const bool WithNode = Case.Span > 0 && Node >= 1 && Node + Case.Span <= Rows - 1;
            std::vector<Integer> NodeRows;
            if (WithNode) {
                G->AddNode(Node, Case.Span);
                NodeRows.push_back(Node);
                if (Case.InnerSpan > 0) {
                    G->AddNode(Node + 1, Case.InnerSpan);
                    NodeRows.push_back(Node + 1);
                }
                if (Case.Contracted) G->ContractNode(Node);
            }
            if (Cut >= G->RowCount()) continue; // no cut: the node hides rows
            // The displayed rows above the footer row, in order.
            std::vector<String> Before;
            for (Integer r = 0; r < G->RowCount() - 1; ++r) Before.push_back(G->Cells(0, r));

            G->SetRowCount(Cut);

            ASSERT_EQ(G->RowCount(), Cut);
            EXPECT_EQ(G->Cells(1, Cut - 1), u"total");
            EXPECT_EQ(G->CellProperties(1, Cut - 1)->BrushColor(), 0xFF);
            for (Integer r = 0; r < Cut - 1; ++r) EXPECT_EQ(G->Cells(0, r), Before[size_t(r)]) << "row " << r;
            // Every node kept is a node with its object, and only those count.
            G->ExpandAll();
            Integer Nodes = 0;
            for (Integer r = 0; r < G->RowCount(); ++r) Nodes += G->IsNode(r) ? 1 : 0;
            EXPECT_EQ(G->NumNodes(), Nodes);
            // A node row stays when it stood among the rows kept; a contracted
            // one keeps the nested node hidden under it.
            Integer Kept = 0;
            for (const Integer n : NodeRows)
                Kept += (Case.Contracted ? Node : n) < Cut - 1 ? 1 : 0;
            EXPECT_EQ(Nodes, Kept);
            EXPECT_FALSE(G->IsNode(Cut - 1)) << "the footer row";
            G->ContractAll();
            G->ExpandAll();
            EXPECT_EQ(G->Cells(1, G->RowCount() - 1), u"total");
        }
}

TEST_F(CoreTest, FixedSizesAndWidths) {
    Grid->SetFixedColWidth(Grid->DefaultColWidth());
    EXPECT_EQ(Grid->ColWidths(0), Grid->DefaultColWidth());
    Grid->SetFixedColWidth(30);
    EXPECT_EQ(Grid->FixedColWidth(), 30);
    Grid->SetColWidths(0, 64);

    EXPECT_EQ(Grid->FixedColumnsWidth(), 64);
    Grid->SetColWidths(4, 80);
    Grid->SetFixedRightCols(1);
    EXPECT_EQ(Grid->FixedColumnsWidth(), 144);

    Grid->SetFixedRows(2);
    Grid->SetFixedRowHeight(30);
    EXPECT_EQ(Grid->RowHeights(0), 30);
    EXPECT_EQ(Grid->RowHeights(1), 30);
    EXPECT_EQ(Grid->RowHeights(2), 22);
}

TEST_F(CoreTest, WordWrapIsStoredInBothFlagsAlsoWhileLocked) {
    Grid->BeginUpdate();
    Grid->SetWordWrap(false);
    EXPECT_FALSE(Grid->WordWrap());
    EXPECT_FALSE(Grid->TBaseGrid::WordWrap());
    Grid->EndUpdate();
}

// The fixed footer rows stay the last rows whatever the row count is set to:
// rows come in and go just above them, and every other row keeps its text,
// record, height and hidden state (seeded chains against a plain list
// of rows in real order).
TEST_F(CoreTest, RowCountChangesKeepTheFooterRowsLast) {
    struct TRow {
        String Id;
        Integer Height;
        bool Hidden = false;
    };
    std::mt19937 Random(5);
    const auto Pick = [&](Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    Integer Next = 0;
    for (int Round = 0; Round < 24; ++Round) {
        const Integer Footers = 1 + Round % 2;
        Grid->UnHideRowsAll();
        Grid->SetFixedFooters(0);
        Grid->SetColCount(3);
        Grid->SetRowCount(12);
        Grid->SetFixedRows(1);
        std::vector<TRow> Rows;
        for (Integer r = 0; r < 12; ++r) {
            Rows.push_back({u"r" + IntToStr(Next++), 10 + r});
            Grid->SetCells(1, r, Rows.back().Id);
            Grid->SetRowHeights(r, Rows.back().Height);
            Grid->CellProperties(2, r)->SetBrushColor(TColor(r));
        }
        Grid->SetFixedFooters(Footers);
        for (int Step = 0; Step < 12; ++Step) {
            SCOPED_TRACE("round " + std::to_string(Round) + " step " + std::to_string(Step));
            const Integer N = Grid->RowCount();
            if (Pick(0, 3) == 0 && N - Footers > 2) {
                // A hidden row among the normal rows, or one shown again.
                const Integer d = Pick(1, N - Footers - 1);
                const Integer Real = Grid->RealRowIndex(d);
                Grid->HideRow(Real);
                Rows[size_t(Real)].Hidden = true;
                continue;
            }
            const Integer Value = Pick(1 + Footers, N + 4);
            std::vector<std::pair<Integer, Integer>> Told;
            Grid->OnRowCountChange = [&](TObject*, Integer Old, Integer New) { Told.emplace_back(Old, New); };
            Grid->SetRowCount(Value);
            Grid->OnRowCountChange = nullptr;
            if (Value != N) {
                EXPECT_EQ(Told, (std::vector<std::pair<Integer, Integer>>{{N, Value}}));
            }
            std::vector<size_t> Shown;
            for (size_t i = 0; i < Rows.size(); ++i)
                if (!Rows[i].Hidden) Shown.push_back(i);
            const size_t FirstFooter = Shown[Shown.size() - size_t(Footers)];
            if (Value > N) {
                for (Integer k = N; k < Value; ++k)
                    Rows.insert(Rows.begin() + std::ptrdiff_t(FirstFooter) + (k - N),
                                TRow{String(), Grid->DefaultRowHeight()});
            } else {
                for (Integer d = N - Footers - 1; d >= Value - Footers; --d)
                    Rows.erase(Rows.begin() + std::ptrdiff_t(Shown[size_t(d)]));
            }
            ASSERT_EQ(Grid->RowCount(), Value);
            ASSERT_EQ(Grid->TotalRowCount(), Integer(Rows.size()));
            for (Integer r = 0; r < Integer(Rows.size()); ++r) {
                const TRow& Row = Rows[size_t(r)];
                EXPECT_EQ(Grid->AllCells(1, r), Row.Id) << r;
                EXPECT_EQ(Grid->IsHiddenRow(r), Row.Hidden) << r;
                if (Row.Hidden) continue;
                const Integer d = Grid->DisplRowIndex(r);
                EXPECT_EQ(Grid->RowHeights(d), Row.Height) << r;
                EXPECT_EQ(Grid->HasCellProperties(2, d), !Row.Id.empty()) << r;
            }
            // A normal row is current; with none left, the place past every row.
            if (Value - Footers > 1) {
                EXPECT_GE(Grid->Row(), 1);
                EXPECT_LT(Grid->Row(), Value - Footers);
            } else {
                EXPECT_EQ(Grid->Row(), Value);
            }
        }
    }
}

// The fixed right columns stay the last columns whatever the column count
// is set to: columns come in and go just left of them, and every other
// column keeps its texts, width and hidden state (seeded chains against a
// plain list of columns in real order).
TEST_F(CoreTest, ColumnCountChangesKeepTheFixedRightColumnsLast) {
    struct TCol {
        String Id;
        Integer Width;
        bool Hidden = false;
    };
    std::mt19937 Random(11);
    const auto Pick = [&](Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    Integer Next = 0;
    for (int Round = 0; Round < 24; ++Round) {
        const Integer Right = 1 + Round % 2;
        Grid->UnHideColumnsAll();
        Grid->SetFixedRightCols(0);
        Grid->SetRowCount(3);
        Grid->SetColCount(9);
        std::vector<TCol> Cols;
        for (Integer c = 0; c < 9; ++c) {
            Cols.push_back({u"c" + IntToStr(Next++), 20 + c});
            Grid->SetCells(c, 1, Cols.back().Id);
            Grid->SetColWidths(c, Cols.back().Width);
        }
        Grid->SetFixedRightCols(Right);
        for (int Step = 0; Step < 12; ++Step) {
            SCOPED_TRACE("round " + std::to_string(Round) + " step " + std::to_string(Step));
            const Integer N = Grid->ColCount();
            std::vector<size_t> Shown;
            for (size_t i = 0; i < Cols.size(); ++i)
                if (!Cols[i].Hidden) Shown.push_back(i);
            if (Pick(0, 3) == 0 && N - Right > 2) {
                // A hidden column among the normal columns.
                const Integer d = Pick(1, N - Right - 1);
                Grid->HideColumn(Integer(Shown[size_t(d)]));
                Cols[Shown[size_t(d)]].Hidden = true;
                continue;
            }
            const Integer Value = Pick(1 + Right, N + 4);
            Grid->SetColCount(Value);
            const size_t FirstRight = Shown[Shown.size() - size_t(Right)];
            if (Value > N) {
                for (Integer k = N; k < Value; ++k)
                    Cols.insert(Cols.begin() + std::ptrdiff_t(FirstRight) + (k - N),
                                TCol{String(), Grid->DefaultColWidth()});
            } else if (Value < N) {
                // From the first normal column that goes to the first fixed
                // right one: hidden columns between go along.
                const size_t From = Shown[size_t(Value - Right)];
                Cols.erase(Cols.begin() + std::ptrdiff_t(From), Cols.begin() + std::ptrdiff_t(FirstRight));
            }
            ASSERT_EQ(Grid->ColCount(), Value);
            ASSERT_EQ(Grid->FixedRightCols(), Right);
            ASSERT_EQ(Grid->TotalColCount(), Integer(Cols.size()));
            Integer d = 0;
            for (Integer c = 0; c < Integer(Cols.size()); ++c) {
                const TCol& C = Cols[size_t(c)];
                EXPECT_EQ(Grid->GridCells(c, 1), C.Id) << c;
                EXPECT_EQ(Grid->IsHiddenColumn(c), C.Hidden) << c;
                if (C.Hidden) continue;
                EXPECT_EQ(Grid->ColWidths(d), C.Width) << c;
                ++d;
            }
            EXPECT_EQ(d, Value);
            // A normal column is current; with none left, the place past
            // every column.
            if (Value - Right > Grid->FixedCols()) {
                EXPECT_GE(Grid->Col(), Grid->FixedCols());
                EXPECT_LT(Grid->Col(), Value - Right);
            } else {
                EXPECT_EQ(Grid->Col(), Value);
            }
        }
        Grid->UnHideColumnsAll();
        Integer c = 0;
        for (const TCol& C : Cols)
            EXPECT_EQ(Grid->GridCells(c++, 1), C.Id) << "shown again, column " << c - 1;
    }
}

} // namespace

namespace {

// Suppressed rows keep their own heights, and the rows after them theirs,
// through rows put in and taken out, a few at a time (moved within the list
// of remembered heights) or many (the list cut afresh), and flagged rows
// keep their flags; given back, every row shows its own height.
TEST_F(CoreTest, SuppressedHeightsAndFlagsFollowRowEditsOfEverySize) {
    struct TModelRow {
        Integer Height;
        bool Suppressed, Modified;
    };
    const std::function<void(TTestCore*, Integer, Integer)> Edits[] = {
        [](TTestCore* G, Integer At, Integer Count) { G->InsertRows(At, Count); },
        [](TTestCore* G, Integer At, Integer Count) { G->RemoveRows(At, Count); },
        [](TTestCore* G, Integer At, Integer Count) {
            std::vector<Integer> Rows;
            for (Integer k = 0; k < Count; ++k)
                Rows.push_back(At + 2 * k);
            G->RemoveRowList(std::move(Rows));
        },
    };
    for (size_t Kind = 0; Kind < std::size(Edits); ++Kind)
        for (const Integer Count : {1, 2, 8, 9, 20}) {
            SCOPED_TRACE(testing::Message() << "edit " << Kind << ", " << Count << " rows");
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Grid->SetRowCount(80);
            std::vector<TModelRow> Model;
            for (Integer r = 0; r < 80; ++r) {
                Grid->SetRowHeights(r, 10 + r);
                Model.push_back({10 + r, r % 4 == 3, r % 5 == 2});
                if (Model.back().Modified) Grid->SetRowModified(r, true);
            }
            for (Integer r = 0; r < 80; ++r)
                if (Model[size_t(r)].Suppressed) Grid->SuppressRow(r);
            const Integer At = 5;
            Edits[Kind](Grid, At, Count);
            if (Kind == 0)
                Model.insert(Model.begin() + At, size_t(Count), {Grid->DefaultRowHeight(), false, false});
            else
                for (Integer k = Count - 1; k >= 0; --k)
                    Model.erase(Model.begin() + At + (Kind == 2 ? 2 * k : k));
            ASSERT_EQ(Grid->RowCount(), Integer(Model.size()));
            for (Integer r = 0; r < Grid->RowCount(); ++r) {
                const TModelRow& M = Model[size_t(r)];
                ASSERT_EQ(Grid->RowHeights(r), M.Suppressed ? 0 : M.Height) << "row " << r;
                ASSERT_EQ(Grid->RowModified(r), M.Modified) << "row " << r;
            }
            Grid->UnSuppressAllRows();
            for (Integer r = 0; r < Grid->RowCount(); ++r)
                ASSERT_EQ(Grid->RowHeights(r), Model[size_t(r)].Height) << "row " << r;
        }
}

} // namespace

// ---- Hidden lines and a growing fixed area ----

// The fixed lines are those shown fixed when the count grew, and what was
// shown as data stays data: a line hidden where the fixed area grew over its
// place comes back next to the area as a normal line, whichever way it was
// hidden; a line hidden after the area grew is right already.
namespace {

enum class TEdge { Header, Footer, Left, Right };
enum class TWay { HideLines, HidingFilter, SuppressingFilter };

// A framed grid (FrameGrid) on the form.
TTestCore* FramedGrid(TForm* Form) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    FrameGrid(G);
    return G;
}

bool RowEdge(TEdge Edge) {
    return Edge == TEdge::Header || Edge == TEdge::Footer;
}

// The lines of the edge's kind in display order: the rows by their column 2
// texts, the columns by their row 0 texts.
std::string LineTexts(TTestCore* G, TEdge Edge) {
    std::string Texts;
    const Integer Count = RowEdge(Edge) ? G->RowCount() : G->ColCount();
    for (Integer i = 0; i < Count; ++i)
        Texts += Utf8(RowEdge(Edge) ? G->Cells(2, i) : G->Cells(i, 0)) + "|";
    return Texts;
}

void GrowFixedArea(TTestCore* G, TEdge Edge) {
    switch (Edge) {
    case TEdge::Header: G->SetFixedRows(2); break;
    case TEdge::Footer: G->SetFixedFooters(2); break;
    case TEdge::Left: G->SetFixedCols(2); break;
    case TEdge::Right: G->SetFixedRightCols(2); break;
    }
}

void HideLine(TTestCore* G, TEdge Edge, TWay Way, Integer Line) {
    if (!RowEdge(Edge)) return G->HideColumn(Line);
    if (Way == TWay::HideLines) return G->HideRow(Line);
    G->SetFilterType(Way == TWay::SuppressingFilter ? ftSuppress : ftHide);
    G->Filter()->Add(1, u"!x1_" + IntToStr(Line), foNONE);
    G->SetFilterActive(true);
}

void ShowLines(TTestCore* G, TEdge Edge, TWay Way) {
    if (!RowEdge(Edge)) return G->UnHideColumnsAll();
    if (Way == TWay::HideLines) return G->UnHideRowsAll();
    G->SetFilterActive(false);
}

} // namespace

TEST_F(CoreTest, LinesHiddenWhereTheFixedAreaGrewComeBackNormal) {
    struct TEdgeCase {
        TEdge Edge;
        const char* Name;
        Integer Covered; // the line the grown area covers
        Integer Beyond;  // the normal line next to the grown area
        Integer Fixed[4]; // FixedRows, FixedFooters, FixedCols, FixedRightCols after the grow
        const char* HiddenFirst; // the lines shown again, hidden before the grow
        const char* SortedHiddenFirst; // column 2 after sorting those on column 3 descending
        const char* GrownFirst;
        const char* SortedGrownFirst;
    };
    const TEdgeCase Edges[] = {
        {TEdge::Header, "header rows", 1, 2, {2, 1, 1, 1}, "x2_0|x2_2|x2_1|x2_3|x2_4|x2_5|",
         "x2_0|x2_2|x2_4|x2_3|x2_1|x2_5|", "x2_0|x2_1|x2_2|x2_3|x2_4|x2_5|", "x2_0|x2_1|x2_4|x2_3|x2_2|x2_5|"},
        {TEdge::Footer, "footer rows", 4, 3, {1, 2, 1, 1}, "x2_0|x2_1|x2_2|x2_4|x2_3|x2_5|",
         "x2_0|x2_4|x2_2|x2_1|x2_3|x2_5|", "x2_0|x2_1|x2_2|x2_3|x2_4|x2_5|", "x2_0|x2_3|x2_2|x2_1|x2_4|x2_5|"},
        {TEdge::Left, "fixed columns", 1, 2, {1, 1, 2, 1}, "x0_0|x2_0|x1_0|x3_0|x4_0|", "",
         "x0_0|x1_0|x2_0|x3_0|x4_0|", ""},
        {TEdge::Right, "fixed right columns", 3, 2, {1, 1, 1, 2}, "x0_0|x1_0|x3_0|x2_0|x4_0|", "",
         "x0_0|x1_0|x2_0|x3_0|x4_0|", ""},
    };
    for (const TEdgeCase& E : Edges)
        for (const TWay Way : {TWay::HideLines, TWay::HidingFilter, TWay::SuppressingFilter})
            for (const bool HideFirst : {true, false}) {
                if (!RowEdge(E.Edge) && Way != TWay::HideLines) continue;
                const char* WayNames[] = {" hidden", " hidden by a filter", " suppressed by a filter"};
                const std::string Name = std::string(E.Name) + WayNames[int(Way)] +
                                         (HideFirst ? ", then grown" : ", after the grow");
                TTestCore* G = FramedGrid(Form);
                if (HideFirst) {
                    HideLine(G, E.Edge, Way, E.Covered);
                    GrowFixedArea(G, E.Edge);
                } else {
                    GrowFixedArea(G, E.Edge);
                    HideLine(G, E.Edge, Way, E.Beyond);
                }
                const Integer Fixed[4] = {G->FixedRows(), G->FixedFooters(), G->FixedCols(),
                                          G->FixedRightCols()};
                EXPECT_TRUE(std::equal(Fixed, Fixed + 4, E.Fixed)) << Name;
                ShowLines(G, E.Edge, Way);
                EXPECT_EQ(LineTexts(G, E.Edge), HideFirst ? E.HiddenFirst : E.GrownFirst) << Name;
                // The current cell stands on the first and the last normal
                // cells, and on no fixed one.
                const Integer First[2] = {E.Fixed[2], E.Fixed[0]};
                const Integer Last[2] = {G->ColCount() - 1 - E.Fixed[3], G->RowCount() - 1 - E.Fixed[1]};
                for (const auto& Cell : {First, Last}) {
                    G->FocusCell(Cell[0], Cell[1]);
                    EXPECT_EQ(G->Col(), Cell[0]) << Name;
                    EXPECT_EQ(G->Row(), Cell[1]) << Name;
                }
                G->FocusCell(0, 0);
                EXPECT_EQ(G->Col(), Last[0]) << Name << ": a fixed cell refused";
                if (!RowEdge(E.Edge)) continue;
                G->Sort(3, sdDescending);
                EXPECT_EQ(LineTexts(G, E.Edge), HideFirst ? E.SortedHiddenFirst : E.SortedGrownFirst) << Name;
                EXPECT_EQ(G->FixedRows(), E.Fixed[0]) << Name;
                EXPECT_EQ(G->FixedFooters(), E.Fixed[1]) << Name;
            }
    // A contracted node the area grew over goes past it with its hidden
    // rows, and the next plain row takes its place: ExpandAll gives its rows
    // back under it as normal rows.
    struct TNodeCase {
        const char* Name;
        Integer Node;
        bool Footer;
        const char* Shown;
    };
    const TNodeCase Nodes[] = {{"header rows over a node", 1, false, "x2_0|x2_3|x2_4|x2_1|x2_2|x2_5|"},
                               {"footer rows over a node", 3, true, "x2_0|x2_1|x2_3|x2_4|x2_2|x2_5|"}};
    for (const TNodeCase& N : Nodes) {
        TTestCore* G = FramedGrid(Form);
        G->AddNode(N.Node, 2);
        G->ContractNode(N.Node);
        if (N.Footer)
            G->SetFixedFooters(2);
        else
            G->SetFixedRows(3);
        G->ExpandAll();
        EXPECT_EQ(LineTexts(G, TEdge::Header), N.Shown) << N.Name;
        EXPECT_EQ(G->FixedRows(), N.Footer ? 1 : 3) << N.Name;
        EXPECT_EQ(G->FixedFooters(), N.Footer ? 2 : 1) << N.Name;
        EXPECT_EQ(G->NumHiddenRows(), 0) << N.Name;
    }
}
