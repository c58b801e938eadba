// Merged cells through row and column edits, against a plain model that
// knows each row and column by an identity: a merge holds its cells by
// identity and stays a merge while they stand together and in order (new
// rows or columns coming in among them join it); else it splits.

#include "CoreTestSupport.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace {

using MergesTest = CoreTest;

// The plain model: the row and column identities in order (fresh
// identities for new ones), the text of each cell by identities, the
// merges by identities.
struct TMergeModel {
    struct TMerge {
        std::vector<Integer> Rows, Cols; // identities, in order
        String Text;
    };
    std::vector<Integer> Rows, Cols;
    std::map<std::pair<Integer, Integer>, String> Texts; // (row id, column id)
    std::vector<TMerge> Merges;
    Integer NextId = 1000;

    static String Own(Integer RowId, Integer ColId) {
        return u"R" + IntToStr(RowId) + u"C" + IntToStr(ColId);
    }
    String Text(Integer RowId, Integer ColId) const {
        const auto It = Texts.find({RowId, ColId});
        return It == Texts.end() ? String() : It->second;
    }
    // One axis takes a new order of old positions (-1: a new line; -2 - id:
    // the line of that identity coming back, as a new line would).
    void Edit(bool OfRows, const std::vector<Integer>& OldOf) {
        std::vector<Integer>& Ids = OfRows ? Rows : Cols;
        std::vector<Integer> New;
        std::set<Integer> Fresh;
        for (const Integer o : OldOf) {
            New.push_back(o == -1 ? NextId++ : o < -1 ? -2 - o : Ids[size_t(o)]);
            if (o < 0) Fresh.insert(New.back());
        }
        Ids = New;
        std::vector<TMerge> Kept;
        for (TMerge M : Merges) {
            std::vector<Integer>& Lines = OfRows ? M.Rows : M.Cols;
            std::vector<Integer> At; // new positions of the lines that stay, in the merge's order
            for (const Integer Id : Lines) {
                const auto It = std::find(Ids.begin(), Ids.end(), Id);
                if (It != Ids.end()) At.push_back(Integer(It - Ids.begin()));
            }
            if (At.empty()) continue;
            bool Together = std::is_sorted(At.begin(), At.end());
            for (Integer p = At.front(); Together && p <= At.back(); ++p)
                Together = Fresh.count(Ids[size_t(p)]) ||
                           std::find(Lines.begin(), Lines.end(), Ids[size_t(p)]) != Lines.end();
            if (!Together) continue; // split: every cell shows its own text
            const Integer OldFirst = Lines.front();
            Lines.assign(Ids.begin() + At.front(), Ids.begin() + At.back() + 1);
            if (Lines.front() != OldFirst) Texts[{M.Rows.front(), M.Cols.front()}] = M.Text;
            if (M.Rows.size() > 1 || M.Cols.size() > 1) Kept.push_back(M);
        }
        Merges = Kept;
    }
    // The merge over the cells from position (Col, Row), W columns and H
    // rows, by the identities standing there now.
    TMerge Area(Integer Col, Integer Row, Integer W, Integer H, const String& Text) const {
        TMerge Merge{{}, {}, Text};
        for (Integer i = 0; i < H; ++i)
            Merge.Rows.push_back(Rows[size_t(Row + i)]);
        for (Integer i = 0; i < W; ++i)
            Merge.Cols.push_back(Cols[size_t(Col + i)]);
        return Merge;
    }
    // A merge made, its text written into its first cell.
    void Add(const TMerge& Merge) {
        Texts[{Merge.Rows.front(), Merge.Cols.front()}] = Merge.Text;
        Merges.push_back(Merge);
    }
    std::vector<Integer> Identity(size_t N) const {
        std::vector<Integer> V(N);
        for (size_t i = 0; i < N; ++i)
            V[i] = Integer(i);
        return V;
    }
};

// A grid on Form of Cols columns and Rows rows, each cell holding its own
// text as the model names it.
TTestCore* GridOfOwnTexts(TForm* Form, Integer Cols, Integer Rows) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c)
            G->SetCells(c, r, TMergeModel::Own(r, c));
    return G;
}

// The grid row holding row RowId of GridOfOwnTexts (by its text in column
// 0), the column holding column ColId (by its text in row 0); -1 for none.
Integer RowOfId(TTestCore* G, Integer RowId) {
    for (Integer r = 0; r < G->RowCount(); ++r)
        if (G->Cells(0, r) == TMergeModel::Own(RowId, 0)) return r;
    return -1;
}
Integer ColOfId(TTestCore* G, Integer ColId) {
    for (Integer c = 0; c < G->ColCount(); ++c)
        if (G->Cells(c, 0) == TMergeModel::Own(0, ColId)) return c;
    return -1;
}

// The cell is no merge's and shows "M" as its own text, nothing aside.
void ExpectEndedIn(TTestCore* G, Integer Row, Integer Col) {
    ASSERT_GE(Row, 0);
    EXPECT_FALSE(G->IsMergedCell(Col, Row));
    EXPECT_EQ(Utf8(G->Cells(Col, Row)), "M");
    if (G->HasCellProperties(Col, Row)) {
        EXPECT_FALSE(G->CellProperties(Col, Row)->HoldsOwnText());
        EXPECT_EQ(G->CellProperties(Col, Row)->MergeTag(), 0);
    }
}

struct TEditCase {
    const char* Name;
    std::function<void(TTestCore*)> Grid;
    bool OfRows;
    // The new order of old positions, given the old count.
    std::function<std::vector<Integer>(Integer)> Order;
};

std::vector<Integer> Range(Integer N) {
    std::vector<Integer> V(size_t(std::max(N, 0)));
    for (Integer i = 0; i < N; ++i)
        V[size_t(i)] = i;
    return V;
}
// The model of a grid of Rows rows and Cols columns in their first order, no
// merge yet, each cell holding TextOf(row, column).
TMergeModel ModelOf(Integer Rows, Integer Cols,
                    const std::function<String(Integer, Integer)>& TextOf = TMergeModel::Own) {
    TMergeModel M;
    M.Rows = Range(Rows);
    M.Cols = Range(Cols);
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c)
            M.Texts[{r, c}] = TextOf(r, c);
    return M;
}
// A grid on Form showing the model's texts (no merge yet), one fixed row and
// column.
TTestCore* GridOfModel(TForm* Form, const TMergeModel& M) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(Integer(M.Cols.size()));
    G->SetRowCount(Integer(M.Rows.size()));
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    for (Integer r = 0; r < G->RowCount(); ++r)
        for (Integer c = 0; c < G->ColCount(); ++c)
            G->SetCells(c, r, M.Text(M.Rows[size_t(r)], M.Cols[size_t(c)]));
    return G;
}

std::vector<Integer> Inserted(Integer N, Integer At, Integer Count) {
    std::vector<Integer> V = Range(N);
    V.insert(V.begin() + At, size_t(Count), -1);
    return V;
}
std::vector<Integer> Removed(Integer N, std::vector<Integer> Gone) {
    std::vector<Integer> V;
    for (Integer i = 0; i < N; ++i)
        if (std::find(Gone.begin(), Gone.end(), i) == Gone.end()) V.push_back(i);
    return V;
}
std::vector<Integer> Moved(Integer N, Integer From, Integer Count, Integer To) {
    std::vector<Integer> V = Range(N);
    V.erase(V.begin() + From, V.begin() + From + Count);
    std::vector<Integer> Block;
    for (Integer k = 0; k < Count; ++k)
        Block.push_back(From + k);
    V.insert(V.begin() + To, Block.begin(), Block.end());
    return V;
}
std::vector<Integer> Swapped(Integer N, Integer A, Integer B) {
    std::vector<Integer> V = Range(N);
    std::swap(V[size_t(A)], V[size_t(B)]);
    return V;
}

// Every cell of the grid against the model: its base cell and spans, its
// displayed text, no merge past the grid.
void ExpectModel(TTestCore* G, const TMergeModel& M) {
    ASSERT_EQ(G->RowCount(), Integer(M.Rows.size()));
    ASSERT_EQ(G->ColCount(), Integer(M.Cols.size()));
    for (Integer r = 0; r < G->RowCount(); ++r)
        for (Integer c = 0; c < G->ColCount(); ++c) {
            const Integer RowId = M.Rows[size_t(r)], ColId = M.Cols[size_t(c)];
            SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
            const TMergeModel::TMerge* In = nullptr;
            for (const auto& Merge : M.Merges)
                if (std::count(Merge.Rows.begin(), Merge.Rows.end(), RowId) &&
                    std::count(Merge.Cols.begin(), Merge.Cols.end(), ColId))
                    In = &Merge;
            if (In) {
                const Integer BaseRow =
                    Integer(std::find(M.Rows.begin(), M.Rows.end(), In->Rows.front()) - M.Rows.begin());
                const Integer BaseCol =
                    Integer(std::find(M.Cols.begin(), M.Cols.end(), In->Cols.front()) - M.Cols.begin());
                EXPECT_EQ(G->BaseCell(c, r), TPoint(BaseCol, BaseRow));
                EXPECT_EQ(G->CellSpan(c, r),
                          TPoint(Integer(In->Cols.size()) - 1, Integer(In->Rows.size()) - 1));
                EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(In->Text));
            } else {
                EXPECT_FALSE(G->IsMergedCell(c, r));
                EXPECT_EQ(G->BaseCell(c, r), TPoint(c, r));
                EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(M.Text(RowId, ColId)));
            }
        }
}

} // namespace

// A table of row and column edits over merges laid every way (down one
// column, along one row, a block, two merges side by side), each against
// the plain model: a merge follows its cells, grows over rows or columns
// inserted among them, shrinks when some of them go (its text moving to its
// new first cell), goes with the last of them, and splits when a move, swap
// or sort tears its rows or columns apart.
TEST_F(MergesTest, MergesFollowTheirCellsThroughEveryRowAndColumnEdit) {
    const Integer Rows = 10, Cols = 8;
    struct TLayout {
        const char* Name;
        std::vector<std::array<Integer, 4>> Merges; // col, row, columns, rows
    };
    const TLayout Layouts[] = {
        {"down", {{2, 2, 1, 3}}},
        {"along", {{2, 3, 3, 1}}},
        {"block", {{2, 2, 2, 3}}},
        {"two", {{1, 5, 1, 3}, {3, 2, 3, 2}}},
    };
    const auto SortOrder = [](bool Down) {
        return [Down](Integer N) {
            // Keys of rows 1 .. N - 1: row r holds key (r * 7) % 9.
            std::vector<Integer> V = Range(N);
            std::stable_sort(V.begin() + 1, V.end(), [&](Integer a, Integer b) {
                return Down ? (a * 7) % 9 > (b * 7) % 9 : (a * 7) % 9 < (b * 7) % 9;
            });
            return V;
        };
    };
    const TEditCase Edits[] = {
        {"InsertRows above", [](TTestCore* G) { G->InsertRows(1, 1); }, true,
         [](Integer N) { return Inserted(N, 1, 1); }},
        {"InsertRows at the first row", [](TTestCore* G) { G->InsertRows(2, 1); }, true,
         [](Integer N) { return Inserted(N, 2, 1); }},
        {"InsertRows inside", [](TTestCore* G) { G->InsertRows(3, 1); }, true,
         [](Integer N) { return Inserted(N, 3, 1); }},
        {"InsertRows two inside", [](TTestCore* G) { G->InsertRows(4, 2); }, true,
         [](Integer N) { return Inserted(N, 4, 2); }},
        {"InsertRows after", [](TTestCore* G) { G->InsertRows(8, 1); }, true,
         [](Integer N) { return Inserted(N, 8, 1); }},
        {"RemoveRows first", [](TTestCore* G) { G->RemoveRows(2, 1); }, true,
         [](Integer N) { return Removed(N, {2}); }},
        {"RemoveRows inner", [](TTestCore* G) { G->RemoveRows(3, 1); }, true,
         [](Integer N) { return Removed(N, {3}); }},
        {"RemoveRows every", [](TTestCore* G) { G->RemoveRows(2, 3); }, true,
         [](Integer N) {
             return Removed(N, {2, 3, 4});
         }},
        {"RemoveRows last and after", [](TTestCore* G) { G->RemoveRows(4, 2); }, true,
         [](Integer N) {
             return Removed(N, {4, 5});
         }},
        {"RemoveRows above", [](TTestCore* G) { G->RemoveRows(1, 1); }, true,
         [](Integer N) { return Removed(N, {1}); }},
        {"RemoveRowList",
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{2, 4, 6});
         },
         true,
         [](Integer N) {
             return Removed(N, {2, 4, 6});
         }},
        {"SetRowCount through", [](TTestCore* G) { G->SetRowCount(4); }, true,
         [](Integer) { return Range(4); }},
        {"SetRowCount to the first row", [](TTestCore* G) { G->SetRowCount(3); }, true,
         [](Integer) { return Range(3); }},
        {"MoveRow first down", [](TTestCore* G) { G->MoveRow(2, 7); }, true,
         [](Integer N) { return Moved(N, 2, 1, 7); }},
        {"MoveRow in from below", [](TTestCore* G) { G->MoveRow(7, 3); }, true,
         [](Integer N) { return Moved(N, 7, 1, 3); }},
        {"MoveRow over it", [](TTestCore* G) { G->MoveRow(8, 1); }, true,
         [](Integer N) { return Moved(N, 8, 1, 1); }},
        {"MoveRows", [](TTestCore* G) { G->MoveRows(2, 9, 2); }, true,
         [](Integer N) { return Moved(N, 2, 2, 7); }},
        {"SwapRows inside", [](TTestCore* G) { G->SwapRows(2, 3); }, true,
         [](Integer N) { return Swapped(N, 2, 3); }},
        {"SwapRows with outside", [](TTestCore* G) { G->SwapRows(3, 8); }, true,
         [](Integer N) { return Swapped(N, 3, 8); }},
        {"SwapRows around it", [](TTestCore* G) { G->SwapRows(1, 9); }, true,
         [](Integer N) { return Swapped(N, 1, 9); }},
        {"Sort up", [](TTestCore* G) { G->Sort(7, sdAscending); }, true, SortOrder(false)},
        {"Sort down", [](TTestCore* G) { G->Sort(7, sdDescending); }, true, SortOrder(true)},
        {"InsertCols inside", [](TTestCore* G) { G->InsertCols(3, 1); }, false,
         [](Integer N) { return Inserted(N, 3, 1); }},
        {"InsertCols at the first column", [](TTestCore* G) { G->InsertCols(2, 1); }, false,
         [](Integer N) { return Inserted(N, 2, 1); }},
        {"RemoveCols first", [](TTestCore* G) { G->RemoveCols(2, 1); }, false,
         [](Integer N) { return Removed(N, {2}); }},
        {"RemoveCols inner", [](TTestCore* G) { G->RemoveCols(3, 1); }, false,
         [](Integer N) { return Removed(N, {3}); }},
        {"RemoveCols every", [](TTestCore* G) { G->RemoveCols(2, 3); }, false,
         [](Integer N) {
             return Removed(N, {2, 3, 4});
         }},
        {"MoveColumn first right", [](TTestCore* G) { G->MoveColumn(2, 6); }, false,
         [](Integer N) { return Moved(N, 2, 1, 6); }},
        {"MoveColumn in from the right", [](TTestCore* G) { G->MoveColumn(6, 3); }, false,
         [](Integer N) { return Moved(N, 6, 1, 3); }},
        {"MoveColumn over it", [](TTestCore* G) { G->MoveColumn(6, 1); }, false,
         [](Integer N) { return Moved(N, 6, 1, 1); }},
        {"SwapColumns inside", [](TTestCore* G) { G->SwapColumns(2, 3); }, false,
         [](Integer N) { return Swapped(N, 2, 3); }},
        {"SwapColumns with outside", [](TTestCore* G) { G->SwapColumns(3, 6); }, false,
         [](Integer N) { return Swapped(N, 3, 6); }},
        {"SetColCount through", [](TTestCore* G) { G->SetColCount(3); }, false,
         [](Integer) { return Range(3); }},
    };
    for (const TLayout& Layout : Layouts)
        for (const TEditCase& Edit : Edits) {
            SCOPED_TRACE(std::string(Layout.Name) + ", " + Edit.Name);
            // Column 7 holds the sort keys.
            TMergeModel M = ModelOf(Rows, Cols, [](Integer r, Integer c) {
                return c == 7 ? IntToStr((r * 7) % 9) : TMergeModel::Own(r, c);
            });
            TTestCore* G = GridOfModel(Form, M);
            Integer k = 0;
            for (const auto& [c, r, w, h] : Layout.Merges) {
                G->MergeCells(c, r, w, h);
                const String Text = u"M" + IntToStr(++k);
                G->SetCells(c, r, Text);
                M.Add(M.Area(c, r, w, h, Text));
            }
            ExpectModel(G, M);
            Edit.Grid(G);
            M.Edit(Edit.OfRows, Edit.Order(Integer(Edit.OfRows ? M.Rows.size() : M.Cols.size())));
            ExpectModel(G, M);
            Free(G);
        }
}

// Columns inserted (by real index) while other columns are hidden, before,
// inside, at either end of and after a merge, the hidden ones before, among
// and after its columns: shown again, every merge stands over the cells it
// stood over, grown over the columns that came in among them, as the plain
// model says.
TEST_F(MergesTest, MergesFollowColumnsInsertedWhileOthersAreHidden) {
    constexpr Integer Rows = 4, Cols = 8;
    const std::vector<std::vector<Integer>> HiddenSets = {{},     {1},    {2},    {3},      {5},
                                                          {1, 2}, {2, 4}, {0, 6}, {4, 5, 6}};
    const std::array<Integer, 4> Merges[] = {
        {2, 1, 3, 2}, {4, 0, 2, 1}, {0, 2, 2, 2}}; // col, row, columns, rows
    for (const auto& Hidden : HiddenSets)
        for (const auto& [MergeCol, MergeRow, MergeCols, MergeRows] : Merges)
            for (Integer At = 0; At <= Cols; ++At)
                for (const Integer Count : {1, 2}) {
                    std::string HiddenText;
                    for (const Integer c : Hidden)
                        HiddenText += " " + std::to_string(c);
                    SCOPED_TRACE("hidden" + HiddenText + ", merge at " + std::to_string(MergeCol) + "," +
                                 std::to_string(MergeRow) + ", " + std::to_string(Count) + " inserted at " +
                                 std::to_string(At));
                    TTestCore* G = GridOfOwnTexts(Form, Cols, Rows);
                    TMergeModel M = ModelOf(Rows, Cols);
                    G->MergeCells(MergeCol, MergeRow, MergeCols, MergeRows);
                    G->SetCells(MergeCol, MergeRow, u"M");
                    M.Add(M.Area(MergeCol, MergeRow, MergeCols, MergeRows, u"M"));
                    for (const Integer c : Hidden)
                        G->HideColumn(c);
                    G->InsertCols(At, Count);
                    M.Edit(false, Inserted(Cols, At, Count));
                    G->UnHideColumnsAll();
                    ExpectModel(G, M);
                    Free(G);
                    if (HasFailure()) return;
                }
}

// Rows hidden out of a merge leave it (it shrinks to the rows still shown,
// its text going to its new first cell when the first row hides) and take
// their places in it again when they come back, the first row and all rows
// alike: the merge is whole again, and split it gives every cell its own
// text. Hidden by HideRows, by a filter or under a contracted node alike.
TEST_F(MergesTest, RowsHiddenOutOfAMergeComeBackIntoIt) {
    const Integer Rows = 9, Cols = 5;
    const struct {
        const char* Name;
        std::vector<Integer> Hidden; // displayed rows, before any is hidden
    } Cases[] = {
        {"the first row", {2}},   {"an inner row", {3}},     {"the last row and the one after", {4, 5}},
        {"every row", {2, 3, 4}}, {"the first two", {2, 3}}, {"rows above and inside", {1, 3}},
    };
    enum TWay { ByHideRows, ByFilter, ByNode };
    for (const TWay Way : {ByHideRows, ByFilter, ByNode})
        for (const bool Block : {false, true})
            for (const auto& Case : Cases) {
                // A node hides the rows after its own; a contracted node's
                // own merged cells show one row high, so the node stands
                // above the merge.
                if (Way == ByNode && Case.Hidden.front() != 2) continue;
                SCOPED_TRACE(std::string(Case.Name) + (Block ? ", block" : ", down") + ", way " +
                             std::to_string(int(Way)));
                TMergeModel M = ModelOf(Rows, Cols, [&](Integer r, Integer c) {
                    const bool Hides = std::count(Case.Hidden.begin(), Case.Hidden.end(), r) > 0;
                    return c == 4 ? String(Hides ? u"out" : u"in") : TMergeModel::Own(r, c);
                });
                TTestCore* G = GridOfModel(Form, M);
                G->MergeCells(2, 2, Block ? 2 : 1, 3);
                G->SetCells(2, 2, u"M");
                M.Add(M.Area(2, 2, Block ? 2 : 1, 3, u"M"));
                switch (Way) {
                case ByHideRows:
                    for (auto It = Case.Hidden.rbegin(); It != Case.Hidden.rend(); ++It)
                        G->HideRows(*It, *It);
                    break;
                case ByFilter:
                    G->Filter()->Add(4, u"in", foNONE);
                    G->ApplyFilter();
                    break;
                case ByNode:
                    G->AddNode(Case.Hidden.front() - 1, Integer(Case.Hidden.size()) + 1);
                    G->ContractNode(Case.Hidden.front() - 1);
                    break;
                }
                const TMergeModel Whole = M;
                M.Edit(true, Removed(Rows, Case.Hidden));
                {
                    SCOPED_TRACE("hidden");
                    ExpectModel(G, M);
                }
                if (Way == ByFilter)
                    G->RemoveAllFilters();
                else if (Way == ByNode)
                    G->ExpandNode(Case.Hidden.front() - 1);
                else
                    G->UnHideRowsAll();
                {
                    SCOPED_TRACE("shown again");
                    ExpectModel(G, Whole);
                }
                G->SplitCells(2, 2);
                TMergeModel Split = Whole;
                Split.Merges.clear();
                SCOPED_TRACE("split");
                ExpectModel(G, Split);
                Free(G);
            }
}

// A merge laid over a node row and its children shows one row high while
// the node is contracted and has every row back when it opens; the rows
// around it are left alone meanwhile.
TEST_F(MergesTest, AMergeOverANodeAndItsChildrenComesBackWhenTheNodeOpens) {
    for (const bool Block : {false, true})
        for (const bool ByExpandAll : {false, true}) {
            SCOPED_TRACE(std::string(Block ? "block" : "down") +
                         (ByExpandAll ? ", ExpandAll" : ", ExpandNode"));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(5);
            G->SetRowCount(9);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            for (Integer r = 0; r < 9; ++r)
                for (Integer c = 0; c < 5; ++c)
                    G->SetCells(c, r, TMergeModel::Own(r, c));
            G->AddNode(2, 3); // rows 2 .. 4
            G->MergeCells(2, 2, Block ? 2 : 1, 3);
            G->SetCells(2, 2, u"M");
            G->ContractNode(2);
            EXPECT_EQ(G->CellSpan(2, 2), TPoint(Block ? 1 : 0, 0));
            for (Integer r = 3; r < G->RowCount(); ++r) {
                EXPECT_FALSE(G->IsMergedCell(2, r)) << r;
                EXPECT_EQ(Utf8(G->Cells(2, r)), Utf8(TMergeModel::Own(r + 2, 2))) << r;
            }
            if (ByExpandAll)
                G->ExpandAll();
            else
                G->ExpandNode(2);
            for (Integer r = 2; r <= 4; ++r)
                for (Integer c = 2; c <= (Block ? 3 : 2); ++c) {
                    EXPECT_EQ(G->BaseCell(c, r), TPoint(2, 2)) << c << "," << r;
                    EXPECT_EQ(G->CellSpan(c, r), TPoint(Block ? 1 : 0, 2)) << c << "," << r;
                    EXPECT_EQ(Utf8(G->Cells(c, r)), "M") << c << "," << r;
                }
            EXPECT_FALSE(G->IsMergedCell(2, 5));
            Free(G);
        }
}

// A merge reaching the last column grows over a column inserted inside it,
// and a column count that grows while a column is hidden leaves it alone.
TEST_F(MergesTest, AMergeAtTheLastColumnFollowsInsertsAndGrowingCounts) {
    for (const bool Hidden : {false, true}) {
        SCOPED_TRACE(Hidden ? "a hidden column" : "no hidden column");
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(6);
        G->MergeCells(4, 2, 2, 2);
        G->SetCells(4, 2, u"M");
        if (Hidden) G->HideColumn(1);
        const auto ExpectMerge = [&](Integer Col, Integer Cols) {
            for (Integer r = 2; r <= 3; ++r)
                for (Integer c = Col; c < Col + Cols; ++c) {
                    EXPECT_EQ(G->BaseCell(c, r), TPoint(Col, 2)) << c << "," << r;
                    EXPECT_EQ(G->CellSpan(c, r), TPoint(Cols - 1, 1)) << c << "," << r;
                    EXPECT_EQ(Utf8(G->Cells(c, r)), "M") << c << "," << r;
                }
        };
        G->InsertCols(5, 1);
        ExpectMerge(4, 3);
        G->SetColCount(G->ColCount() + 2);
        ExpectMerge(4, 3);
        G->SetColCount(G->ColCount() - 3);
        ExpectMerge(4, 2);
        Free(G);
    }
}

// Grouping by a column before, at the first cell of, inside or after a
// merge, then ungrouping, gives every cell its text back and the merge its
// columns (also when the grouped column was its first or last; the rows sort on
// the column meanwhile, so rows are compared by their texts): the rows of a
// merge are grouped by the merge's text, which only its first cell holds,
// and land in one group, whichever route grouping takes.
class TGroupingRowByRowCore : public TTestCore { // puts the new rows in one at a time
public:
    using TTestCore::TTestCore;

protected:
    bool GroupsInOnePass() override { return false; }
};

TEST_F(MergesTest, GroupingAndUngroupingGiveEveryCellItsTextBack) {
    const Integer Rows = 7, Cols = 8;
    const struct {
        const char* Name;
        Integer Grouped;
    } Cases[] = {
        {"before", 1}, {"at the first cell", 2}, {"inside", 3}, {"at the last column", 4}, {"after", 5}};
    for (const bool HiddenColumn : {false, true})
        for (const bool OneByOne : {false, true})
            for (const auto& Case : Cases) {
                SCOPED_TRACE(std::string(Case.Name) + (HiddenColumn ? ", a hidden column" : "") +
                             (OneByOne ? ", one by one" : ""));
                TTestCore* G = OneByOne ? Create<TGroupingRowByRowCore>(Form) : Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(Cols);
                G->SetRowCount(Rows);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                for (Integer r = 0; r < Rows; ++r)
                    for (Integer c = 0; c < Cols; ++c)
                        G->SetCells(c, r, TMergeModel::Own(r, c));
                // Rows 5 and 6 share their values, and so do the merge's
                // rows 2 and 3 (their merged cells show one): a group each.
                for (Integer c = 1; c < Cols; ++c) {
                    G->SetCells(c, 6, TMergeModel::Own(5, c));
                    G->SetCells(c, 3, TMergeModel::Own(2, c));
                }
                G->MergeCells(2, 2, 3, 2);
                G->SetCells(2, 2, u"M");
                if (HiddenColumn) G->HideColumn(6);
                const auto Texts = [&] {
                    std::multiset<std::vector<std::string>> All;
                    for (Integer r = 0; r < G->RowCount(); ++r) {
                        std::vector<std::string> Row;
                        // A merged cell shows its merge's text, hidden or not.
                        for (Integer c = 0; c < G->AllColCount(); ++c) {
                            const TPoint B = G->BaseCell(c, r);
                            Row.push_back(Utf8(G->GridCells(B.X, B.Y)));
                        }
                        All.insert(Row);
                    }
                    return All;
                };
                const auto Before = Texts();
                G->Group(Case.Grouped);
                ASSERT_EQ(G->GroupColumn(), Case.Grouped);
                G->UnGroup();
                EXPECT_EQ(Texts(), Before);
                // The merge has its three columns back, over its two rows.
                Integer First = 0;
                while (First < G->RowCount() && G->GridCells(1, First) != TMergeModel::Own(2, 1))
                    ++First;
                ASSERT_LT(First + 1, G->RowCount());
                for (Integer r = First; r <= First + 1; ++r)
                    for (Integer c = 2; c <= 4; ++c) {
                        EXPECT_EQ(G->BaseCell(c, r), TPoint(2, First)) << c << "," << r;
                        EXPECT_EQ(G->CellSpan(c, r), TPoint(2, 1)) << c << "," << r;
                    }
                EXPECT_EQ(Utf8(G->GridCells(2, First)), "M");
                Free(G);
            }
}

// A merge whose first row goes (removed, hidden or filtered out) shows its
// text in the cell that becomes first; that cell's own text is held
// meanwhile and comes back when the merge is split.
TEST_F(MergesTest, ANewFirstCellShowsTheMergesTextAndKeepsItsOwn) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Take;
    } Routes[] = {
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(2, 1); }},
        {"RemoveRowList",
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{1, 2});
         }},
        {"HideRows", [](TTestCore* G) { G->HideRows(2, 2); }},
        {"a filter",
         [](TTestCore* G) {
             G->Filter()->Add(4, u"in", foNONE);
             G->ApplyFilter();
         }},
    };
    for (const bool Block : {false, true})
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Route.Name) + (Block ? ", block" : ", down"));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(5);
            G->SetRowCount(8);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            for (Integer r = 0; r < 8; ++r)
                for (Integer c = 0; c < 4; ++c)
                    G->SetCells(c, r, TMergeModel::Own(r, c));
            for (Integer r = 0; r < 8; ++r)
                G->SetCells(4, r, r == 1 || r == 2 ? u"out" : u"in");
            G->MergeCells(2, 2, Block ? 2 : 1, 3);
            G->SetCells(2, 2, u"M");
            Route.Take(G);
            // The merge's rows 3 and 4 stand at rows 2 and 3 (at 1 and 2
            // when row 1 went too).
            const Integer First = G->Cells(1, 1) == TMergeModel::Own(3, 1) ? 1 : 2;
            for (Integer c = 2; c <= (Block ? 3 : 2); ++c)
                for (Integer r = First; r <= First + 1; ++r) {
                    EXPECT_EQ(G->BaseCell(c, r), TPoint(2, First)) << c << "," << r;
                    EXPECT_EQ(Utf8(G->Cells(c, r)), "M") << c << "," << r;
                }
            G->SplitCells(2, First);
            for (Integer c = 2; c <= (Block ? 3 : 2); ++c)
                for (Integer r = First; r <= First + 1; ++r)
                    EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(TMergeModel::Own(r - First + 3, c)))
                        << c << "," << r;
            Free(G);
        }
}

// A text a program writes by real row into a hidden row's cell is that
// cell's own, also when the cell stands in as its merge's first cell and
// holds the text it had aside: when the row comes back the cell shows what
// was written, whether the merge is laid again (and later split) or taken
// apart because a column came in among its columns meanwhile.
TEST_F(MergesTest, ATextWrittenIntoAHiddenStandInFirstCellStays) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer Col, Integer Real, const String&)> Write;
    } Writes[] = {
        {"SetAllCells", [](TTestCore* G, Integer C, Integer R, const String& T) { G->SetAllCells(C, R, T); }},
        {"SetAllGridCells",
         [](TTestCore* G, Integer C, Integer R, const String& T) { G->SetAllGridCells(C, R, T); }},
    };
    for (const bool ColumnComesIn : {false, true})
        for (const auto& Write : Writes) {
            SCOPED_TRACE(std::string(Write.Name) + (ColumnComesIn ? ", a column came in" : ", laid again"));
            TTestCore* G = GridOfOwnTexts(Form, 6, 6);
            G->MergeCells(1, 2, 2, 2);
            // Row 3 stands in for the first row, then goes out of the
            // display too.
            G->HideRows(2, 2);
            G->HideRows(3, 3);
            if (ColumnComesIn) G->InsertCols(2, 1);
            Write.Write(G, 1, 3, u"new");
            EXPECT_EQ(Utf8(G->AllCells(1, 3)), "new");
            G->UnHideRowsAll();
            if (!ColumnComesIn) {
                EXPECT_TRUE(G->IsMergedCell(1, 3)) << "laid again";
                G->SplitCells(1, 2);
            }
            EXPECT_FALSE(G->IsMergedCell(1, 3));
            EXPECT_EQ(Utf8(G->Cells(1, 3)), "new");
            EXPECT_EQ(Utf8(G->Cells(1, 2)), Utf8(TMergeModel::Own(2, 1)));
            Free(G);
        }
}

// The same for a displayed cell left alone of its merge (the merge's other
// row removed): it shows no merge, so what a program writes there is its own
// text, which stays through a merge made over it and through grouping on its
// column.
TEST_F(MergesTest, ATextWrittenIntoAMergeNarrowedToOneCellStays) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Then;
    } Afters[] = {
        {"a merge made over it",
         [](TTestCore* G) {
             G->MergeCells(2, 2, 1, 2);
             EXPECT_TRUE(G->IsMergedCell(2, 2));
             G->SplitCells(2, 2);
         }},
        {"grouping on its column",
         [](TTestCore* G) {
             G->Group(2);
             G->UnGroup();
         }},
    };
    for (const auto& After : Afters) {
        SCOPED_TRACE(After.Name);
        TTestCore* G = GridOfOwnTexts(Form, 4, 6);
        G->MergeCells(2, 2, 1, 2);
        G->RemoveRows(2, 1);
        ASSERT_FALSE(G->IsMergedCell(2, 2));
        G->SetCells(2, 2, u"new");
        After.Then(G);
        Integer Row = -1;
        for (Integer r = 0; r < G->RowCount(); ++r)
            if (G->Cells(1, r) == TMergeModel::Own(3, 1)) Row = r;
        ASSERT_GE(Row, 0);
        EXPECT_EQ(Utf8(G->Cells(2, Row)), "new");
        Free(G);
    }
}

// A merge whose first row is a node row comes back whole when the node
// opens, whether the node's rows end with the merge's, before them (the rows
// the node hides leave the merge meanwhile and take their places again) or
// after them, and whether a filter came and went while it was contracted:
// its text and every row's height kept.
TEST_F(MergesTest, AMergeOnANodeRowComesBackWholeWhenTheNodeOpens) {
    for (const Integer NodeRows : {3, 2, 4})
        for (const bool Filtered : {false, true})
            for (const bool Block : {false, true}) {
                SCOPED_TRACE("node rows " + std::to_string(NodeRows) + (Filtered ? ", filtered" : "") +
                             (Block ? ", block" : ", down"));
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(5);
                G->SetRowCount(9);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                for (Integer r = 0; r < 9; ++r) {
                    for (Integer c = 0; c < 4; ++c)
                        G->SetCells(c, r, TMergeModel::Own(r, c));
                    G->SetCells(4, r, r == 2 ? u"out" : u"in");
                    G->SetRowHeights(r, 20 + r);
                }
                G->AddNode(2, NodeRows);
                G->MergeCells(2, 2, Block ? 2 : 1, 3); // rows 2 .. 4
                G->SetCells(2, 2, u"M");
                G->ContractNode(2);
                if (Filtered) {
                    G->Filter()->Add(4, u"in", foNONE);
                    G->ApplyFilter();
                    G->RemoveAllFilters();
                }
                ASSERT_TRUE(G->IsNode(2));
                G->ExpandNode(2);
                ASSERT_EQ(G->RowCount(), 9);
                for (Integer r = 1; r <= 5; ++r)
                    for (Integer c = 2; c <= (Block ? 3 : 2); ++c) {
                        const bool In = r >= 2 && r <= 4;
                        EXPECT_EQ(G->BaseCell(c, r), In ? TPoint(2, 2) : TPoint(c, r)) << c << "," << r;
                        EXPECT_EQ(G->CellSpan(c, r), In ? TPoint(Block ? 1 : 0, 2) : TPoint(0, 0))
                            << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)), In ? "M" : Utf8(TMergeModel::Own(r, c)))
                            << c << "," << r;
                    }
                for (Integer r = 1; r < 9; ++r)
                    EXPECT_EQ(G->RowHeights(r), 20 + r) << r;
                Free(G);
            }
}

// A sort that moves the sort column's cells alone (SingleColumn) takes the
// merges over them along as a sort of whole rows does, on every sort route:
// a merge down the sort column whose rows stay together follows them; one
// reaching into another column is torn apart, each cell showing its own
// text.
TEST_F(MergesTest, SortsOfTheSortColumnAloneTakeItsMergesAlong) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Sort;
    } Routes[] = {
        {"Sort", [](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"SortByColumn", [](TTestCore* G) { G->SortByColumn(2); }},
        {"QuickSort",
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(2);
             G->QuickSort(2, 1, 8);
         }},
        {"QuickSort while the settings name another column",
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(3);
             G->QuickSort(2, 1, 8);
         }},
        {"QSortIndexed on the column while the settings name another",
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(3);
             G->SortIndexes()->AddIndex(2, true);
             G->QSortIndexed();
         }},
    };
    const auto Make = [&] {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(9);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        G->SortSettings()->SetSingleColumn(true);
        G->SortSettings()->SetDirection(sdAscending);
        const char16_t* Keys[] = {u"", u"h", u"g", u"f", u"e1", u"d", u"c", u"b", u"a"};
        for (Integer r = 0; r < 9; ++r)
            for (Integer c = 0; c < 4; ++c)
                G->SetCells(c, r, c == 2 ? String(Keys[r]) : TMergeModel::Own(r, c));
        G->MergeCells(2, 3, 1, 2); // down the sort column, rows 3 and 4
        G->SetCells(2, 3, u"e0");
        G->MergeCells(1, 1, 2, 1); // across columns 1 and 2 of row 1
        G->SetCells(1, 1, u"zz");
        return G;
    };
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        TTestCore* G = Make();
        Route.Sort(G);
        // Keys zz, g, e0, e1, d, c, b, a: rows 8, 7, 6, 5, 3, 4, 2, 1.
        const char* Shown[] = {"", "a", "b", "c", "d", "e0", "e0", "g", "h"};
        for (Integer r = 1; r < 9; ++r)
            EXPECT_EQ(Utf8(G->Cells(2, r)), Shown[r]) << r;
        EXPECT_EQ(G->BaseCell(2, 6), TPoint(2, 5));
        EXPECT_EQ(G->CellSpan(2, 5), TPoint(0, 1));
        for (const TPoint P : {TPoint(1, 1), TPoint(2, 1), TPoint(2, 8), TPoint(2, 4), TPoint(2, 7)})
            EXPECT_FALSE(G->IsMergedCell(P.X, P.Y)) << P.X << "," << P.Y;
        EXPECT_EQ(Utf8(G->Cells(1, 1)), "zz");
        // The other columns kept their rows.
        for (Integer r = 2; r < 9; ++r)
            EXPECT_EQ(Utf8(G->Cells(3, r)), Utf8(TMergeModel::Own(r, 3))) << r;
        Free(G);
    }
    // One swap of a sort by pairs tears the merge across columns apart.
    TTestCore* G = Make();
    G->SortSettings()->SetColumn(2);
    EXPECT_TRUE(G->SortLine(2, 1, 2));
    EXPECT_FALSE(G->IsMergedCell(1, 1));
    EXPECT_FALSE(G->IsMergedCell(2, 1));
    EXPECT_EQ(Utf8(G->Cells(1, 1)), "zz");
    EXPECT_EQ(Utf8(G->Cells(2, 1)), "g");
    EXPECT_EQ(Utf8(G->Cells(2, 2)), "h");
    EXPECT_EQ(G->BaseCell(2, 4), TPoint(2, 3));
    Free(G);
}

// A hidden column stays in its merge, which shows over the displayed columns
// it spans (also when the hidden one is its first); the hidden cell keeps its
// own text, and shown again the column is inside the merge as before.
TEST_F(MergesTest, AMergeShowsOverItsDisplayedColumnsAndKeepsItsHiddenOnes) {
    for (const Integer Hidden : {2, 3, 4}) {
        SCOPED_TRACE("hidden column " + std::to_string(Hidden));
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(7);
        G->SetRowCount(6);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 7; ++c)
                G->SetCells(c, r, TMergeModel::Own(r, c));
        G->MergeCells(2, 2, 3, 2); // columns 2 .. 4, rows 2 and 3
        G->SetCells(2, 2, u"M");
        G->HideColumn(Hidden);
        // Displayed columns 2 and 3 are the merge's two shown columns.
        EXPECT_EQ(G->DisplayedCellSpan(2, 2), TPoint(1, 1));
        EXPECT_EQ(G->DisplayedCellSpan(3, 3), TPoint(1, 1));
        const TRect Plain2 = G->CellRect(2, 5), Plain3 = G->CellRect(3, 5);
        for (const Integer D : {2, 3}) {
            const TRect R = G->CellRect(D, 2);
            EXPECT_EQ(R.Left, Plain2.Left) << D;
            EXPECT_EQ(R.Right, Plain3.Right) << D;
        }
        EXPECT_EQ(Utf8(G->Cells(G->RealColIndex(2), 2)), "M");
        if (Hidden != 2) {
            EXPECT_EQ(Utf8(G->GridCells(Hidden, 2)), Utf8(TMergeModel::Own(2, Hidden)));
        }
        G->UnHideColumn(Hidden);
        for (Integer r = 2; r <= 3; ++r)
            for (Integer c = 2; c <= 4; ++c) {
                EXPECT_EQ(G->BaseCell(c, r), TPoint(2, 2)) << c << "," << r;
                EXPECT_EQ(G->CellSpan(c, r), TPoint(2, 1)) << c << "," << r;
            }
        G->SplitCells(2, 2);
        EXPECT_EQ(Utf8(G->Cells(2, 2)), "M");
        EXPECT_EQ(Utf8(G->Cells(3, 2)), Utf8(TMergeModel::Own(2, 3)));
        EXPECT_EQ(Utf8(G->Cells(4, 3)), Utf8(TMergeModel::Own(3, 4)));
        Free(G);
    }
}

// A merge whose first rows go out of the display while its other rows stay
// (these stand in for them) and are then torn away from them: the rows
// coming back with the old first cell form the merge again, with its text,
// and the rows that stood in give it up, each cell showing its own text, so
// that no text is lost or shown twice. Brought together again later, the
// two stay apart: the merge comes back whole from a hide of its rows.
TEST_F(MergesTest, AMergeTornWhileItsFirstRowsAreHiddenFormsAgainAroundThemAlone) {
    const Integer Rows = 9, Cols = 6;
    enum TWay { ByHideRows, ByFilter, ByNode, BySuppressingFilter };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Tear; // the remainder stands at displayed rows 2 ..
    } Tears[] = {
        {"rows inserted above the rows that stood in", [](TTestCore* G) { G->InsertRows(2, 2); }},
        {"the rows that stood in moved down", [](TTestCore* G) { G->MoveRows(2, G->RowCount() - 1, 2); }},
        {"sorted apart", [](TTestCore* G) { G->Sort(5, sdDescending); }},
        {"the rows that stood in hidden, shown on their own and sorted apart",
         [](TTestCore* G) {
             const Integer From = G->RealRowIndex(2), To = G->RealRowIndex(2 + G->CellSpan(1, 2).Y);
             G->HideRows(From, To);
             G->UnHideRows(From, To);
             G->Sort(5, sdDescending);
         }},
        {"the rows that stood in split", [](TTestCore* G) { G->SplitCells(1, 2); }},
    };
    // Each tear, with a text written into the merge meanwhile or not.
    std::vector<std::pair<size_t, bool>> Cases;
    for (size_t t = 0; t < std::size(Tears); ++t)
        for (const bool Writes : {false, true})
            Cases.emplace_back(t, Writes);
    for (const TWay Way : {ByHideRows, ByFilter, ByNode, BySuppressingFilter})
        for (const Integer HiddenRows : {1, 2})
            for (const auto& [TearAt, Writes] : Cases) {
                const auto& Tear = Tears[TearAt];
                if (Way == ByNode && HiddenRows == 2) continue;
                SCOPED_TRACE(std::string(Tear.Name) + ", way " + std::to_string(int(Way)) + ", " +
                             std::to_string(HiddenRows) + " hidden" + (Writes ? ", written meanwhile" : ""));
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(Cols);
                G->SetRowCount(Rows);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                // Column 3 names each row; column 4 holds the filter's word;
                // column 5 sorts the merge's first rows last.
                for (Integer r = 0; r < Rows; ++r)
                    for (Integer c = 0; c < Cols; ++c)
                        G->SetCells(c, r,
                                    c == 4   ? String(r >= 2 && r < 2 + HiddenRows ? u"out" : u"in")
                                    : c == 5 ? IntToStr(r >= 2 && r < 2 + HiddenRows ? 0 : r)
                                             : TMergeModel::Own(r, c));
                // Rows 2 .. 5, columns 1 and 2.
                G->MergeCells(1, 2, 2, 4);
                G->SetCells(1, 2, u"M");
                switch (Way) {
                case ByHideRows:
                    G->HideRows(2, 1 + HiddenRows);
                    break;
                case ByFilter:
                    G->Filter()->Add(4, u"in", foNONE);
                    G->ApplyFilter();
                    break;
                case ByNode:
                    G->AddNode(1, 2);
                    G->ContractNode(1);
                    break;
                case BySuppressingFilter:
                    G->SetFilterType(ftSuppress);
                    G->Filter()->Add(4, u"in", foNONE);
                    G->SetFilterActive(true);
                    break;
                }
                ASSERT_EQ(Utf8(G->Cells(1, 2)), "M") << "the rows left (or suppressed) show the merge";
                // A text written into the merge meanwhile is the merge's
                // text, its first cell's.
                if (Writes) G->SetCells(1, 2, u"W");
                const std::string Text = Writes ? "W" : "M";
                Tear.Tear(G);
                if (Way == ByFilter)
                    G->RemoveAllFilters();
                else if (Way == BySuppressingFilter)
                    G->SetFilterActive(false);
                else if (Way == ByNode)
                    G->ExpandAll();
                else
                    G->UnHideRowsAll();
                ASSERT_EQ(G->RowCount(), G->TotalRowCount());
                // Each row by the name in column 3 (rows that came in have none).
                auto Id = [&](Integer r) {
                    const String Name = G->Cells(3, r);
                    return Name.empty() ? -1 : StrToInt(Name.substr(1, Name.find(u'C') - 1));
                };
                Integer Shown = 0, First = -1;
                if (Way == BySuppressingFilter) {
                    // Suppressed rows stay in the display (0 high): the
                    // merge follows the edit as shown rows; each cell out of
                    // a merge shows its own text, the merge's text once.
                    for (Integer r = 1; r < G->RowCount(); ++r) {
                        SCOPED_TRACE("row " + std::to_string(r));
                        const Integer Of = Id(r);
                        for (const Integer c : {1, 2}) {
                            if (G->IsMergedCell(c, r)) continue;
                            const std::string Own = Of < 0 ? "" : Utf8(TMergeModel::Own(Of, c));
                            EXPECT_EQ(Utf8(G->Cells(c, r)), Of == 2 && c == 1 ? Text : Own);
                        }
                        Shown += Utf8(G->Cells(1, r)) == Text && G->IsBaseCell(1, r);
                    }
                    EXPECT_EQ(Shown, 1) << "the merge's text shows once";
                    Free(G);
                    continue;
                }
                for (Integer r = 1; r < G->RowCount(); ++r) {
                    SCOPED_TRACE("row " + std::to_string(r));
                    const Integer Of = Id(r);
                    if (Of >= 2 && Of < 2 + HiddenRows) {
                        if (First < 0) First = r;
                        EXPECT_EQ(r, First + Of - 2) << "the rows of the old first cell stay together";
                        EXPECT_EQ(G->BaseCell(2, r), TPoint(1, First));
                        EXPECT_EQ(G->CellSpan(1, r), TPoint(1, HiddenRows - 1));
                    } else {
                        EXPECT_FALSE(G->IsMergedCell(1, r));
                        EXPECT_FALSE(G->IsMergedCell(2, r));
                        for (const Integer c : {1, 2})
                            EXPECT_EQ(Utf8(G->Cells(c, r)), Of < 0 ? "" : Utf8(TMergeModel::Own(Of, c)));
                    }
                    Shown += Utf8(G->Cells(1, r)) == Text && G->IsBaseCell(1, r);
                }
                EXPECT_EQ(Shown, 1) << "the merge's text shows once";
                ASSERT_GE(First, 0);
                // Next to the rows that stood in, and hidden and shown again:
                // whole, without them.
                const Integer Other = First + HiddenRows == G->RowCount() ? First - 1 : First + HiddenRows;
                G->MoveRow(Other, First + HiddenRows == G->RowCount() ? First - 1 : First + HiddenRows);
                const Integer Base = G->BaseCell(1, First).Y;
                const Integer Real = G->RealRowIndex(Base);
                G->HideRows(Real, Real);
                G->UnHideRows(Real, Real);
                EXPECT_EQ(G->BaseCell(1, Base), TPoint(1, Base));
                EXPECT_EQ(G->CellSpan(1, Base), TPoint(1, HiddenRows - 1));
                EXPECT_EQ(Utf8(G->Cells(1, Base)), Text);
                G->SplitCells(1, Base);
                for (Integer k = 0; k < HiddenRows; ++k) {
                    EXPECT_EQ(Utf8(G->Cells(1, Base + k)), k == 0 ? Text : Utf8(TMergeModel::Own(2 + k, 1)));
                    EXPECT_EQ(Utf8(G->Cells(2, Base + k)), Utf8(TMergeModel::Own(2 + k, 2)));
                }
                Free(G);
            }
}

// Chains of edits that tore a merge apart while its first row was hidden
// and brought the pieces next to each other again (rows inserted between
// them, sorts, moves, grouping): every merge left then comes back whole,
// with its text, from a hide of any one of its rows.
TEST_F(MergesTest, MergesLeftByChainsOverHiddenFirstRowsComeBackWholeFromEveryHide) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Chain;
    } Chains[] = {
        {"rows inserted between, moved together",
         [](TTestCore* G) {
             G->MergeCells(1, 2, 2, 2);
             G->HideRows(2, 2);
             G->InsertRows(2, 2);
             G->UnHideRowsAll();
             G->MoveRow(5, 3);
         }},
        {"rows inserted between, sorted together",
         [](TTestCore* G) {
             G->MergeCells(1, 2, 2, 2);
             G->HideRows(2, 2);
             G->InsertRows(2, 2);
             G->UnHideRowsAll();
             G->Sort(4, sdDescending);
         }},
        {"sorted apart and back",
         [](TTestCore* G) {
             G->MergeCells(1, 2, 3, 3);
             G->MergeCells(4, 2, 1, 2);
             G->HideRows(2, 2);
             G->RemoveRows(2, 1);
             G->Sort(5, sdAscending);
             G->UnHideRowsAll();
             G->Sort(5, sdDescending);
         }},
        {"moved apart, grouped and ungrouped",
         [](TTestCore* G) {
             G->MergeCells(1, 2, 2, 2);
             G->HideRows(2, 2);
             G->MoveRow(2, 6);
             G->UnHideRowsAll();
             G->Group(5);
             G->UnGroup();
         }},
    };
    const Integer Rows = 9, Cols = 6;
    for (const auto& Chain : Chains) {
        SCOPED_TRACE(Chain.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        G->SetFixedRows(1);
        // Column 5 orders the rows: the first ones last.
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c)
                G->SetCells(c, r, c == 5 ? IntToStr(Rows - r) : TMergeModel::Own(r, c));
        Chain.Chain(G);
        std::vector<TPoint> Bases;
        for (Integer r = 1; r < G->RowCount(); ++r)
            for (Integer c = 0; c < G->ColCount(); ++c)
                if (G->IsMergedCell(c, r) && G->BaseCell(c, r) == TPoint(c, r)) Bases.push_back({c, r});
        ASSERT_FALSE(Bases.empty());
        for (const TPoint Base : Bases) {
            const TPoint Span = G->CellSpan(Base.X, Base.Y);
            const String Text = G->Cells(Base.X, Base.Y);
            for (Integer y = Base.Y; y <= Base.Y + Span.Y; ++y) {
                SCOPED_TRACE("merge at " + std::to_string(Base.X) + "," + std::to_string(Base.Y) + ", row " +
                             std::to_string(y) + " hidden and shown");
                const Integer Real = G->RealRowIndex(y);
                G->HideRows(Real, Real);
                G->UnHideRows(Real, Real);
                for (Integer r = Base.Y; r <= Base.Y + Span.Y; ++r)
                    for (Integer c = Base.X; c <= Base.X + Span.X; ++c) {
                        EXPECT_EQ(G->BaseCell(c, r), Base);
                        EXPECT_EQ(G->CellSpan(c, r), Span);
                    }
                EXPECT_EQ(Utf8(G->Cells(Base.X, Base.Y)), Utf8(Text));
            }
        }
        Free(G);
    }
}

// A text written into a merge while its first row is hidden stays the
// merge's when every row standing in then goes, removed or hidden: it shows
// once when the first row comes back.
TEST_F(MergesTest, ATextWrittenWhileRowsStoodInOutlivesThemAll) {
    for (const bool Removed : {true, false}) {
        SCOPED_TRACE(Removed ? "the rows that stood in removed" : "the rows that stood in hidden");
        TTestCore* G = GridOfOwnTexts(Form, 6, 9);
        G->MergeCells(1, 2, 2, 4);
        G->SetCells(1, 2, u"M");
        G->HideRows(2, 2);
        G->SetCells(1, 2, u"W");
        if (Removed)
            G->RemoveRows(2, 3);
        else
            G->HideRows(2, 4);
        G->UnHideRowsAll();
        EXPECT_EQ(G->Cells(1, 2), u"W");
        std::multiset<std::string> Shown;
        for (Integer r = 1; r < G->RowCount(); ++r)
            for (Integer c = 1; c < G->ColCount(); ++c)
                if (G->IsBaseCell(c, r)) Shown.insert(Utf8(G->Cells(c, r)));
        EXPECT_EQ(Shown.count("W"), 1u);
        EXPECT_EQ(Shown.count("M"), 0u);
        Free(G);
    }
}

// A cell that stood in for its merge's hidden first cell and was then left
// alone of the merge still stands in: a text written there is the merge's.
// When the merge forms again over it, around its old first cell coming back
// next to it or away from it, the merge shows that text once, the old one is
// gone, and each cell keeps its own text.
TEST_F(MergesTest, ATextWrittenIntoAStandInLeftAloneIsTheMergesWhenTheFirstCellComesBack) {
    for (const bool Away : {false, true}) {
        SCOPED_TRACE(Away ? "the first row comes back away" : "the first row comes back next to it");
        TTestCore* G = GridOfOwnTexts(Form, 4, 8);
        G->MergeCells(1, 2, 1, 3);
        G->SetCells(1, 2, u"M");
        // Row 3 stands in, then stands alone: what is written there is the merge's.
        G->HideRows(2, 2);
        G->HideRows(4, 4);
        ASSERT_FALSE(G->IsMergedCell(1, 2));
        G->SetCells(1, 2, u"W");
        G->UnHideRows(4, 4);
        if (Away) G->InsertRows(2, 1);
        G->UnHideRowsAll();
        std::multiset<std::string> Shown;
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->IsBaseCell(1, r)) Shown.insert(Utf8(G->Cells(1, r)));
        EXPECT_EQ(Shown.count("W"), 1u);
        EXPECT_EQ(Shown.count("M"), 0u);
        for (Integer r = G->RowCount() - 1; r >= 1; --r)
            if (G->IsMergedCell(1, r) && G->BaseCell(1, r) == TPoint(1, r)) G->SplitCells(1, r);
        std::multiset<std::string> Own;
        for (Integer r = 1; r < G->RowCount(); ++r)
            Own.insert(Utf8(G->Cells(1, r)));
        EXPECT_EQ(Own.count("M"), 0u);
        EXPECT_EQ(Own.count("W"), 1u);
        EXPECT_EQ(Own.count(Utf8(TMergeModel::Own(3, 1))), 1u);
        EXPECT_EQ(Own.count(Utf8(TMergeModel::Own(4, 1))), 1u);
        Free(G);
    }
}

// A text written into the cells standing in for their merge's hidden first
// cell is the merge's text, by every route that writes a cell, whether one
// cell alone, a column or a row of cells stands in: they show it at once,
// and when the first row comes back, by every route that shows rows again,
// the merge reads it and nothing reads the old one; split, the first cell
// keeps it and every other cell shows its own text.
TEST_F(MergesTest, ATextWrittenIntoTheCellsStandingInIsTheMergesByEveryRoute) {
    using TStep = std::function<void(TTestCore*)>;
    // Column 4 reads "out" in row 2 only; a node on row 1 spans rows 1 and 2.
    const struct {
        const char* Name;
        TStep Hide, Show;
    } Shows[] = {
        {"UnHideRows", [](TTestCore* G) { G->HideRows(2, 2); }, [](TTestCore* G) { G->UnHideRows(2, 2); }},
        {"UnHideRowsAll", [](TTestCore* G) { G->HideRows(2, 2); }, [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"a filter goes off",
         [](TTestCore* G) {
             G->Filter()->Add(4, u"in", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"ExpandNode",
         [](TTestCore* G) {
             G->AddNode(1, 2);
             G->ContractNode(1);
         },
         [](TTestCore* G) { G->ExpandNode(1); }},
    };
    // Each writes T into displayed cell (2, 2), the first cell standing in.
    const struct {
        const char* Name;
        std::function<void(TTestCore*, TKelGridUndoRedo*, const String&)> Write;
    } Writes[] = {
        {"SetCells", [](TTestCore* G, TKelGridUndoRedo*, const String& T) { G->SetCells(2, 2, T); }},
        {"SetAllCells",
         [](TTestCore* G, TKelGridUndoRedo*, const String& T) { G->SetAllCells(2, G->RealRowIndex(2), T); }},
        {"Replace",
         [](TTestCore* G, TKelGridUndoRedo*, const String& T) { EXPECT_EQ(G->Replace(u"m", T, {}), 1); }},
        {"paste", [](TTestCore* G, TKelGridUndoRedo*, const String& T) { G->PasteCell(2, 2, T); }},
        {"the editor's text",
         [](TTestCore* G, TKelGridUndoRedo*, const String& T) {
             G->MoveToCell(2, 2);
             G->SetCurrentEditText(T);
         }},
    };
    const struct { Integer Width, Height; } Shapes[] = {{1, 2}, {1, 3}, {2, 2}};
    for (const auto& Shape : Shapes)
        for (const auto& Show : Shows)
            for (const auto& Write : Writes) {
                SCOPED_TRACE(std::string(Write.Name) + ", " + Show.Name + ", " + std::to_string(Shape.Width) +
                             "x" + std::to_string(Shape.Height));
                TTestCore* G = GridOfOwnTexts(Form, 5, 7);
                auto* Undo = Create<TKelGridUndoRedo>(Form);
                G->SetUndoRedo(Undo);
                for (Integer r = 1; r < 7; ++r)
                    G->SetCells(4, r, r == 2 ? u"out" : u"in");
                G->MergeCells(2, 2, Shape.Width, Shape.Height);
                G->SetCells(2, 2, u"m");
                Show.Hide(G);
                ASSERT_TRUE(G->IsHiddenRow(2));
                ASSERT_EQ(Utf8(G->Cells(2, 2)), "m") << "the cell standing in shows the merge's text";
                Write.Write(G, Undo, u"typed");
                EXPECT_EQ(Utf8(G->Cells(2, 2)), "typed");
                Show.Show(G);
                ASSERT_FALSE(G->IsHiddenRow(2));
                const Integer Right = 2 + Shape.Width - 1, Bottom = 2 + Shape.Height - 1;
                for (Integer r = 2; r <= Bottom; ++r)
                    for (Integer c = 2; c <= Right; ++c) {
                        EXPECT_EQ(G->BaseCell(c, r), TPoint(2, 2)) << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)), "typed") << c << "," << r;
                    }
                G->SplitCells(2, 2);
                for (Integer r = 0; r < G->RowCount(); ++r)
                    for (Integer c = 0; c < G->ColCount(); ++c) {
                        const bool First = c == 2 && r == 2,
                                   Inside = c >= 2 && c <= Right && r >= 2 && r <= Bottom;
                        EXPECT_NE(Utf8(G->Cells(c, r)), "m") << c << "," << r;
                        if (First || Inside) {
                            EXPECT_EQ(Utf8(G->Cells(c, r)), First ? "typed" : Utf8(TMergeModel::Own(r, c)))
                                << c << "," << r;
                        } else {
                            EXPECT_NE(Utf8(G->Cells(c, r)), "typed") << c << "," << r;
                        }
                    }
                G->SetUndoRedo(nullptr);
                Free(G);
                Free(Undo);
            }
}

// A merge narrowed for good to one cell (its other rows or columns removed,
// by every route that removes lines, also while grouped) is a merge no
// more: the cell keeps the text it shows, the merge's, as its own, and
// nothing it held aside comes back later: not when a merge is made over it,
// nor through a split, a hide or a grouping.
TEST_F(MergesTest, AMergeNarrowedForGoodToOneCellLeavesItTheTextItShows) {
    // The remaining cell's row and column, by identity (the rows keep their
    // own texts in column 0, the columns in row 0).
    const struct {
        const char* Name;
        Integer Col, Row, SpanX, SpanY;
        std::function<void(TTestCore*)> Narrow;
        Integer RowId, ColId;
    } Narrowings[] = {
        {"RemoveRows, its first row", 1, 2, 1, 2, [](TTestCore* G) { G->RemoveRows(2, 1); }, 3, 1},
        {"RemoveRowList, its first rows", 1, 2, 1, 3,
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{2, 3});
         },
         4, 1},
        {"RemoveRows, its first row, then its last", 1, 2, 1, 3,
         [](TTestCore* G) {
             G->RemoveRows(2, 1);
             G->RemoveRows(3, 1);
         },
         3, 1},
        {"RemoveCols, its first column", 1, 2, 2, 1, [](TTestCore* G) { G->RemoveCols(1, 1); }, 2, 2},
        {"SetRowCount, after its first row went", 1, 5, 1, 3,
         [](TTestCore* G) {
             G->RemoveRows(5, 1);
             G->SetRowCount(6);
         },
         6, 1},
        {"SetColCount, after its first column went", 3, 2, 3, 1,
         [](TTestCore* G) {
             G->RemoveCols(3, 1);
             G->SetColCount(4);
         },
         2, 4},
        {"RemoveRows while grouped in one group", 1, 2, 1, 2,
         [](TTestCore* G) {
             for (Integer r = 0; r < G->RowCount(); ++r)
                 G->SetCells(4, r, u"g");
             G->Group(4);
             G->RemoveRows(RowOfId(G, 2), 1);
             ExpectEndedIn(G, RowOfId(G, 3), 1);
             G->UnGroup();
         },
         3, 1},
        {"RemoveRows while grouped, split by a header row", 1, 2, 1, 2,
         [](TTestCore* G) {
             G->Group(4);
             G->RemoveRows(RowOfId(G, 2), 1);
             ExpectEndedIn(G, RowOfId(G, 3), 1);
             G->UnGroup();
         },
         3, 1},
        {"RemoveRowList while grouped, split by a header row", 1, 2, 1, 3,
         [](TTestCore* G) {
             G->Group(4);
             G->RemoveRowList(std::vector<Integer>{RowOfId(G, 2), RowOfId(G, 3)});
             ExpectEndedIn(G, RowOfId(G, 4), 1);
             G->UnGroup();
         },
         4, 1},
        {"RemoveRows while grouped, down the grouped column", 4, 2, 1, 2,
         [](TTestCore* G) {
             G->Group(4);
             G->RemoveRows(RowOfId(G, 2), 1);
             G->UnGroup();
         },
         3, 4},
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer Col, Integer Row)> Then;
    } Afters[] = {
        {"nothing", [](TTestCore*, Integer, Integer) {}},
        {"a merge made over it",
         [](TTestCore* G, Integer C, Integer R) {
             G->MergeCells(C, R, 2, 2);
             EXPECT_TRUE(G->IsMergedCell(C, R));
         }},
        {"a merge made over it and split",
         [](TTestCore* G, Integer C, Integer R) {
             G->MergeCells(C, R, 2, 2);
             G->SplitCells(C, R);
         }},
        {"its row hidden and shown",
         [](TTestCore* G, Integer, Integer R) {
             G->HideRows(R, R);
             G->UnHideRowsAll();
         }},
        {"grouping on another column",
         [](TTestCore* G, Integer C, Integer) {
             G->Group(C == 1 ? 2 : 1);
             G->UnGroup();
         }},
        {"grouping on its column",
         [](TTestCore* G, Integer C, Integer) {
             G->Group(C);
             G->UnGroup();
         }},
    };
    for (const auto& Narrowing : Narrowings)
        for (const auto& After : Afters) {
            SCOPED_TRACE(std::string(Narrowing.Name) + ", then " + After.Name);
            TTestCore* G = GridOfOwnTexts(Form, 6, 8);
            G->MergeCells(Narrowing.Col, Narrowing.Row, Narrowing.SpanX, Narrowing.SpanY);
            G->SetCells(Narrowing.Col, Narrowing.Row, u"M");
            Narrowing.Narrow(G);
            const Integer Row = RowOfId(G, Narrowing.RowId), Col = ColOfId(G, Narrowing.ColId);
            ASSERT_GE(Row, 0);
            ASSERT_GE(Col, 0);
            ExpectEndedIn(G, Row, Col);
            After.Then(G, Col, Row);
            const Integer RowAfter = RowOfId(G, Narrowing.RowId);
            ASSERT_GE(RowAfter, 0);
            EXPECT_EQ(Utf8(G->Cells(Col, RowAfter)), "M");
            Free(G);
        }
}

// A merge whose other rows are hidden shows over one cell meanwhile, and
// is no merge narrowed for good: removals, inserts and moves of other rows
// leave it waiting, and it comes back whole with its text.
TEST_F(MergesTest, AMergeShownOverOneCellWhileItsOtherRowsAreHiddenComesBackWhole) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
    } Edits[] = {
        {"a row after it removed", [](TTestCore* G) { G->RemoveRows(4, 1); }},
        {"a row before it removed", [](TTestCore* G) { G->RemoveRows(1, 1); }},
        {"a row inserted after it", [](TTestCore* G) { G->InsertRows(5, 1); }},
        {"a row moved over it", [](TTestCore* G) { G->MoveRow(5, 1); }},
        {"a column removed", [](TTestCore* G) { G->RemoveCols(3, 1); }},
        {"the row count cut below it", [](TTestCore* G) { G->SetRowCount(5); }},
    };
    for (const bool FirstHidden : {false, true})
        for (const auto& Edit : Edits) {
            SCOPED_TRACE(std::string(Edit.Name) +
                         (FirstHidden ? ", its first row hidden" : ", its last row hidden"));
            TTestCore* G = GridOfOwnTexts(Form, 6, 8);
            G->MergeCells(1, 2, 1, 2);
            G->SetCells(1, 2, u"M");
            G->HideRows(FirstHidden ? 2 : 3, FirstHidden ? 2 : 3);
            Edit.Edit(G);
            G->UnHideRowsAll();
            const Integer First = RowOfId(G, 2);
            ASSERT_GE(First, 0);
            EXPECT_EQ(G->BaseCell(1, First + 1), TPoint(1, First));
            EXPECT_EQ(Utf8(G->Cells(1, First)), "M");
            G->SplitCells(1, First);
            EXPECT_EQ(Utf8(G->Cells(1, First)), "M");
            EXPECT_EQ(Utf8(G->Cells(1, First + 1)), Utf8(TMergeModel::Own(3, 1)));
            Free(G);
        }
}

// A cell standing in for its merge's removed first cell shows the merge's
// text over its own; hidden with the merge's other rows (by rows, one after
// the other, or a filter), it reads as its own text, and the merge comes
// back whole with its text when they are shown again.
TEST_F(MergesTest, AHiddenStandInFirstCellReadsAsItsOwnText) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Hide;
    } Hides[] = {
        {"HideRows", [](TTestCore* G) { G->HideRows(2, 3); }},
        {"one by one",
         [](TTestCore* G) {
             G->HideRows(2, 2);
             G->HideRows(3, 3);
         }},
        {"a filter",
         [](TTestCore* G) {
             G->Filter()->Add(5, u"in", foNONE);
             G->ApplyFilter();
         }},
    };
    for (const auto& Hide : Hides) {
        SCOPED_TRACE(Hide.Name);
        TTestCore* G = GridOfOwnTexts(Form, 6, 8);
        for (Integer r = 0; r < 8; ++r)
            G->SetCells(5, r, r == 3 || r == 4 ? u"out" : u"in");
        G->MergeCells(1, 2, 1, 3);
        G->SetCells(1, 2, u"M");
        G->RemoveRows(2, 1);
        ASSERT_EQ(Utf8(G->Cells(1, 2)), "M");
        Hide.Hide(G);
        ASSERT_TRUE(G->IsHiddenRow(2));
        ASSERT_TRUE(G->IsHiddenRow(3));
        EXPECT_EQ(Utf8(G->AllCells(1, 2)), Utf8(TMergeModel::Own(3, 1)));
        EXPECT_EQ(Utf8(G->AllGridCells(1, 2)), Utf8(TMergeModel::Own(3, 1)));
        EXPECT_EQ(Utf8(G->AllCells(1, 3)), Utf8(TMergeModel::Own(4, 1)));
        G->RemoveAllFilters();
        G->UnHideRowsAll();
        EXPECT_EQ(G->BaseCell(1, 3), TPoint(1, 2));
        EXPECT_EQ(Utf8(G->Cells(1, 2)), "M");
        G->SplitCells(1, 2);
        EXPECT_EQ(Utf8(G->Cells(1, 2)), Utf8(TMergeModel::Own(3, 1)));
        EXPECT_EQ(Utf8(G->Cells(1, 3)), Utf8(TMergeModel::Own(4, 1)));
        Free(G);
    }
}

// Seeded chains of row and column edits (a table of routes: moves over long
// distances and short ones, block moves, swaps, inserts and removals) over a
// grid holding many merges, each step against the plain model: the merges
// between a moved line's two places keep their cells and shift with them,
// those on the moved lines or beside their places follow the rules of the
// table above, and new merges are laid where no merge is now and then.
TEST_F(MergesTest, MergesFollowChainsOfMovesOverLongDistancesAndOtherEdits) {
    constexpr Integer Rows = 48, Cols = 7;
    for (const uint32_t Seed : {5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, std::max(Lo, Hi))(Random);
        };
        TMergeModel M = ModelOf(Rows, Cols);
        TTestCore* G = GridOfModel(Form, M);
        Integer Laid = 0;
        // A merge of at least two cells where no merge is, with a text of
        // its own.
        const auto LayOne = [&] {
            const Integer W = Pick(1, 3), H = Pick(1, 4);
            if (W * H < 2) return;
            const Integer C = Pick(1, G->ColCount() - W), R = Pick(1, G->RowCount() - H);
            const TMergeModel::TMerge Merge = M.Area(C, R, W, H, u"M" + IntToStr(++Laid));
            for (const auto& Other : M.Merges)
                for (const Integer RowId : Merge.Rows)
                    for (const Integer ColId : Merge.Cols)
                        if (std::count(Other.Rows.begin(), Other.Rows.end(), RowId) &&
                            std::count(Other.Cols.begin(), Other.Cols.end(), ColId))
                            return;
            G->MergeCells(C, R, W, H);
            G->SetCells(C, R, Merge.Text);
            M.Add(Merge);
        };
        for (Integer k = 0; k < 14; ++k)
            LayOne();
        const auto Normal = [&](bool OfRows) {
            return Pick(1, (OfRows ? G->RowCount() : G->ColCount()) - 1);
        };
        const struct {
            const char* Name;
            bool OfRows;
            Integer Grows; // 1: puts rows in, -1: takes rows out
            // Runs the edit and answers the new order of the old lines.
            std::function<std::vector<Integer>(Integer N)> Run;
        } Routes[] = {
            {"MoveRow far", true, 0,
             [&](Integer N) {
                 const bool Down = Pick(0, 1) == 1;
                 const Integer From = Down ? Pick(1, 4) : Pick(N - 4, N - 1),
                               To = Down ? Pick(N - 4, N - 1) : Pick(1, 4);
                 G->MoveRow(From, To);
                 return Moved(N, From, 1, To);
             }},
            {"MoveRow near", true, 0,
             [&](Integer N) {
                 const Integer From = Normal(true), To = std::clamp(From + Pick(-3, 3), 1, N - 1);
                 G->MoveRow(From, To);
                 return Moved(N, From, 1, To);
             }},
            {"MoveRows", true, 0,
             [&](Integer N) {
                 const Integer Count = Pick(1, 3), From = Pick(1, N - Count), D = Pick(1, N - Count);
                 G->MoveRows(From, D > From ? D + Count : D, Count);
                 return Moved(N, From, Count, D);
             }},
            {"SwapRows", true, 0,
             [&](Integer N) {
                 const Integer A = Normal(true), B = Normal(true);
                 G->SwapRows(A, B);
                 return Swapped(N, A, B);
             }},
            {"InsertRows", true, 1,
             [&](Integer N) {
                 const Integer At = Normal(true), Count = Pick(1, 2);
                 G->InsertRows(At, Count);
                 return Inserted(N, At, Count);
             }},
            {"RemoveRows", true, -1,
             [&](Integer N) {
                 const Integer At = Normal(true), Count = std::min(Pick(1, 2), N - At);
                 G->RemoveRows(At, Count);
                 std::vector<Integer> Gone;
                 for (Integer k = 0; k < Count; ++k)
                     Gone.push_back(At + k);
                 return Removed(N, Gone);
             }},
            {"MoveColumn", false, 0,
             [&](Integer N) {
                 const Integer From = Normal(false), To = Normal(false);
                 G->MoveColumn(From, To);
                 return Moved(N, From, 1, To);
             }},
            {"SwapColumns", false, 0,
             [&](Integer N) {
                 const Integer A = Normal(false), B = Normal(false);
                 G->SwapColumns(A, B);
                 return Swapped(N, A, B);
             }},
        };
        for (Integer Step = 0; Step < 160; ++Step) {
            const auto& Route = Routes[size_t(Pick(0, Integer(std::size(Routes)) - 1))];
            SCOPED_TRACE("step " + std::to_string(Step) + ", " + Route.Name);
            const Integer N = Integer(Route.OfRows ? M.Rows.size() : M.Cols.size());
            if ((Route.Grows < 0 && N < 12) || (Route.Grows > 0 && N > 70)) continue;
            M.Edit(Route.OfRows, Route.Run(N));
            if (Step % 10 == 9) LayOne();
            ExpectModel(G, M);
            if (HasFatalFailure() || HasFailure()) break;
        }
        Free(G);
    }
}

// Every displayed row of a merge removed for good, on every removal route,
// while other rows of it are hidden: the merge stays with its hidden rows
// and its text, and comes back whole with them (its new first cell showing
// the merge's text over its own); one cell left of it keeps the text as its
// own.
TEST_F(MergesTest, AMergeWhoseDisplayedRowsAreRemovedStaysWithItsHiddenRows) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer First, Integer Count)> Remove;
    } Routes[] = {
        {"RemoveRows", [](TTestCore* G, Integer First, Integer Count) { G->RemoveRows(First, Count); }},
        {"DeleteRows", [](TTestCore* G, Integer First, Integer Count) { G->DeleteRows(First, Count); }},
        {"RemoveRowList",
         [](TTestCore* G, Integer First, Integer Count) {
             std::vector<Integer> Rows;
             for (Integer d = First; d < First + Count; ++d)
                 Rows.push_back(d);
             G->RemoveRowList(Rows);
         }},
        {"SetRowCount", [](TTestCore* G, Integer First, Integer) { G->SetRowCount(First); }},
    };
    // The merge stands over the last four rows; the rows of it hidden, by
    // their place in it.
    const std::vector<std::vector<Integer>> HiddenSets = {{3}, {2, 3}, {1, 3}, {0}, {0, 2}, {1}};
    const Integer Rows = 9, MergeRow = 5;
    for (const auto& Route : Routes)
        for (const bool Block : {false, true})
            for (const auto& Hidden : HiddenSets) {
                SCOPED_TRACE(std::string(Route.Name) + (Block ? ", block" : ", down") + ", hidden from " +
                             std::to_string(Hidden.front()) + ", " + std::to_string(Hidden.size()) +
                             " hidden");
                TTestCore* G = GridOfOwnTexts(Form, 5, Rows);
                G->SetFixedRows(1);
                const Integer Cols = Block ? 2 : 1;
                G->MergeCells(1, MergeRow, Cols, 4);
                G->SetCells(1, MergeRow, u"M");
                for (auto It = Hidden.rbegin(); It != Hidden.rend(); ++It)
                    G->HideRows(MergeRow + *It, MergeRow + *It);
                Route.Remove(G, MergeRow, 4 - Integer(Hidden.size()));
                ASSERT_EQ(G->RowCount(), MergeRow);
                const bool OneCell = Hidden.size() * size_t(Cols) == 1;
                // The first hidden row's cell reads as its own text, or as
                // the merge's when it is the merge's first cell or the one
                // cell left.
                const Integer FirstRow = MergeRow + Hidden.front();
                const std::string FirstText =
                    OneCell || Hidden.front() == 0 ? "M" : Utf8(TMergeModel::Own(FirstRow, 1));
                EXPECT_EQ(Utf8(G->AllCells(1, MergeRow)), FirstText);
                G->UnHideRowsAll();
                ASSERT_EQ(G->RowCount(), MergeRow + Integer(Hidden.size()));
                for (Integer k = 0; k < Integer(Hidden.size()); ++k)
                    for (Integer c = 1; c <= Cols; ++c) {
                        const Integer r = MergeRow + k;
                        SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                        EXPECT_EQ(Utf8(G->Cells(3, r)),
                                  Utf8(TMergeModel::Own(MergeRow + Hidden[size_t(k)], 3)));
                        EXPECT_EQ(G->IsMergedCell(c, r), !OneCell);
                        EXPECT_EQ(G->BaseCell(c, r), OneCell ? TPoint(c, r) : TPoint(1, MergeRow));
                        EXPECT_EQ(Utf8(G->Cells(c, r)), "M");
                    }
                if (!OneCell) G->SplitCells(1, MergeRow);
                for (Integer k = 0; k < Integer(Hidden.size()); ++k)
                    for (Integer c = 1; c <= Cols; ++c) {
                        const Integer r = MergeRow + k, Of = MergeRow + Hidden[size_t(k)];
                        const bool Holder = k == 0 && c == 1 && (OneCell || Of == MergeRow);
                        EXPECT_EQ(Utf8(G->Cells(c, r)), Holder ? "M" : Utf8(TMergeModel::Own(Of, c)))
                            << "split, cell " << c << "," << r;
                    }
                Free(G);
            }
}

// A row hidden while a merge was made over the rows around it comes back
// among the merge's rows and joins it, also when it comes back together with
// the merge's own hidden rows: whichever of them were hidden, few rows or
// many coming back, by every way of showing them, the merge comes back whole
// over all of them with its text.
TEST_F(MergesTest, ARowComingBackAmongAMergesRowsJoinsIt) {
    const Integer Rows = 20;
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Hide; // after the merge over rows 2 and 4 (row 3 hidden)
    } Hides[] = {
        {"nothing more", [](TTestCore*) {}},
        {"its first row", [](TTestCore* G) { G->HideRows(2, 2); }},
        {"its last row", [](TTestCore* G) { G->HideRows(4, 4); }},
        {"both its rows", [](TTestCore* G) { G->HideRows(2, 4); }},
        {"both its rows and the row after", [](TTestCore* G) { G->HideRows(2, 5); }},
        {"every row", [](TTestCore* G) { G->HideRows(1, Rows - 2); }},
        {"every row by a filter",
         [](TTestCore* G) {
             G->Filter()->Add(4, u"in", foNONE);
             G->ApplyFilter();
         }},
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Show;
    } Shows[] = {
        {"UnHideRowsAll", [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"UnHideRows from the first hidden row",
         [](TTestCore* G) {
             Integer From = 1;
             while (!G->IsHiddenRow(From))
                 ++From;
             G->UnHideRows(From, Rows - 1);
         }},
    };
    for (const auto& Hide : Hides)
        for (const auto& Show : Shows)
            for (const bool Block : {false, true}) {
                SCOPED_TRACE(std::string(Hide.Name) + ", " + Show.Name + (Block ? ", block" : ", down"));
                TTestCore* G = GridOfOwnTexts(Form, 5, Rows);
                G->SetFixedRows(1);
                for (Integer r = 1; r < Rows; ++r)
                    G->SetCells(4, r, r == Rows - 1 ? u"in" : u"out");
                G->HideRows(3, 3);
                G->MergeCells(1, 2, Block ? 2 : 1, 2);
                G->SetCells(1, 2, u"M");
                Hide.Hide(G);
                Show.Show(G);
                ASSERT_EQ(G->RowCount(), Rows);
                const Integer Cols = Block ? 2 : 1;
                for (Integer r = 1; r <= 5; ++r)
                    for (Integer c = 1; c <= Cols; ++c) {
                        const bool In = r >= 2 && r <= 4;
                        EXPECT_EQ(G->BaseCell(c, r), In ? TPoint(1, 2) : TPoint(c, r)) << c << "," << r;
                        EXPECT_EQ(G->CellSpan(c, r), In ? TPoint(Cols - 1, 2) : TPoint(0, 0))
                            << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)), In ? "M" : Utf8(TMergeModel::Own(r, c)))
                            << c << "," << r;
                    }
                G->SplitCells(1, 2);
                for (Integer r = 2; r <= 4; ++r)
                    for (Integer c = 1; c <= Cols; ++c)
                        EXPECT_EQ(Utf8(G->Cells(c, r)), r == 2 && c == 1 ? "M" : Utf8(TMergeModel::Own(r, c)))
                            << "split, " << c << "," << r;
                Free(G);
            }
}

namespace {

// A merge all of whose rows were hidden, in any order, shown again a row at
// a time: the rows back stand in for its hidden first row and show the
// merge's text, and the merge comes back whole when that row does; split,
// every cell shows its own text again.
TEST_F(MergesTest, AMergeAllOfWhoseRowsWereHiddenShowsItsTextOverTheRowsBackFirst) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Hide;
    } Hides[] = {
        {"the first row, then the others", [](TTestCore* G) { G->HideRows(2, 2), G->HideRows(3, 4); }},
        {"the others, then the first row", [](TTestCore* G) { G->HideRows(3, 4), G->HideRows(2, 2); }},
        {"all at once", [](TTestCore* G) { G->HideRows(2, 4); }},
        {"the middle row last",
         [](TTestCore* G) { G->HideRows(4, 4), G->HideRows(2, 2), G->HideRows(3, 3); }},
    };
    const std::vector<Integer> Orders[] = {{3, 4, 2}, {4, 3, 2}, {4, 2, 3}};
    for (const Integer Width : {1, 2})
        for (const auto& Hide : Hides)
            for (const auto& Order : Orders) {
                SCOPED_TRACE(std::string(Hide.Name) + ", width " + std::to_string(Width) +
                             ", shown from row " + std::to_string(Order.front()));
                TTestCore* G = GridOfOwnTexts(Form, 6, 8);
                G->MergeCells(1, 2, Width, 3);
                G->SetCells(1, 2, u"M");
                Hide.Hide(G);
                for (const Integer Row : Order) {
                    G->UnHideRows(Row, Row);
                    // The merge's displayed rows (real rows 2 .. 4 shown).
                    Integer First = -1, Last = -1;
                    for (Integer r = 4; r >= 2; --r)
                        if (!G->IsHiddenRow(r)) {
                            First = G->DisplRowIndex(r);
                            Last = Last < 0 ? First : Last;
                        }
                    for (Integer d = First; d <= Last; ++d)
                        for (Integer c = 1; c < 1 + Width; ++c) {
                            EXPECT_EQ(G->BaseCell(c, d), TPoint(1, First));
                            EXPECT_EQ(Utf8(G->Cells(c, d)), "M");
                        }
                }
                EXPECT_EQ(G->CellSpan(1, 2), TPoint(Width - 1, 2));
                G->SplitCells(1, 2);
                EXPECT_EQ(Utf8(G->Cells(1, 2)), "M");
                for (Integer r = 2; r <= 4; ++r)
                    for (Integer c = 1; c < 1 + Width; ++c)
                        if (r != 2 || c != 1) {
                            EXPECT_EQ(Utf8(G->Cells(c, r)), Utf8(TMergeModel::Own(r, c)));
                        }
                Free(G);
            }
}

} // namespace

namespace {

// A column edit that tears a merge apart (a swap or move with a column
// outside it, its columns reversed, a column moved in among them) while some
// or all of its rows are hidden: shown again, also after the columns were
// put back in order first, no cell of it is merged and every cell shows its
// own text, the first the merge's text it owns, as had its rows been shown.
TEST_F(MergesTest, AColumnEditTearingAMergeTearsItsHiddenRowsToo) {
    constexpr Integer Cols = 7, Rows = 6;
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Go, Back;
        std::vector<Integer> Order; // the column identities after Go
    } Edits[] = {
        {"SwapColumns first with outside", [](TTestCore* G) { G->SwapColumns(2, 5); },
         [](TTestCore* G) { G->SwapColumns(2, 5); }, Swapped(Cols, 2, 5)},
        {"SwapColumns last with outside", [](TTestCore* G) { G->SwapColumns(3, 1); },
         [](TTestCore* G) { G->SwapColumns(3, 1); }, Swapped(Cols, 3, 1)},
        {"SwapColumns reversed", [](TTestCore* G) { G->SwapColumns(2, 3); },
         [](TTestCore* G) { G->SwapColumns(2, 3); }, Swapped(Cols, 2, 3)},
        {"MoveColumn first away", [](TTestCore* G) { G->MoveColumn(2, 5); },
         [](TTestCore* G) { G->MoveColumn(5, 2); }, Moved(Cols, 2, 1, 5)},
        {"MoveColumn in among them", [](TTestCore* G) { G->MoveColumn(5, 3); },
         [](TTestCore* G) { G->MoveColumn(3, 5); }, Moved(Cols, 5, 1, 3)},
    };
    const std::vector<Integer> HiddenSets[] = {{2, 3}, {2}, {3}};
    for (const auto& Edit : Edits)
        for (const auto& Hidden : HiddenSets)
            for (const bool Back : {false, true}) {
                SCOPED_TRACE(std::string(Edit.Name) + ", hidden from row " + std::to_string(Hidden.front()) +
                             (Hidden.size() > 1 ? " on" : " alone") + (Back ? ", put back" : ""));
                TTestCore* G = GridOfOwnTexts(Form, Cols, Rows);
                G->MergeCells(2, 2, 2, 2);
                G->SetCells(3, 3, u"M");
                for (const Integer r : Hidden)
                    G->HideRows(r, r);
                Edit.Go(G);
                if (Back) Edit.Back(G);
                G->UnHideRowsAll();
                const std::vector<Integer> ColIds = Back ? Range(Cols) : Edit.Order;
                for (Integer r = 2; r <= 3; ++r)
                    for (Integer c = 0; c < Cols; ++c) {
                        const Integer Id = ColIds[size_t(c)];
                        EXPECT_FALSE(G->IsMergedCell(c, r)) << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)),
                                  r == 2 && Id == 2 ? "M" : Utf8(TMergeModel::Own(r, Id)))
                            << c << "," << r;
                    }
                Free(G);
            }
}

// A merge's column removed (or cut with the columns after it) while all its
// rows are hidden: shown again, the merge stands over the columns left with
// its text; its first column gone, the next cell shows the text over its
// own, and split it shows its own. A merge narrowed to one cell so is none
// any more: the cell owns the text.
TEST_F(MergesTest, AColumnRemovedWhileAMergesRowsAreHiddenLeavesItItsText) {
    const struct {
        const char* Name;
        Integer Height, Removed; // Removed -1: the grid cut to three columns
    } Cases[] = {
        {"the last column of two rows", 2, 3},      {"the first column of two rows", 2, 2},
        {"the last column of one row", 1, 3},       {"the first column of one row", 1, 2},
        {"the last column of two rows cut", 2, -1}, {"the last column of one row cut", 1, -1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = GridOfOwnTexts(Form, 6, 6);
        G->MergeCells(2, 2, 2, Case.Height);
        G->SetCells(2, 2, u"M");
        G->HideRows(2, 1 + Case.Height);
        if (Case.Removed < 0)
            G->SetColCount(3);
        else
            G->RemoveCols(Case.Removed, 1);
        G->UnHideRowsAll();
        // The column left of the merge, by its first identity.
        const Integer Left = Case.Removed == 2 ? 3 : 2;
        if (Case.Height == 1) {
            ExpectEndedIn(G, 2, 2);
            Free(G);
            continue;
        }
        for (Integer r = 2; r <= 3; ++r) {
            EXPECT_EQ(G->BaseCell(2, r), TPoint(2, 2)) << r;
            EXPECT_EQ(Utf8(G->Cells(2, r)), "M") << r;
        }
        EXPECT_EQ(G->CellSpan(2, 2), TPoint(0, 1));
        G->SplitCells(2, 2);
        EXPECT_EQ(Utf8(G->Cells(2, 2)), Left == 2 ? "M" : Utf8(TMergeModel::Own(2, Left)));
        EXPECT_EQ(Utf8(G->Cells(2, 3)), Utf8(TMergeModel::Own(3, Left)));
        Free(G);
    }
}

// A merge whose first column went, all of its rows hidden and then shown
// again, its first row last (a row at a time, or a row back and hidden again
// before all come back): the rows back first show its text, and it comes
// back whole over its first row, which keeps its place; split, every cell
// shows its own text.
TEST_F(MergesTest, AFirstCellInPlaceOfAnotherKeepsItsPlaceWhileHidden) {
    for (const bool HiddenAgain : {false, true})
        for (const Integer Height : {2, 3}) {
            SCOPED_TRACE("rows " + std::to_string(Height) + (HiddenAgain ? ", the last hidden again" : ""));
            TTestCore* G = GridOfOwnTexts(Form, 6, 7);
            G->MergeCells(2, 2, 2, Height);
            G->SetCells(2, 2, u"M");
            G->RemoveCols(2, 1);
            const Integer Last = 1 + Height;
            G->HideRows(2, Last);
            if (HiddenAgain) {
                G->UnHideRows(Last, Last);
                EXPECT_EQ(Utf8(G->Cells(2, G->DisplRowIndex(Last))), "M");
                G->HideRows(Last, Last);
                G->UnHideRowsAll();
            }
            for (Integer r = Last; r >= 2 && !HiddenAgain; --r) {
                G->UnHideRows(r, r);
                const Integer First = G->DisplRowIndex(r);
                EXPECT_EQ(G->BaseCell(2, First), TPoint(2, First)) << r;
                EXPECT_EQ(Utf8(G->Cells(2, First)), "M") << r;
            }
            EXPECT_EQ(G->CellSpan(2, 2), TPoint(0, Height - 1));
            G->SplitCells(2, 2);
            for (Integer r = 2; r <= Last; ++r)
                EXPECT_EQ(Utf8(G->Cells(2, r)), Utf8(TMergeModel::Own(r, 3))) << r;
            Free(G);
        }
}

// A merge's first row or column gone for good, its other rows hidden: the
// new first cell, shown alone, shows the merge's text over its own, and the
// merge comes back whole when the rows do.
TEST_F(MergesTest, ANewFirstCellShownAloneShowsTheMergesText) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Go;
        Integer OwnRow, OwnCol; // the identities of the new first cell
    } Cases[] = {
        {"the first row removed", [](TTestCore* G) { G->RemoveRows(2, 1); }, 3, 2},
        {"the first column removed", [](TTestCore* G) { G->RemoveCols(2, 1); }, 2, 3},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = GridOfOwnTexts(Form, 6, 8);
        G->MergeCells(2, 2, Case.OwnCol == 3 ? 2 : 1, 3);
        G->SetCells(2, 2, u"M");
        Case.Go(G);
        const Integer Last = Case.OwnRow == 3 ? 3 : 4;
        G->HideRows(3, Last);
        EXPECT_FALSE(G->IsMergedCell(2, 2));
        EXPECT_EQ(Utf8(G->Cells(2, 2)), "M");
        G->UnHideRowsAll();
        EXPECT_EQ(G->CellSpan(2, 2), TPoint(0, Last - 2));
        EXPECT_EQ(Utf8(G->Cells(2, Last)), "M");
        G->SplitCells(2, 2);
        EXPECT_EQ(Utf8(G->Cells(2, 2)), Utf8(TMergeModel::Own(Case.OwnRow, Case.OwnCol)));
        Free(G);
    }
}

// A merge whose first row went for good, its new first row hidden while the
// other row stood in and moved away (up or down): back, the first row comes
// back alone, the one cell left of the merge; it is none any more and owns
// the text, also hidden again, and the row that stood in shows its own text.
TEST_F(MergesTest, AFirstCellBackAloneAwayFromItsMergeKeepsTheTextAsItsOwn) {
    for (const Integer To : {1, 5}) {
        SCOPED_TRACE("moved to " + std::to_string(To));
        TTestCore* G = GridOfOwnTexts(Form, 6, 8);
        G->MergeCells(2, 2, 1, 3);
        G->SetCells(2, 2, u"M");
        G->RemoveRows(2, 1);
        G->HideRows(2, 2);
        G->MoveRow(2, To);
        G->UnHideRowsAll();
        const Integer First = RowOfId(G, 3), Stood = RowOfId(G, 4);
        ExpectEndedIn(G, First, 2);
        ASSERT_GE(Stood, 0);
        EXPECT_FALSE(G->IsMergedCell(2, Stood));
        EXPECT_EQ(Utf8(G->Cells(2, Stood)), Utf8(TMergeModel::Own(4, 2)));
        G->HideRows(First, First);
        EXPECT_EQ(Utf8(G->AllCells(2, First)), "M");
        Free(G);
    }
}

// The real row of row RowId of GridOfOwnTexts while it is hidden; -1 for none.
Integer HiddenRowOfId(TTestCore* G, Integer RowId) {
    for (Integer r = 0; r < G->RowCount() + G->NumHiddenRows(); ++r)
        if (G->IsHiddenRow(r) && G->AllCells(0, r) == TMergeModel::Own(RowId, 0)) return r;
    return -1;
}

// A merge's first row hidden, the row below standing in for it, that row
// moved above it or not, the first column removed or not (the first cell
// then holds the merge's text over its own, in place of the cell that
// went), and the row that stood in hidden too: when all come back, the
// merge's own first cell keeps its place and the text; a row that stood in
// and comes back above it gives the merge up and shows its own text.
TEST_F(MergesTest, AHiddenFirstCellAndARowThatStoodInForItComeBackInTheirPlaces) {
    for (const bool ColumnRemoved : {false, true})
        for (const bool MovedAbove : {false, true}) {
            SCOPED_TRACE(std::string(ColumnRemoved ? "the first column removed" : "both columns stay") +
                         (MovedAbove ? ", the row that stood in moved above" : ""));
            TTestCore* G = GridOfOwnTexts(Form, 6, 8);
            G->MergeCells(2, 2, 2, 2);
            G->SetCells(2, 2, u"M");
            G->HideRows(2, 2);
            if (MovedAbove) G->MoveRow(2, 1);
            if (ColumnRemoved) G->RemoveCols(2, 1);
            const Integer StoodIn = RowOfId(G, 3);
            ASSERT_GE(StoodIn, 0);
            EXPECT_EQ(Utf8(G->Cells(2, StoodIn)), "M");
            G->HideRows(G->RealRowIndex(StoodIn), G->RealRowIndex(StoodIn));
            G->UnHideRowsAll();
            const Integer First = RowOfId(G, 2), Stood = RowOfId(G, 3), Col = ColumnRemoved ? 3 : 2;
            ASSERT_GE(First, 0);
            ASSERT_GE(Stood, 0);
            EXPECT_EQ(Stood < First, MovedAbove);
            if (MovedAbove) {
                EXPECT_FALSE(G->IsMergedCell(2, Stood));
                EXPECT_EQ(Utf8(G->Cells(2, Stood)), Utf8(TMergeModel::Own(3, Col)));
                if (ColumnRemoved) {
                    ExpectEndedIn(G, First, 2);
                } else {
                    EXPECT_EQ(G->CellSpan(2, First), TPoint(1, 0));
                    EXPECT_EQ(Utf8(G->Cells(3, First)), "M");
                }
                Free(G);
                continue;
            }
            EXPECT_EQ(G->BaseCell(2, Stood), TPoint(2, First));
            EXPECT_EQ(G->CellSpan(2, First), TPoint(ColumnRemoved ? 0 : 1, 1));
            EXPECT_EQ(Utf8(G->Cells(2, Stood)), "M");
            G->SplitCells(2, First);
            EXPECT_EQ(Utf8(G->Cells(2, First)), ColumnRemoved ? Utf8(TMergeModel::Own(2, 3)) : "M");
            EXPECT_EQ(Utf8(G->Cells(2, Stood)), Utf8(TMergeModel::Own(3, Col)));
            Free(G);
        }
}

// A text written into the cells standing in for a merge's hidden first row
// (through any of them) is the merge's text at once: the hidden first cell
// holds it, also when the rows that stood in were moved away from it before
// or after, and the merge's rows coming back show it; the old text is gone.
TEST_F(MergesTest, ATextWrittenWhereRowsStandInIsTheHiddenFirstCellsAtOnce) {
    const struct {
        const char* Name;
        bool MoveBefore, MoveAfter;
    } Cases[] = {
        {"the rows that stood in stay", false, false},
        {"moved away before the text", true, false},
        {"moved away after the text", false, true},
    };
    for (const auto& Case : Cases)
        for (const Integer Through : {2, 4}) {
            SCOPED_TRACE(std::string(Case.Name) + ", written through column " + std::to_string(Through));
            TTestCore* G = GridOfOwnTexts(Form, 6, 10);
            G->MergeCells(2, 2, 3, 3);
            G->SetCells(2, 2, u"M");
            G->HideRows(2, 3);
            if (Case.MoveBefore) G->MoveRows(2, 5, 1);
            G->SetCells(Through, RowOfId(G, 4), u"W");
            if (Case.MoveAfter) G->MoveRows(2, 5, 1);
            EXPECT_EQ(Utf8(G->AllCells(2, HiddenRowOfId(G, 2))), "W");
            G->UnHideRowsAll();
            const Integer First = RowOfId(G, 2);
            ASSERT_GE(First, 0);
            EXPECT_EQ(G->BaseCell(2, RowOfId(G, 3)), TPoint(2, First));
            EXPECT_EQ(Utf8(G->Cells(4, First)), "W");
            for (Integer r = 1; r < G->RowCount(); ++r)
                for (Integer c = 1; c < G->ColCount(); ++c)
                    EXPECT_NE(Utf8(G->Cells(c, r)), "M") << c << " " << r;
            G->SplitCells(2, First);
            EXPECT_EQ(Utf8(G->Cells(2, First)), "W");
            EXPECT_EQ(Utf8(G->Cells(3, RowOfId(G, 4))), Utf8(TMergeModel::Own(4, 3)));
            Free(G);
        }
}

// A text a program writes into a hidden first cell that holds its own text
// aside under the merge's (in place of a first cell that went, or having
// stood in for the hidden first row) is that cell's own: the merge comes
// back with its text, and split, the cell shows the text written.
TEST_F(MergesTest, ATextWrittenIntoAHiddenFirstCellHoldingItsOwnAsideIsItsOwn) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Go;
        Integer Row, Col; // the cell written: by identities, and where it stands
    } Cases[] = {
        {"the first column removed",
         [](TTestCore* G) {
             G->MergeCells(2, 2, 2, 3);
             G->SetCells(2, 2, u"M");
             G->RemoveCols(2, 1);
             G->HideRows(2, 4);
         },
         2, 3},
        {"the row that stood in hidden",
         [](TTestCore* G) {
             G->MergeCells(2, 2, 1, 3);
             G->SetCells(2, 2, u"M");
             G->HideRows(2, 2);
             G->HideRows(3, 4);
         },
         3, 2},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = GridOfOwnTexts(Form, 6, 8);
        Case.Go(G);
        G->SetAllCells(2, Case.Row, u"W");
        EXPECT_EQ(Utf8(G->AllCells(2, Case.Row)), "W");
        G->UnHideRowsAll();
        EXPECT_EQ(G->CellSpan(2, 2), TPoint(0, 2));
        EXPECT_EQ(Utf8(G->Cells(2, 3)), "M");
        G->SplitCells(2, 2);
        EXPECT_EQ(Utf8(G->Cells(2, Case.Row)), "W");
        EXPECT_EQ(Utf8(G->Cells(2, 2)), Case.Row == 2 ? "W" : "M");
        EXPECT_EQ(Utf8(G->Cells(2, 4)), Utf8(TMergeModel::Own(4, Case.Col)));
        Free(G);
    }
}

// A merge over rows 2 to 4, some of its rows hidden and its displayed rows
// moved past them: the hidden rows come back on the other side of the
// merge's displayed rows than their own, and take no place in it, whichever
// way they come back. Rows after the first row come back above it alone (the
// first row is then the merge's one cell left and keeps "M" as its own);
// the merge's first rows come back below the row that stood in for them and
// form the merge again without it, that row showing its own text.
TEST_F(MergesTest, RowsComingBackOnTheOtherSideOfTheirMergeTakeNoPlaceInIt) {
    const struct {
        const char* Name;
        std::vector<Integer> Hidden; // real rows
        Integer SwapA, SwapB;        // displayed rows swapped meanwhile
        std::vector<Integer> Merged; // identities of the merge's rows after
        Integer Alone;               // identity of the row that shows alone
    } Cases[] = {
        {"the last rows hidden, the first row moved below them", {3, 4}, 2, 3, {}, 2},
        {"the first rows hidden, the row standing in moved above them", {2, 3}, 1, 2, {2, 3}, 4},
    };
    const struct {
        const char* Name;
        bool ByFilter;
        std::function<void(TTestCore*, const std::vector<Integer>&)> Show;
    } Routes[] = {
        {"UnHideRows", false, [](TTestCore* G, const auto& H) { G->UnHideRows(H.front(), H.back()); }},
        {"UnHideRowsAll", false, [](TTestCore* G, const auto&) { G->UnHideRowsAll(); }},
        {"the filter removed", true, [](TTestCore* G, const auto&) { G->RemoveAllFilters(); }},
    };
    for (const auto& Case : Cases)
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Case.Name) + ", " + Route.Name);
            TTestCore* G = GridOfOwnTexts(Form, 6, 10);
            G->SetFixedRows(1);
            G->MergeCells(2, 2, 1, 3);
            G->SetCells(2, 2, u"M");
            for (Integer r = 1; r < 10; ++r)
                G->SetCells(5, r, std::count(Case.Hidden.begin(), Case.Hidden.end(), r) ? u"out" : u"in");
            if (Route.ByFilter) {
                G->Filter()->Add(5, u"in", foNONE);
                G->ApplyFilter();
            } else {
                G->HideRows(Case.Hidden.front(), Case.Hidden.back());
            }
            ASSERT_EQ(G->RowCount(), 8);
            G->SwapRows(Case.SwapA, Case.SwapB);
            Route.Show(G, Case.Hidden);
            ASSERT_EQ(G->RowCount(), 10);
            if (Case.Merged.empty()) {
                ExpectEndedIn(G, RowOfId(G, Case.Alone), 2);
            } else {
                const Integer First = RowOfId(G, Case.Merged.front());
                ASSERT_GE(First, 0);
                EXPECT_EQ(G->CellSpan(2, First), TPoint(0, Integer(Case.Merged.size()) - 1));
                for (size_t k = 0; k < Case.Merged.size(); ++k) {
                    EXPECT_EQ(RowOfId(G, Case.Merged[k]), First + Integer(k));
                    EXPECT_EQ(Utf8(G->Cells(2, First + Integer(k))), "M");
                }
                const Integer Alone = RowOfId(G, Case.Alone);
                EXPECT_FALSE(G->IsMergedCell(2, Alone));
                EXPECT_EQ(Utf8(G->Cells(2, Alone)), Utf8(TMergeModel::Own(Case.Alone, 2)));
            }
            for (Integer r = 0; r < 10; ++r) {
                const Integer Id = std::stoi(Utf8(G->Cells(0, r)).substr(1));
                const bool In = std::count(Case.Merged.begin(), Case.Merged.end(), Id) > 0;
                EXPECT_EQ(G->IsMergedCell(2, r), In) << r;
                if (!In && Id != Case.Alone && Id != 2) {
                    EXPECT_EQ(Utf8(G->Cells(2, r)), Utf8(TMergeModel::Own(Id, 2))) << r;
                }
            }
            Free(G);
        }
}

// A merge over rows 2 to 4 with its first column grouped: the grouping
// sorts its rows by the first column after the merge. Rows it keeps in their
// order form the merge again when the grouping goes; rows it reorders tear
// it, each cell showing its own text.
TEST_F(MergesTest, AMergeWhoseRowsTheGroupingReordersIsTornApart) {
    const struct {
        const char* Name;
        std::array<const char*, 3> Keys; // the column after the merge, rows 2 to 4
        std::array<Integer, 3> Order;    // the identities of the rows, as sorted
    } Cases[] = {
        {"in order", {"a", "b", "c"}, {2, 3, 4}},
        {"reversed", {"c", "b", "a"}, {4, 3, 2}},
        {"the last two swapped", {"a", "c", "b"}, {2, 4, 3}},
    };
    for (const Integer Width : {1, 2})
        for (const auto& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + ", " + std::to_string(Width) + " columns wide");
            TTestCore* G = GridOfOwnTexts(Form, 6, 8);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            // The grouping breaks ties on the columns after the grouped one.
            for (Integer r = 2; r <= 4; ++r)
                G->SetCells(2 + Width, r, String(u"") + Char(Case.Keys[size_t(r - 2)][0]));
            G->MergeCells(2, 2, Width, 3);
            G->SetCells(2, 2, u"M");
            G->Group(2);
            ASSERT_EQ(G->GroupColumn(), 2);
            G->UnGroup();
            const Integer First = RowOfId(G, Case.Order[0]);
            ASSERT_GE(First, 0);
            const bool Whole = Case.Order == std::array<Integer, 3>{2, 3, 4};
            for (Integer k = 0; k < 3; ++k) {
                const Integer Id = Case.Order[size_t(k)];
                ASSERT_EQ(RowOfId(G, Id), First + k);
                for (Integer c = 2; c < 2 + Width; ++c) {
                    EXPECT_EQ(G->IsMergedCell(c, First + k), Whole) << Id << "," << c;
                    EXPECT_EQ(G->BaseCell(c, First + k), Whole ? TPoint(2, First) : TPoint(c, First + k))
                        << Id << "," << c;
                    EXPECT_EQ(Utf8(G->Cells(c, First + k)),
                              Whole || (Id == 2 && c == 2) ? "M" : Utf8(TMergeModel::Own(Id, c)))
                        << Id << "," << c;
                }
            }
            Free(G);
        }
}

} // namespace

namespace {

// Rows hidden out of the middle of merge B (columns 1 to 3, its rows on
// either side of them) come back holding merge A of their own. Where A lies
// over one of B's columns the rows cannot join B: A comes back whole with
// its text and B, torn apart by them, splits, every cell showing its own
// text (B's first cell B's). Where A lies beside B's columns the rows join
// B. The same by every way rows come back, a few or many at once.
TEST_F(MergesTest, RowsComingBackWithAMergeOfTheirOwnKeepItAndTearTheMergeTheyComeInto) {
    const Integer Rows = 20, FilterCol = 6, FirstFilterCol = 7;
    const struct {
        const char* Name;
        Integer ACol, AWidth, AHeight; // merge A over the first hidden row(s)
        bool Joins;                    // the hidden rows join B
    } Cases[] = {
        {"A over B's last column and the one after", 3, 2, 1, false},
        {"A inside B's columns", 1, 2, 1, false},
        {"A over one of B's columns and two rows", 2, 1, 2, false},
        {"A beside B's columns", 4, 2, 1, true},
    };
    enum TWay { ByUnHideRows, ByUnHideRowsAll, ByLastFilter, ByAllFilters, ByFilterOff, ByNode };
    for (const auto& Case : Cases)
        for (const TWay Way :
             {ByUnHideRows, ByUnHideRowsAll, ByLastFilter, ByAllFilters, ByFilterOff, ByNode})
            for (const Integer Gap : {2, 10}) { // hidden rows 3 .. 2 + Gap; ten pass the direct restore
                SCOPED_TRACE(std::string(Case.Name) + ", way " + std::to_string(int(Way)) + ", " +
                             std::to_string(Gap) + " rows back");
                const Integer After = 3 + Gap; // B's row after the hidden ones
                TTestCore* G = GridOfOwnTexts(Form, 8, Rows);
                G->SetFixedRows(1);
                // The filter keeps the rows "in"; stacked, a level before
                // hides row After + 2 alone.
                for (Integer r = 1; r < Rows; ++r) {
                    G->SetCells(FilterCol, r, r >= 3 && r < After ? u"out" : u"in");
                    G->SetCells(FirstFilterCol, r, r == After + 2 ? u"out" : u"in");
                }
                G->MergeCells(Case.ACol, 3, Case.AWidth, Case.AHeight);
                G->SetCells(Case.ACol, 3, u"A");
                switch (Way) {
                case ByUnHideRows:
                case ByUnHideRowsAll:
                    G->HideRows(3, After - 1);
                    break;
                case ByAllFilters:
                    G->Filter()->Add(FirstFilterCol, u"in", foNONE);
                    G->ApplyFilter();
                    [[fallthrough]];
                case ByLastFilter:
                case ByFilterOff:
                    G->Filter()->Clear();
                    G->Filter()->Add(FilterCol, u"in", foNONE);
                    if (Way == ByFilterOff)
                        G->SetFilterActive(true);
                    else
                        G->ApplyFilter();
                    break;
                case ByNode:
                    G->AddNode(2, Gap + 1);
                    G->ContractNode(2);
                    break;
                }
                ASSERT_EQ(G->DisplRowIndex(After), 3);
                G->MergeCells(1, 2, 3, 2); // B over rows 2 and After
                G->SetCells(1, 2, u"B");
                switch (Way) {
                case ByUnHideRows:
                    G->UnHideRows(3, After - 1);
                    break;
                case ByUnHideRowsAll:
                    G->UnHideRowsAll();
                    break;
                case ByLastFilter:
                    G->RemoveLastFilter();
                    break;
                case ByAllFilters:
                    G->RemoveAllFilters();
                    break;
                case ByFilterOff:
                    G->SetFilterActive(false);
                    break;
                case ByNode:
                    G->ExpandNode(2);
                    break;
                }
                ASSERT_EQ(G->RowCount(), Rows);
                // A, whole.
                const TRect AArea = G->CellRect(Case.ACol, 3);
                for (Integer r = 3; r < 3 + Case.AHeight; ++r)
                    for (Integer c = Case.ACol; c < Case.ACol + Case.AWidth; ++c) {
                        EXPECT_TRUE(G->IsMergedCell(c, r)) << c << "," << r;
                        EXPECT_EQ(G->BaseCell(c, r), TPoint(Case.ACol, 3)) << c << "," << r;
                        EXPECT_EQ(G->CellSpan(c, r), TPoint(Case.AWidth - 1, Case.AHeight - 1))
                            << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)), "A") << c << "," << r;
                        EXPECT_EQ(G->CellRect(c, r), AArea) << c << "," << r;
                    }
                // B, joined or split.
                for (Integer r = 2; r <= After; ++r)
                    for (Integer c = 1; c <= 3; ++c) {
                        const bool OfA =
                            r >= 3 && r < 3 + Case.AHeight && c >= Case.ACol && c < Case.ACol + Case.AWidth;
                        if (OfA) continue;
                        const bool OfB = Case.Joins || r == 2 || r == After;
                        if (!OfB) {
                            EXPECT_FALSE(G->IsMergedCell(c, r)) << c << "," << r;
                            continue;
                        }
                        EXPECT_EQ(G->IsMergedCell(c, r), Case.Joins) << c << "," << r;
                        EXPECT_EQ(G->BaseCell(c, r), Case.Joins ? TPoint(1, 2) : TPoint(c, r))
                            << c << "," << r;
                        EXPECT_EQ(G->CellSpan(c, r), Case.Joins ? TPoint(2, After - 2) : TPoint(0, 0))
                            << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)),
                                  Case.Joins || (r == 2 && c == 1) ? "B" : Utf8(TMergeModel::Own(r, c)))
                            << c << "," << r;
                        if (!Case.Joins && r < G->TopRow() + G->VisibleRowCount()) { // painted alone
                            EXPECT_EQ(G->CellRect(c, r).Height(), G->RowHeights(r)) << c << "," << r;
                        }
                    }
                Free(G);
            }
}

} // namespace

namespace {

// Merge B over rows 2 and 6 while rows 3 to 5 are hidden; then the oldest
// filter level hides B's rows and a newer one the rows between them (shown
// again meanwhile). Every level going at once brings all those rows back at
// once, as showing every hidden row would: the rows between come in among
// B's rows and join it, B whole over rows 2 to 6 with its text. Levels
// taken off one at a time bring the rows between back first, shown between
// B's hidden rows: B's rows then come back around them, the first one's
// keeping B.
TEST_F(MergesTest, RowsComingBackFromEveryFilterLevelAtOnceComeBackAsOne) {
    const Integer Rows = 12, Col0 = 5, Col1 = 6;
    auto Filter = [](TTestCore* G, Integer Col) {
        G->Filter()->Clear();
        G->Filter()->Add(Col, u"in", foNONE);
        G->ApplyFilter();
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Level; // the level keeping the rows "in" in a column
        std::function<void(TTestCore*)> Off;
        bool AtOnce;
    } Routes[] = {
        {"RemoveAllFilters", Filter, [](TTestCore* G) { G->RemoveAllFilters(); }, true},
        {"narrowing down, then none",
         [](TTestCore* G, Integer Col) { G->NarrowDown(Col == Col0 ? u"i" : u"in", false, Col); },
         [](TTestCore* G) { G->NarrowDown(u"", false, Col1); }, true},
        {"RemoveLastFilter twice", Filter,
         [](TTestCore* G) {
             G->RemoveLastFilter();
             G->RemoveLastFilter();
         },
         false},
    };
    for (const auto& Route : Routes)
        for (const Integer Width : {1, 2}) {
            SCOPED_TRACE(std::string(Route.Name) + ", width " + std::to_string(Width));
            TTestCore* G = GridOfOwnTexts(Form, 7, Rows);
            G->SetFixedRows(1);
            for (Integer r = 1; r < Rows; ++r) {
                G->SetCells(Col0, r, r == 2 || r == 6 ? u"out" : u"in");
                G->SetCells(Col1, r, r >= 3 && r <= 5 ? u"out" : u"in");
            }
            G->HideRows(3, 5);
            G->MergeCells(1, 2, Width, 2);
            G->SetCells(1, 2, u"B");
            Route.Level(G, Col0);
            G->UnHideRows(3, 5);
            ASSERT_EQ(G->RowCount(), Rows - 2);
            Route.Level(G, Col1);
            ASSERT_EQ(G->RowCount(), Rows - 5);
            Route.Off(G);
            ASSERT_EQ(G->RowCount(), Rows);
            const Integer Last = Route.AtOnce ? 6 : 2;
            for (Integer r = 1; r <= 7; ++r)
                for (Integer c = 1; c < 1 + Width; ++c) {
                    const bool In = r >= 2 && r <= Last;
                    EXPECT_EQ(G->IsMergedCell(c, r), In && (Last > 2 || Width > 1)) << c << "," << r;
                    EXPECT_EQ(G->BaseCell(c, r), In ? TPoint(1, 2) : TPoint(c, r)) << c << "," << r;
                    EXPECT_EQ(G->CellSpan(c, r), In ? TPoint(Width - 1, Last - 2) : TPoint(0, 0))
                        << c << "," << r;
                    EXPECT_EQ(Utf8(G->Cells(c, r)),
                              In || (r == 2 && c == 1) ? "B" : Utf8(TMergeModel::Own(r, c)))
                        << c << "," << r;
                }
            Free(G);
        }
}

} // namespace

namespace {

// Merge B (columns 1 to 3) over rows before and after rows hidden with a
// merge A of their own; then B's rows hide too, and all of them come back
// at once. Where A lies over one of B's columns, the rows holding it cannot
// join B: B keeps its rows from its first one up to them, with its text,
// and its rows after them stand alone with their own texts (one row of a
// one-column B left is no merge, its cell keeping B's text). Where A lies
// beside B's columns the rows join B, whole over them all. The same by
// every way rows come back, a few or many at once.
TEST_F(MergesTest, AMergeWhoseRowsAllComeBackApartKeepsItsRowsUpToTheFirstThatCannotJoin) {
    const Integer Rows = 24, BCol = 6, ACol0 = 7;
    const struct {
        const char* Name;
        Integer ACol, AWidth;  // merge A over the first hidden row
        Integer BWidth, Front; // B's columns, its rows before A's
        bool Joins;
    } Cases[] = {
        {"A over B's last column and the one after", 3, 2, 3, 2, false},
        {"A inside B's columns", 1, 2, 3, 2, false},
        {"one row of a one-column B before A", 1, 1, 1, 1, false},
        {"A beside B's columns", 4, 2, 3, 2, true},
    };
    auto Level = [](TTestCore* G, Integer Col) {
        G->Filter()->Clear();
        G->Filter()->Add(Col, u"in", foNONE);
        G->ApplyFilter();
    };
    enum TWay {
        ByUnHideRows,
        ByUnHideRowsAll,
        ByUnHideRowsAllOverAFilter,
        ByAllFilters,
        ByUnHideRowsOverFilters
    };
    for (const auto& Case : Cases)
        for (const TWay Way : {ByUnHideRows, ByUnHideRowsAll, ByUnHideRowsAllOverAFilter, ByAllFilters,
                               ByUnHideRowsOverFilters})
            for (const Integer Gap : {1, 10}) { // ten pass the direct restore
                SCOPED_TRACE(std::string(Case.Name) + ", way " + std::to_string(int(Way)) + ", gap " +
                             std::to_string(Gap));
                const Integer First = 4 - Case.Front, Hidden = 4, After = Hidden + Gap, Last = After + 1;
                TTestCore* G = GridOfOwnTexts(Form, 9, Rows);
                G->SetFixedRows(1);
                for (Integer r = 1; r < Rows; ++r) {
                    G->SetCells(ACol0, r, r >= Hidden && r < After ? u"out" : u"in");
                    G->SetCells(BCol, r, r >= First && r <= Last ? u"out" : u"in");
                }
                G->MergeCells(Case.ACol, Hidden, Case.AWidth, 1);
                G->SetCells(Case.ACol, Hidden, u"A");
                const bool Filters = Way == ByAllFilters || Way == ByUnHideRowsOverFilters;
                if (Filters)
                    Level(G, ACol0);
                else
                    G->HideRows(Hidden, After - 1);
                ASSERT_EQ(G->DisplRowIndex(After), Hidden);
                G->MergeCells(1, First, Case.BWidth, Case.Front + 2);
                G->SetCells(1, First, u"B");
                if (Filters || Way == ByUnHideRowsAllOverAFilter)
                    Level(G, BCol);
                else
                    G->HideRows(First, Last);
                ASSERT_EQ(G->RowCount(), Rows - (Last - First + 1));
                switch (Way) {
                case ByUnHideRows:
                case ByUnHideRowsOverFilters:
                    G->UnHideRows(First, Last);
                    break;
                case ByUnHideRowsAll:
                case ByUnHideRowsAllOverAFilter:
                    G->UnHideRowsAll();
                    break;
                case ByAllFilters:
                    G->RemoveAllFilters();
                    break;
                }
                ASSERT_EQ(G->RowCount(), Rows);
                // A, whole.
                for (Integer c = Case.ACol; c < Case.ACol + Case.AWidth; ++c) {
                    EXPECT_EQ(G->IsMergedCell(c, Hidden), Case.AWidth > 1) << c;
                    EXPECT_EQ(G->BaseCell(c, Hidden), TPoint(Case.ACol, Hidden)) << c;
                    EXPECT_EQ(Utf8(G->Cells(c, Hidden)), "A") << c;
                }
                // B, over its first rows up to A's, or whole.
                const Integer BLast = Case.Joins ? Last : Hidden - 1;
                const bool Merged = BLast > First || Case.BWidth > 1;
                for (Integer r = First; r <= Last; ++r)
                    for (Integer c = 1; c < 1 + Case.BWidth; ++c) {
                        if (r >= Hidden && r < After && c >= Case.ACol && c < Case.ACol + Case.AWidth)
                            continue;
                        const bool OfB = r <= BLast;
                        const bool OfAlone = !OfB && (r < Hidden || r >= After);
                        EXPECT_EQ(G->IsMergedCell(c, r), OfB && Merged) << c << "," << r;
                        EXPECT_EQ(G->BaseCell(c, r), OfB ? TPoint(1, First) : TPoint(c, r)) << c << "," << r;
                        EXPECT_EQ(G->CellSpan(c, r),
                                  OfB && Merged ? TPoint(Case.BWidth - 1, BLast - First) : TPoint(0, 0))
                            << c << "," << r;
                        EXPECT_EQ(Utf8(G->Cells(c, r)), OfB ? "B" : Utf8(TMergeModel::Own(r, c)))
                            << c << "," << r;
                        if (OfAlone && G->HasCellProperties(c, r)) {
                            EXPECT_FALSE(G->CellProperties(c, r)->HoldsOwnText()) << c << "," << r;
                            EXPECT_EQ(G->CellProperties(c, r)->MergeTag(), 0) << c << "," << r;
                        }
                    }
                if (!Merged && G->HasCellProperties(1, First)) {
                    EXPECT_FALSE(G->CellProperties(1, First)->HoldsOwnText());
                    EXPECT_EQ(G->CellProperties(1, First)->MergeTag(), 0);
                }
                Free(G);
            }
}

} // namespace

namespace {

// A merge's first row hidden, every displayed row of the merge removed by
// every route and every block around them: the hidden row keeps the merge's
// text (its own when the merge went down to its one cell, also where that
// cell held its own text aside in place of a first cell that went), every
// other row keeps its own texts, and the hidden row comes back with exactly
// what it had.
TEST_F(MergesTest, AHiddenFirstRowOutlivesTheRemovalOfItsMergesDisplayedRows) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer First, Integer Count)> Remove;
    } Routes[] = {
        {"RemoveRows", [](TTestCore* G, Integer First, Integer Count) { G->RemoveRows(First, Count); }},
        {"RemoveRowsEx", [](TTestCore* G, Integer First, Integer Count) { G->RemoveRowsEx(First, Count); }},
        {"DeleteRows", [](TTestCore* G, Integer First, Integer Count) { G->DeleteRows(First, Count); }},
        {"RemoveRowList",
         [](TTestCore* G, Integer First, Integer Count) {
             std::vector<Integer> Rows;
             for (Integer d = First; d < First + Count; ++d)
                 Rows.push_back(d);
             G->RemoveRowList(Rows);
         }},
        {"SetRowCount", [](TTestCore* G, Integer First, Integer) { G->SetRowCount(First); }},
    };
    // The block removed around the merge's displayed rows (display rows 2 ..
    // 2 + Shown - 1 once its first row hid): rows before and after it too.
    const struct {
        const char* Name;
        Integer Before, After;
    } Blocks[] = {
        {"its rows", 0, 0}, {"a row before and its rows", 1, 0}, {"its rows and a row after", 0, 1}};
    const Integer Rows = 10, MergeRow = 2, MergeRows = 4;
    for (const auto& Route : Routes)
        for (const auto& Block : Blocks)
            for (const Integer Cols : {1, 2})
                for (const Integer Variant : {0, 1, 2, 3}) {
                    const bool FirstGone = Variant & 1, Written = Variant & 2;
                    // SetRowCount removes every row from the block's first on.
                    if (std::string(Route.Name) == "SetRowCount" && Block.After == 0) continue;
                    if (Written && Cols == 2) continue;
                    SCOPED_TRACE(std::string(Route.Name) + ", " + Block.Name + ", " + std::to_string(Cols) +
                                 " column(s)" + (FirstGone ? ", its first row removed before" : "") +
                                 (Written ? ", written while hidden" : ""));
                    TTestCore* G = GridOfOwnTexts(Form, 5, Rows);
                    G->SetFixedRows(1);
                    G->MergeCells(1, MergeRow, Cols, MergeRows);
                    G->SetCells(1, MergeRow, u"M");
                    // A first cell that went hands the merge's text on to the
                    // next, which holds its own aside.
                    if (FirstGone) G->RemoveRows(MergeRow, 1);
                    const Integer HiddenId = FirstGone ? MergeRow + 1 : MergeRow;
                    G->HideRows(MergeRow, MergeRow);
                    const Integer Shown = MergeRows - 1 - (FirstGone ? 1 : 0);
                    Route.Remove(G, MergeRow - Block.Before, Shown + Block.Before + Block.After);
                    // The rows that stay, by identity.
                    std::vector<Integer> Ids;
                    for (Integer Id = 0; Id < Rows; ++Id) {
                        const bool Gone = (FirstGone && Id == MergeRow) ||
                                          (Id >= MergeRow - Block.Before && Id < MergeRow) ||
                                          (Id > HiddenId && Id <= HiddenId + Shown + Block.After) ||
                                          (std::string(Route.Name) == "SetRowCount" && Id > HiddenId);
                        if (!Gone) Ids.push_back(Id);
                    }
                    const Integer HiddenReal =
                        Integer(std::find(Ids.begin(), Ids.end(), HiddenId) - Ids.begin());
                    ASSERT_TRUE(G->IsHiddenRow(HiddenReal));
                    ASSERT_EQ(G->RowCount(), Integer(Ids.size()) - 1);
                    // Narrowed to its one cell, the merge's text is the cell's
                    // own; a first cell still in a merge reads as its own text.
                    const bool StillMerged = Cols == 2;
                    EXPECT_EQ(Utf8(G->AllCells(1, HiddenReal)),
                              StillMerged && FirstGone ? Utf8(TMergeModel::Own(HiddenId, 1)) : "M");
                    for (Integer c : {0, 3, 4})
                        EXPECT_EQ(Utf8(G->AllCells(c, HiddenReal)), Utf8(TMergeModel::Own(HiddenId, c)));
                    // A text written into it while hidden is what it shows back.
                    const std::string Shows = Written ? "W" : "M";
                    if (Written) G->SetAllCells(1, HiddenReal, u"W");
                    G->UnHideRowsAll();
                    ASSERT_EQ(G->RowCount(), Integer(Ids.size()));
                    for (Integer r = 0; r < G->RowCount(); ++r)
                        for (Integer c = 0; c < 5; ++c) {
                            const Integer Id = Ids[size_t(r)];
                            SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                            const bool InMerge = Id == HiddenId && c >= 1 && c <= Cols;
                            EXPECT_EQ(Utf8(G->Cells(c, r)), InMerge ? Shows : Utf8(TMergeModel::Own(Id, c)));
                            if (!InMerge) {
                                EXPECT_FALSE(G->IsMergedCell(c, r));
                            }
                        }
                    const Integer Back = HiddenReal;
                    if (Cols == 1) {
                        // No merge any more, nothing held aside.
                        EXPECT_FALSE(G->IsMergedCell(1, Back));
                        ASSERT_TRUE(G->HasCellProperties(1, Back));
                        EXPECT_FALSE(G->CellProperties(1, Back)->HoldsOwnText());
                        EXPECT_EQ(G->CellProperties(1, Back)->MergeTag(), 0);
                    } else {
                        // Two cells left in its row: still a merge, its text
                        // with the first cell, the own texts under it.
                        EXPECT_EQ(G->BaseCell(2, Back), TPoint(1, Back));
                        G->SplitCells(1, Back);
                        EXPECT_EQ(Utf8(G->Cells(1, Back)),
                                  FirstGone ? Utf8(TMergeModel::Own(HiddenId, 1)) : "M");
                        EXPECT_EQ(Utf8(G->Cells(2, Back)), Utf8(TMergeModel::Own(HiddenId, 2)));
                    }
                    Free(G);
                }
}

// The shortest chain the random sequence found: the merge's first row
// removed, the next (now first) hidden, then a block over the row standing
// in for it removed. The hidden row keeps the merge's text as its own, also
// beside another merge in the same hidden row.
TEST_F(MergesTest, AFirstCellInPlaceOfOneThatWentKeepsTheMergesTextWhenHiddenAndLeftAlone) {
    TTestCore* G = GridOfOwnTexts(Form, 8, 10);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->MergeCells(7, 1, 1, 3);
    G->SetCells(7, 1, u"M");
    G->MergeCells(4, 2, 2, 1);
    G->RemoveRows(1, 1);
    G->HideRows(1, 1);
    G->DeleteRows(1, 4);
    ASSERT_TRUE(G->IsHiddenRow(1));
    EXPECT_EQ(Utf8(G->AllCells(7, 1)), "M");
    EXPECT_EQ(Utf8(G->AllCells(4, 1)), Utf8(TMergeModel::Own(2, 4)));
    G->UnHideRowsAll();
    ASSERT_EQ(RowOfId(G, 2), 1);
    ExpectEndedIn(G, 1, 7);
    EXPECT_TRUE(G->IsMergedCell(5, 1));
    EXPECT_EQ(Utf8(G->Cells(4, 1)), Utf8(TMergeModel::Own(2, 4)));
    Free(G);
}

// A hidden row's merge narrowed to one cell by column removals, also after
// its displayed rows went: the cell reads the merge's text as its own while
// hidden, a text written into it meanwhile stays, and it comes back alone.
TEST_F(MergesTest, AHiddenRowsMergeNarrowedToOneCellByColumnRemovalsKeepsItsText) {
    const struct {
        const char* Name;
        Integer SpanY;                          // the merge's rows beyond its first
        std::function<void(TTestCore*)> Narrow; // after its first row hid
    } Cases[] = {
        {"one row, its first column removed, then its last", 0,
         [](TTestCore* G) {
             G->RemoveCols(1, 1);
             G->RemoveCols(2, 1);
         }},
        {"one row, its last columns removed", 0, [](TTestCore* G) { G->RemoveCols(2, 2); }},
        {"its displayed rows removed, then its last columns", 2,
         [](TTestCore* G) {
             G->RemoveRows(2, 2);
             G->RemoveCols(2, 2);
         }},
        {"its last columns removed, then its displayed rows", 2,
         [](TTestCore* G) {
             G->RemoveCols(2, 2);
             G->DeleteRows(2, 2);
         }},
    };
    for (const auto& Case : Cases)
        for (const bool Written : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Written ? ", written while hidden" : ""));
            TTestCore* G = GridOfOwnTexts(Form, 6, 7);
            G->SetFixedRows(1);
            G->MergeCells(1, 2, 3, Case.SpanY + 1);
            G->SetCells(1, 2, u"M");
            G->HideRows(2, 2);
            Case.Narrow(G);
            ASSERT_TRUE(G->IsHiddenRow(2));
            ASSERT_EQ(G->ColCount(), 4);
            EXPECT_EQ(Utf8(G->AllCells(1, 2)), "M");
            EXPECT_EQ(Utf8(G->AllCells(2, 2)), Utf8(TMergeModel::Own(2, 4)));
            if (Written) G->SetAllCells(1, 2, u"W");
            G->UnHideRowsAll();
            ASSERT_EQ(RowOfId(G, 2), 2);
            EXPECT_FALSE(G->IsMergedCell(1, 2));
            EXPECT_EQ(Utf8(G->Cells(1, 2)), Written ? "W" : "M");
            EXPECT_FALSE(G->CellProperties(1, 2)->HoldsOwnText());
            EXPECT_EQ(G->CellProperties(1, 2)->MergeTag(), 0);
            for (Integer r = 0; r < G->RowCount(); ++r)
                EXPECT_FALSE(G->IsMergedCell(2, r)) << r;
            Free(G);
        }
}

} // namespace
