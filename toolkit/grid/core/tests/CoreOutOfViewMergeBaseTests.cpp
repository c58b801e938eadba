// Rows out of view while rows move around them: a group cut away by a lower
// row count goes whole, its hidden rows with it, whatever footer rows stand
// below; a merge whose first row is hidden keeps its rows when the row that
// stands in for it heads a node that contracts and opens again; a hidden row
// sorts through grouping as it would shown; a cut above the footer rows
// leaves the grid as the same cut without them.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using OutOfViewTest = CoreTest;

// Columns: 1 a flag, 2 the group key, 3 a text, 4 the row's id; row 0 the
// header. The texts of column 3 sort as the ids do.
constexpr Integer KeyCol = 2, TextCol = 3, IdCol = 4;

TTestCore* KeyedGrid(TForm* Form, const std::vector<const char16_t*>& Keys, Integer Footers) {
    auto* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(5);
    G->SetRowCount(Integer(Keys.size()) + 1 + Footers);
    for (Integer i = 1; i <= Integer(Keys.size()); ++i) {
        G->SetGridCells(1, i, u"k");
        G->SetGridCells(KeyCol, i, Keys[size_t(i - 1)]);
        G->SetGridCells(TextCol, i, u"t" + IntToStr(i));
        G->SetGridCells(IdCol, i, IntToStr(i));
    }
    for (Integer f = 0; f < Footers; ++f)
        G->SetGridCells(IdCol, Integer(Keys.size()) + 1 + f, u"F" + IntToStr(f));
    G->SetFixedFooters(Footers);
    return G;
}

// The ids down the id column (Column), shown rows only.
std::vector<std::string> Ids(TTestCore* G, Integer Column) {
    std::vector<std::string> Out;
    for (Integer r = 1; r < G->RowCount(); ++r)
        if (const String Id = G->GridCells(Column, r); !Id.empty()) Out.push_back(Utf8(Id));
    return Out;
}

TEST_F(OutOfViewTest, ACutGroupGoesWholeWithItsHiddenRowsWhateverFooterRowsStandBelow) {
    // Groups A {1, 3, 6}, B {2, 5}, C {4}. Each footer kind, each hidden
    // row (one of A's in the middle, B's first or last, C's only one), each
    // cut through the grouped rows: a group whose header goes takes every
    // row along, hidden ones too; a group whose header stays loses only its
    // shown rows past the cut; the footer rows stay below.
    const std::vector<const char16_t*> Keys = {u"A", u"B", u"A", u"C", u"B", u"A"};
    const std::vector<std::vector<Integer>> Groups = {{1, 3, 6}, {2, 5}, {4}};
    struct TKind {
        Integer Footers;
        bool Summary;
    };
    const TKind Kinds[] = {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}};
    for (const TKind Kind : Kinds)
        for (const Integer Hidden : {0, 3, 2, 5, 4})
            for (Integer Cut = 2;; ++Cut) {
                TTestCore* G = KeyedGrid(Form, Keys, Kind.Footers);
                G->Grouping()->SetSummary(Kind.Summary);
                if (Hidden) G->HideRows(Hidden, Hidden);
                G->Group(KeyCol);
                const Integer Body = G->RowCount() - Kind.Footers; // the grouped rows end here
                if (Cut >= Body) {
                    Free(G);
                    break;
                }
                const std::string Case = "footers " + std::to_string(Kind.Footers) + (Kind.Summary ? " summary" : "") +
                                         ", hidden " + std::to_string(Hidden) + ", cut to " + std::to_string(Cut);
                // The groups in order, each a header row, its shown rows in
                // id order, and a summary row: what lies before the cut
                // stays, and a hidden row stays with its group's header.
                std::vector<std::string> Expected;
                Integer Shown = 0; // grouped display rows before the group
                for (const auto& Members : Groups) {
                    const Integer HeaderRow = 1 + Shown;
                    const bool HeaderStays = HeaderRow < Cut;
                    for (const Integer Id : Members) {
                        if (Id == Hidden) {
                            if (HeaderStays) Expected.push_back(std::to_string(Id));
                            continue;
                        }
                        const Integer Row = HeaderRow + 1 + Integer(std::count_if(Members.begin(), Members.end(), [&](Integer Other) {
                                                                return Other < Id && Other != Hidden;
                                                            }));
                        if (Row < Cut) Expected.push_back(std::to_string(Id));
                    }
                    Shown += 1 + Integer(Members.size()) - (std::count(Members.begin(), Members.end(), Hidden) ? 1 : 0) +
                             (Kind.Summary ? 1 : 0);
                }
                for (Integer f = 0; f < Kind.Footers; ++f) Expected.push_back("F" + std::to_string(f));

                G->SetRowCount(Cut + Kind.Footers);
                ASSERT_EQ(G->RowCount(), Cut + Kind.Footers) << Case;
                G->UnGroup();
                G->UnHideRowsAll();
                EXPECT_EQ(Ids(G, IdCol), Expected) << Case;
                EXPECT_EQ(G->NumHiddenRows(), 0) << Case;
                EXPECT_EQ(G->RowCount(), Integer(Expected.size()) + 1) << Case;
                Free(G);
            }
}

// Real row r, column c holds "r<r>c<c>"; 8 rows, 4 columns, one header row.
TTestCore* TextGrid(TForm* Form) {
    auto* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(4);
    G->SetRowCount(8);
    for (Integer r = 0; r < 8; ++r)
        for (Integer c = 0; c < 4; ++c) G->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
    return G;
}

TEST_F(OutOfViewTest, AMergeWhoseFirstRowIsHiddenKeepsItsRowsThroughANodeOverTheRowStandingIn) {
    // The merge over columns 1-2 from row 1, two or three rows high; row 1
    // hidden, so row 2 stands in for it; a node over rows 2-5 contracts.
    // However the rows come back (the hidden row first or the node first,
    // one by one or all at once, the node column taken out meanwhile), the
    // merge stands again over its rows with its text, every other cell
    // with its own.
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*)> Back;
        Integer Shift; // columns taken out before the merge's first
    };
    const TRoute Routes[] = {
        {"UnHideRows, ExpandNode", [](TTestCore* G) { G->UnHideRows(1, 1); G->ExpandNode(2); }, 0},
        {"ExpandNode, UnHideRows", [](TTestCore* G) { G->ExpandNode(2); G->UnHideRows(1, 1); }, 0},
        {"UnHideRowsAll, ExpandAll", [](TTestCore* G) { G->UnHideRowsAll(); G->ExpandAll(); }, 0},
        {"ExpandAll, UnHideRowsAll", [](TTestCore* G) { G->ExpandAll(); G->UnHideRowsAll(); }, 0},
        {"RemoveCols of the node column, UnHideRowsAll",
         [](TTestCore* G) { G->RemoveCols(0, 1); G->UnHideRowsAll(); }, 1},
        {"UnHideRows, RemoveCols of the node column",
         [](TTestCore* G) { G->UnHideRows(1, 1); G->RemoveCols(0, 1); }, 1},
    };
    for (const Integer Height : {2, 3})
        for (const TRoute& Route : Routes) {
            const std::string Case = std::string(Route.Name) + ", merge " + std::to_string(Height) + " rows high";
            TTestCore* G = TextGrid(Form);
            G->MergeCells(1, 1, 2, Height);
            G->HideRows(1, 1);
            G->AddNode(2, 4);
            G->ContractNode(2);
            Route.Back(G);
            ASSERT_EQ(G->RowCount(), 8) << Case;
            const Integer First = 1 - Route.Shift;
            for (Integer r = 0; r < 8; ++r)
                for (Integer c = 0; c < G->ColCount(); ++c) {
                    const bool In = c >= First && c <= First + 1 && r >= 1 && r < 1 + Height;
                    EXPECT_EQ(G->BaseCell(c, r), In ? TPoint(First, 1) : TPoint(c, r)) << Case << " at " << c << "," << r;
                    EXPECT_EQ(G->CellSpan(c, r), In ? TPoint(1, Height - 1) : TPoint(0, 0)) << Case << " at " << c << "," << r;
                    EXPECT_EQ(G->GridCells(c, r), u"r" + IntToStr(r) + u"c" + IntToStr(c + Route.Shift))
                        << Case << " at " << c << "," << r;
                }
            EXPECT_EQ(G->Cells(First + 1, 2), u"r1c1") << Case;
            Free(G);
        }
}

TEST_F(OutOfViewTest, AHiddenRowSortsThroughGroupingAsItWouldShown) {
    // Grouping sorts every row, hidden ones too, ties broken by the further
    // columns: through Group and UnGroup each row lands where it lands when
    // nothing is hidden, also the first row of a merge, whose text it holds.
    const std::vector<const char16_t*> Keys = {u"A", u"A", u"B", u"B", u"C"};
    for (const bool Merge : {false, true})
        for (Integer Hidden = 1; Hidden <= 5; ++Hidden) {
            auto Regrouped = [&](Integer Hide) {
                TTestCore* G = KeyedGrid(Form, Keys, 0);
                G->SetGridCells(TextCol, 2, u"BASE"); // sorts before "t1"
                if (Merge) G->MergeCells(TextCol, 2, 1, 3);
                if (Hide) G->HideRows(Hide, Hide);
                G->Group(KeyCol);
                G->UnGroup();
                G->UnHideRowsAll();
                const std::vector<std::string> Order = Ids(G, IdCol);
                Free(G);
                return Order;
            };
            EXPECT_EQ(Regrouped(Hidden), Regrouped(0)) << "hidden " << Hidden << (Merge ? ", merged" : "");
        }
}

// What a user sees and finds on the normal rows: each cell's text shown and
// raw, its merge, and how often each merge text is found.
std::string NormalRows(TTestCore* G) {
    std::string Out;
    for (Integer r = 0; r < G->RowCount() - G->FixedFooters(); ++r) {
        for (Integer c = 0; c < G->ColCount(); ++c) {
            const TPoint B = G->BaseCell(c, r), S = G->CellSpan(c, r);
            Out += Utf8(G->Cells(c, r)) + "/" + Utf8(G->GridCells(c, r)) + "{" + std::to_string(B.X) + "," +
                   std::to_string(B.Y) + " " + std::to_string(S.X) + "," + std::to_string(S.Y) + "} ";
        }
        Out += "\n";
    }
    for (const char16_t* Text : {u"BASE", u"t3"}) {
        Integer Found = 0;
        G->FindAll(Text, TFindParams{}, Found);
        Out += Utf8(Text) + " found " + std::to_string(Found) + "\n";
    }
    return Out + "hidden " + std::to_string(G->NumHiddenRows()) + "\n";
}

TEST_F(OutOfViewTest, ACutAboveFooterRowsLeavesTheRowsAsTheSameCutWithoutThem) {
    // A merge over rows 2-4 whose first (or second) row is hidden: every
    // cut of the row count leaves the normal rows as the same cut of a grid
    // without footer rows, before and after the hidden row comes back.
    const std::vector<const char16_t*> Keys = {u"A", u"A", u"B", u"B", u"C"};
    for (const Integer Footers : {1, 2})
        for (const Integer Hidden : {0, 2, 3})
            for (Integer Cut = 2; Cut <= 5; ++Cut) {
                const std::string Case = "footers " + std::to_string(Footers) + ", hidden " + std::to_string(Hidden) +
                                         ", cut to " + std::to_string(Cut);
                std::string Seen[2], Back[2];
                for (const Integer F : {0, Footers}) {
                    TTestCore* G = KeyedGrid(Form, Keys, F);
                    G->SetGridCells(TextCol, 2, u"BASE");
                    G->MergeCells(TextCol, 2, 1, 3);
                    if (Hidden) G->HideRows(Hidden, Hidden);
                    G->SetRowCount(Cut + F);
                    Seen[F ? 1 : 0] = NormalRows(G);
                    G->UnHideRowsAll();
                    Back[F ? 1 : 0] = NormalRows(G);
                    Free(G);
                }
                EXPECT_EQ(Seen[1], Seen[0]) << Case;
                EXPECT_EQ(Back[1], Back[0]) << Case;
            }
}

} // namespace
