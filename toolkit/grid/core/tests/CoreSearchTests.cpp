// Text search: the cell test under each option, the two scan directions,
// counting, going on after the last match, and replacing in stored texts.

#include "CoreTestSupport.h"
#include "FixedRowsSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

class SearchTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Grid->SetColCount(4);
        Grid->SetRowCount(4);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        Grid->TextFill(false, u"-");
    }
    static bool Same(TPoint A, TPoint B) { return A.X == B.X && A.Y == B.Y; }
};

TEST_F(SearchTest, FindUnderOptions) {
    Grid->SetCells(2, 1, u"xABCx");
    Grid->SetCells(3, 3, u"Abc");
    struct TCase {
        TFindParams Params;
        TPoint Expected;
    } Cases[] = {
        {{}, {2, 1}},
        {{fnMatchCase}, {-1, -1}},
        {{fnMatchStart}, {3, 3}},
        {{fnMatchFull}, {3, 3}},
        {{fnMatchFull, fnMatchCase}, {-1, -1}},
    };
    Integer Index = 0;
    for (const TCase& C : Cases) {
        const TPoint P = Grid->Find(TPoint{-1, -1}, u"abc", C.Params);
        EXPECT_TRUE(Same(P, C.Expected)) << "case " << Index << ": " << P.X << "," << P.Y;
        ++Index;
    }
}

TEST_F(SearchTest, CaseIsIgnoredBeyondAscii) {
    struct TCase {
        String Cell, Text;
        TFindParams Params;
        bool Found;
    } Cases[] = {
        {u"Grüne Wiese", u"GRÜN", {}, true},
        {u"GRÜNE", u"grüne", {fnMatchFull}, true},
        {u"grüne", u"RÜNE", {fnMatchStart}, false},
        // A dotless i and a long s have ASCII capitals.
        {u"\u0131n", u"IN", {}, true},
        {u"a\u017Fk", u"ask", {fnMatchFull}, true},
        {u"\u0131n", u"in", {fnMatchCase}, false},
        {u"Ströme", u"strom", {}, false},
    };
    for (const TCase& C : Cases) {
        Grid->SetCells(2, 2, C.Cell);
        const TPoint P = Grid->Find(TPoint{-1, -1}, C.Text, C.Params);
        EXPECT_EQ(Same(P, TPoint{2, 2}), C.Found) << Utf8(C.Cell) << " / " << Utf8(C.Text);
    }
}

// A cell is searched in the text the grid shows, whether that is the stored
// text or one a display step made of it.
TEST_F(SearchTest, TheShownTextIsSearched) {
    struct TCase {
        const char* Step;
        String Find;
        TPoint Expected;
    } Cases[] = {
        {"stored", u"pear", {2, 2}},
        {"display event", u"[pear]", {2, 2}},
        {"link", u"href", {2, 2}},
        {"merged", u"pear", {2, 2}},
    };
    // Each case adds its step to a fresh grid state; merging comes last.
    for (const TCase& C : Cases) {
        const std::string Step = C.Step;
        Grid->OnGetDisplText = nullptr;
        Grid->SetURLShowInText(false);
        Grid->SetCells(2, 2, Step == "link" ? u"see www.pear.org" : u"pear");
        if (Step == "display event")
            Grid->OnGetDisplText = [](TObject*, Integer, Integer, String& Value) {
                if (!Value.empty()) Value = u"[" + Value + u"]";
            };
        if (Step == "link") Grid->SetURLShowInText(true);
        // The merged cell's other cells show the base cell's text too, but
        // the merge is one cell: met at the base cell, counted once.
        if (Step == "merged") Grid->MergeCells(2, 2, 2, 2);
        const TPoint P = Grid->Find(TPoint{-1, -1}, C.Find, {});
        EXPECT_TRUE(Same(P, C.Expected)) << C.Step << ": " << P.X << "," << P.Y;
        Integer N = 0;
        Grid->FindAll(C.Find, {}, N);
        EXPECT_EQ(N, 1) << C.Step;
    }
}

// FindAll reads the rows a block at a time; its count and first cell are
// those of stepping with FindFirst and FindNext, across several blocks, in
// both directions and past ignored columns.
TEST_F(SearchTest, FindAllCountsAsStepping) {
    Grid->SetColCount(5);
    Grid->SetRowCount(301);
    for (Integer r = 1; r < 301; ++r)
        for (Integer c = 1; c < 5; ++c)
            Grid->SetCells(c, r, (r * 7 + c * 13) % 11 == 0 ? u"xQy" : (r + c) % 17 == 0 ? u"q" : u"-");
    const struct {
        const char* Name;
        TFindParams Params;
        bool IgnoreSecond;
    } Cases[] = {
        {"down", {}, false},
        {"down, case", {fnMatchCase}, false},
        {"up", {fnBackward}, false},
        {"ignored column", {}, true},
        {"up, ignored column", {fnBackward}, true},
        {"left to right", {fnDirectionLeftRight}, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->IgnoreColumns()->Clear();
        if (C.IgnoreSecond) Grid->IgnoreColumns()->Add(2);
        Integer Stepped = 0;
        const TPoint FirstStep = Grid->FindFirst(u"q", C.Params);
        for (TPoint P = FirstStep; P.X != -1; P = Grid->FindNext()) ++Stepped;
        Integer Counted = 0;
        const TPoint First = Grid->FindAll(u"q", C.Params, Counted);
        EXPECT_GT(Stepped, 20);
        EXPECT_EQ(Counted, Stepped);
        EXPECT_TRUE(Same(First, FirstStep)) << First.X << "," << First.Y;
    }
}

// The ignore list names real columns, as sorting and row sizing read it: a
// hidden column before an ignored one shifts the displayed columns the find
// walks, not the column it skips.
TEST_F(SearchTest, TheIgnoredColumnIsARealColumnPastHiddenOnes) {
    Grid->SetColCount(5);
    for (Integer c = 1; c < 5; ++c)
        Grid->SetCells(c, 2, u"k");
    Grid->IgnoreColumns()->Add(3);
    Grid->HideColumn(1);
    const struct {
        const char* Name;
        TFindParams Params;
        TPoint First;
    } Cases[] = {
        // Displayed columns 1, 2, 3 are real columns 2, 3, 4.
        {"down", {}, {1, 2}},
        {"up", {fnBackward}, {3, 2}},
        {"left to right", {fnDirectionLeftRight}, {1, 2}},
        {"up, right to left", {fnBackward, fnDirectionLeftRight}, {3, 2}},
        // With the hidden columns the find walks real columns.
        {"hidden columns too", {fnIncludeHiddenColumns}, {1, 2}},
        {"hidden columns too, up", {fnIncludeHiddenColumns, fnBackward}, {4, 2}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPoint P = Grid->FindFirst(u"k", C.Params);
        EXPECT_TRUE(Same(P, C.First)) << P.X << "," << P.Y;
        Integer Found = 0;
        Grid->FindAll(u"k", C.Params, Found);
        EXPECT_EQ(Found, C.Params.Contains(fnIncludeHiddenColumns) ? 3 : 2);
    }
}

TEST_F(SearchTest, ScanOrderNextAndCount) {
    Grid->SetCells(3, 1, u"k");
    Grid->SetCells(1, 2, u"k");
    Grid->SetCells(2, 3, u"kk");
    // Top to bottom: column by column.
    EXPECT_TRUE(Same(Grid->FindFirst(u"k", {}), TPoint{1, 2}));
    EXPECT_TRUE(Same(Grid->FindNext(), TPoint{2, 3}));
    EXPECT_TRUE(Same(Grid->FindNext(), TPoint{3, 1}));
    EXPECT_TRUE(Same(Grid->FindNext(), TPoint{-1, -1}));
    // Left to right: row by row; backward starts at the last normal cell.
    EXPECT_TRUE(Same(Grid->FindFirst(u"k", {fnDirectionLeftRight}), TPoint{3, 1}));
    EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"k", {fnBackward}), TPoint{3, 1}));
    EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"k", {fnBackward, fnDirectionLeftRight}), TPoint{2, 3}));
    Integer N = 0;
    EXPECT_TRUE(Same(Grid->FindAll(u"k", {fnAutoGoto}, N), TPoint{1, 2}));
    EXPECT_EQ(N, 3);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    // Ignored columns are never found, in either direction.
    Grid->IgnoreColumns()->Add(1);
    Grid->IgnoreColumns()->Add(3);
    EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"k", {}), TPoint{2, 3}));
    EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"k", {fnDirectionLeftRight}), TPoint{2, 3}));
    // An empty text finds the first empty cell.
    Grid->SetCells(2, 2, u"");
    EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"", {}), TPoint{2, 2}));
}

TEST_F(SearchTest, ReplaceInStoredTexts) {
    Grid->SetCells(1, 1, u"aXa");
    Grid->SetCells(2, 2, u"A");
    Grid->SetCells(3, 3, u"b");
    // "a" by "aa" ends: each cell is written once.
    EXPECT_EQ(Grid->Replace(u"a", u"aa", {}), 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"aaXaa");
    EXPECT_EQ(Grid->Cells(2, 2), u"aa");
    EXPECT_EQ(Grid->Replace(u"A", u"z", {fnMatchCase}), 0);
    // The displayed text is searched, the stored one rewritten.
    Grid->OnGetDisplText = [](TObject*, Integer, Integer, String& Value) { Value = u"<b>" + Value + u"</b>"; };
    EXPECT_EQ(Grid->Replace(u"b", u"c", {fnMatchCase, fnIgnoreHTMLTags}), 1);
    EXPECT_EQ(Grid->GridCells(3, 3), u"c");
}

TEST_F(SearchTest, FindMultiOverColumns) {
    // Column 1 holds the names, column 2 the towns.
    Grid->SetRowCount(6);
    const char16_t* Rows[][2] = {{u"Anna", u"New York"}, {u"anton", u"Paris"}, {u"Anton", u"New York"},
                                 {u"Bert", u"New York"}, {u"Antonia", u"new york"}};
    for (Integer r = 1; r <= 5; ++r) {
        Grid->SetCells(1, r, Rows[r - 1][0]);
        Grid->SetCells(2, r, Rows[r - 1][1]);
    }
    try {
        Grid->FindMulti({u"a", u"b"}, {1, 2}, {stStartsWith, stEqual}, {false, false, false}, false, false);
        FAIL() << "no exception";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Array size of parameters not matching");
    }
    // A blank in a text keeps it one word; the case flags are per column.
    EXPECT_EQ(Grid->FindMulti({u"ant", u"New York"}, {1, 2}, {stStartsWith, stEqual}, {false, true}, false, true), 3);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->FindMultiNext(), -1);
    EXPECT_EQ(Grid->FindMulti({u"ant", u"new york"}, {1, 2}, {stStartsWith, stEqual}, {false, false}, false, false), 3);
    EXPECT_EQ(Grid->FindMultiNext(), 5);
    EXPECT_EQ(Grid->FindMultiNext(), -1);
    EXPECT_EQ(Grid->Row(), 3);
    struct TCase {
        const char16_t* Text;
        TMultiSearchType Type;
        Integer Expected;
    } Cases[] = {{u"on", stEndsWith, 2},   {u"ber", stContains, 4}, {u"anna", stNotEqual, 2},
                 {u"n", stNotContains, 4}, {u"Bert", stEqual, 4},   {u"zz", stStartsWith, -1}};
    for (const TCase& C : Cases)
        EXPECT_EQ(Grid->FindMulti({C.Text}, {1}, {C.Type}, {false}, false, false), C.Expected) << Utf8(C.Text);
    // Markup is compared only when it is not ignored.
    Grid->SetCells(1, 4, u"<b>Bert</b>");
    EXPECT_EQ(Grid->FindMulti({u"Bert"}, {1}, {stEqual}, {true}, false, false), -1);
    EXPECT_EQ(Grid->FindMulti({u"Bert"}, {1}, {stEqual}, {true}, true, false), 4);
}

TEST_F(SearchTest, QuickSearchInSortColumn) {
    Grid->SetRowCount(5);
    Grid->SetCells(1, 2, u"<b>Berlin</b>");
    Grid->SetCells(1, 3, u"bern");
    Grid->SetCells(2, 4, u"Bern");
    EXPECT_EQ(Grid->Search(u"BER"), 2);
    EXPECT_EQ(Grid->Search(u"BERN"), 3);
    EXPECT_EQ(Grid->Search(u"X"), -1);
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(2);
    EXPECT_EQ(Grid->Search(u"BERN"), 4);
}

TEST_F(SearchTest, AutoGotoOpensTheNodeOfAHiddenMatch) {
    Grid->SetRowCount(8);
    Grid->SetCells(2, 5, u"needle");
    Grid->AddNode(3, 4); // rows 3 .. 6, children 4 .. 6
    Grid->ContractNode(3);
    ASSERT_TRUE(Grid->IsHiddenRow(5));
    // Without hidden rows the match is not seen.
    EXPECT_EQ(Grid->Find(TPoint{-1, -1}, u"needle", {fnAutoGoto}).X, -1);
    const TPoint P = Grid->Find(TPoint{-1, -1}, u"needle", {fnAutoGoto, fnIncludeHiddenRows});
    EXPECT_TRUE(Same(P, TPoint{2, 5}));
    EXPECT_FALSE(Grid->IsHiddenRow(5));
    EXPECT_EQ(Grid->RealRowIndex(Grid->Row()), 5);
    EXPECT_EQ(Grid->Col(), 2);
    // With the disjunct row selection the found row is the one selected.
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetRowSelect(1, true);
    Grid->Find(TPoint{-1, -1}, u"needle", {fnAutoGoto});
    EXPECT_TRUE(Grid->RowSelect(5));
    EXPECT_FALSE(Grid->RowSelect(1));
}

TEST_F(SearchTest, ReplaceWithHiddenRowsWritesEveryRowOnce) {
    Grid->SetColCount(2);
    Grid->SetRowCount(11);
    for (Integer r = 1; r <= 10; ++r) Grid->SetCells(1, r, u"k" + IntToStr(r));
    Grid->ShowModified()->SetEnabled(true);
    Grid->HideRows(3, 5);
    EXPECT_EQ(Grid->Replace(u"k", u"K", TFindParams{fnMatchCase, fnIncludeHiddenRows}), 10);
    EXPECT_EQ(Grid->ModifiedRowCount(), 10);
    // Without hidden rows: only the shown ones, by their displayed index.
    Grid->SetCells(1, 2, u"kk");
    Grid->SetCells(1, 6, u"k9"); // displayed 6 is row 9
    Grid->ClearModifiedRows();
    EXPECT_EQ(Grid->Replace(u"k", u"x", TFindParams{fnMatchCase}), 2);
    Grid->UnHideRowsAll();
    String S;
    for (Integer r = 1; r <= 10; ++r) S += Grid->Cells(1, r) + u" ";
    EXPECT_EQ(S, u"K1 xx K3 K4 K5 K6 K7 K8 x9 K10 ");
    EXPECT_EQ(Grid->ModifiedRowCount(), 2);
    EXPECT_TRUE(Grid->RowModified(9)) << "the flag is on the row written";
}

// Every start cell, in the range or around it on either side up to the
// integer limits, in each scan order: the find answers the first cell of
// the range after the start in that order (every cell matches). A start
// outside in both directions begins at the first cell; a scan never wraps.
TEST_F(SearchTest, TheScanGoesOnFromAnyStartCellInScanOrder) {
    Grid->SetColCount(6);
    Grid->SetRowCount(6);
    Grid->SetFixedRightCols(1);
    Grid->SetFixedFooters(1);
    for (Integer c = 0; c < 6; ++c)
        for (Integer r = 0; r < 6; ++r)
            Grid->SetCells(c, r, u"x");
    // The searched range: columns and rows 1 .. 4.
    const auto InRange = [](Integer V) { return V >= 1 && V <= 4; };
    for (const bool ByRow : {false, true})
        for (const bool Back : {false, true}) {
            TFindParams Params;
            if (ByRow) Params.Include(fnDirectionLeftRight);
            if (Back) Params.Include(fnBackward);
            // The position of a cell in scan order, the outer line first.
            const auto Key = [&](Integer c, Integer r) {
                const Int64 Outer = ByRow ? r : c, Inner = ByRow ? c : r;
                return Back ? std::pair(-Outer, -Inner) : std::pair(Outer, Inner);
            };
            const Integer Starts[] = {INT_MIN, INT_MIN + 1, -2, -1, 0,           1,      2,
                                      3,       4,           5,  6,  INT_MAX - 1, INT_MAX};
            for (const Integer sc : Starts)
                for (const Integer sr : Starts) {
                    TPoint Expected{-1, -1};
                    const bool FromFirst = (sc == -1 && sr == -1) || (!InRange(sc) && !InRange(sr));
                    for (Integer c = 1; c <= 4; ++c)
                        for (Integer r = 1; r <= 4; ++r)
                            if ((FromFirst || Key(c, r) > Key(sc, sr)) &&
                                (Expected.X == -1 || Key(c, r) < Key(Expected.X, Expected.Y)))
                                Expected = TPoint{c, r};
                    const TPoint P = Grid->Find(TPoint{sc, sr}, u"x", Params);
                    EXPECT_TRUE(Same(P, Expected))
                        << (ByRow ? "left to right" : "top to bottom") << (Back ? ", backward" : "")
                        << " from " << sc << "," << sr << ": " << P.X << "," << P.Y;
                }
        }
}

// A preset row or column the grid does not show has no cells to search:
// Find answers no cell from any start, FindAll counts none, and Replace
// writes nothing and answers 0, in either direction and order and with the
// hidden rows and columns searched. A shown one is searched alone: a
// normal one always, a fixed one with fnIncludeFixed.
TEST_F(SearchTest, APresetRowOrColumnOutsideTheGridFindsNothing) {
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    for (Integer c = 0; c < 5; ++c)
        for (Integer r = 0; r < 6; ++r)
            Grid->SetCells(c, r, u"x");
    Grid->HideRows(2, 2);
    Grid->HideColumn(3);
    const auto Texts = [&] {
        String S;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            for (Integer c = 0; c < Grid->AllColCount(); ++c)
                S += Grid->AllCells(c, r) + u"|";
        return S;
    };
    const String Before = Texts();
    const TFindParams Extras[] = {
        {},
        {fnBackward},
        {fnDirectionLeftRight},
        {fnBackward, fnDirectionLeftRight},
        {fnIncludeFixed, fnBackward},
        {fnIncludeHiddenRows, fnIncludeHiddenColumns},
        {fnIncludeHiddenRows, fnIncludeHiddenColumns, fnBackward, fnDirectionLeftRight}};
    for (const bool PresetRow : {false, true})
        for (const TFindParams& Extra : Extras) {
            TFindParams Params = Extra;
            Params.Include(PresetRow ? fnFindInPresetRow : fnFindInPresetCol);
            const bool Real = Extra.Contains(PresetRow ? fnIncludeHiddenRows : fnIncludeHiddenColumns);
            const Integer Count = PresetRow ? Grid->RowCount() : Grid->ColCount();
            const auto Preset = [&](Integer v) {
                if (PresetRow)
                    Grid->FindRow = v;
                else
                    Grid->FindCol = v;
            };
            for (const Integer v : {INT_MIN, INT_MIN + 1, -2, -1, Count, Count + 1, INT_MAX - 1, INT_MAX}) {
                SCOPED_TRACE(testing::Message()
                             << (PresetRow ? "row " : "column ") << v << " options " << Params.Mask());
                Preset(v);
                EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"x", Params), TPoint{-1, -1}));
                EXPECT_TRUE(Same(Grid->Find(TPoint{1, 1}, u"x", Params), TPoint{-1, -1}));
                Integer Found = -1;
                EXPECT_TRUE(Same(Grid->FindAll(u"x", Params, Found), TPoint{-1, -1}));
                EXPECT_EQ(Found, 0);
                EXPECT_EQ(Grid->Replace(u"x", u"y", Params), 0);
                EXPECT_EQ(Texts(), Before);
            }
            for (const Integer v : {0, Count - 1}) {
                SCOPED_TRACE(testing::Message() << "shown " << (PresetRow ? "row " : "column ") << v
                                                << " options " << Params.Mask());
                Preset(v);
                const TPoint P = Grid->Find(TPoint{-1, -1}, u"x", Params);
                const Integer Line =
                    PresetRow ? (Real ? Grid->RealRowIndex(v) : v) : (Real ? Grid->RealColIndex(v) : v);
                const bool Searched = v > 0 || Params.Contains(fnIncludeFixed);
                EXPECT_EQ(PresetRow ? P.Y : P.X, Searched ? Line : -1);
            }
        }
}

// Without fnIncludeFixed a search reaches the normal cells only: a preset
// row or column, or the selection, that names fixed lines narrows the area
// and never widens it, so every route (Find with fnAutoGoto, FindAll,
// Replace) finds, counts and writes no fixed cell and leaves the current
// cell where it is. With fnIncludeFixed those lines are searched and
// written, but a fixed cell found never becomes the current cell.
TEST_F(SearchTest, TheFixedLinesAreSearchedOnlyWithIncludeFixed) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Narrow;
        TFindParameters Option;
        Integer Normal, WithFixed; // cells found without and with fnIncludeFixed
    } Cases[] = {
        {"preset header row", [](TTestCore* G) { G->FindRow = 0; }, fnFindInPresetRow, 0, 5},
        {"preset footer row", [](TTestCore* G) { G->FindRow = 5; }, fnFindInPresetRow, 0, 5},
        {"preset fixed column", [](TTestCore* G) { G->FindCol = 0; }, fnFindInPresetCol, 0, 6},
        {"preset fixed right column", [](TTestCore* G) { G->FindCol = 4; }, fnFindInPresetCol, 0, 6},
        {"preset normal row", [](TTestCore* G) { G->FindRow = 2; }, fnFindInPresetRow, 3, 5},
        {"preset normal column", [](TTestCore* G) { G->FindCol = 2; }, fnFindInPresetCol, 4, 6},
    };
    const TFindParams Extras[] = {
        {}, {fnBackward}, {fnDirectionLeftRight}, {fnIncludeHiddenRows, fnIncludeHiddenColumns}};
    for (const auto& Case : Cases)
        for (const TFindParams& Extra : Extras)
            for (const bool Fixed : {false, true}) {
                SCOPED_TRACE(testing::Message() << Case.Name << " options " << Extra.Mask()
                                                << (Fixed ? " fixed included" : ""));
                TFindParams Params = Extra;
                Params.Include(Case.Option);
                if (Fixed) Params.Include(fnIncludeFixed);
                const Integer Expected = Fixed ? Case.WithFixed : Case.Normal;
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                FrameGrid(G);
                G->FocusCell(2, 3);
                Case.Narrow(G);
                Integer Found = -1;
                G->FindAll(u"x", Params, Found);
                EXPECT_EQ(Found, Expected);
                TFindParams Goto = Params;
                Goto.Include(fnAutoGoto);
                TPoint At{-2, -2};
                EXPECT_NO_THROW(At = G->Find(TPoint{-1, -1}, u"x", Goto));
                EXPECT_EQ(At.X == -1, Expected == 0);
                const bool FixedFound = At.X == 0 || At.X == 4 || At.Y == 0 || At.Y == 5;
                if (Expected == 0 || FixedFound) {
                    EXPECT_EQ(G->Col(), 2);
                    EXPECT_EQ(G->Row(), 3);
                } else {
                    EXPECT_EQ(G->Col(), At.X);
                    EXPECT_EQ(G->Row(), At.Y);
                }
                EXPECT_EQ(G->Replace(u"x", u"Y", Params), Expected);
                if (!Fixed) {
                    EXPECT_EQ(RewrittenFixedCells(G), "");
                }
                Free(G);
            }
}

// The selection's cells are those in the grid: a hidden selection, parked
// past the last row and column, holds none, so even an empty search text
// finds nothing there and Replace writes nothing, nor in its current row or
// column; a selection reaching past the grid searches its cells in the grid.
TEST_F(SearchTest, ASelectionSearchesOnlyItsCellsInTheGrid) {
    Grid->SetCells(2, 2, u"");
    for (const TFindParams Extra : {TFindParams{}, TFindParams{fnBackward, fnDirectionLeftRight},
                                    TFindParams{fnIncludeHiddenRows, fnIncludeHiddenColumns}}) {
        TFindParams Params = Extra;
        Params.Include(fnSelectedCells);
        SCOPED_TRACE(testing::Message() << "options " << Params.Mask());
        Grid->HideSelection();
        EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"", Params), TPoint{-1, -1}));
        EXPECT_EQ(Grid->Replace(u"", u"filled", Params), 0);
        EXPECT_EQ(Grid->Cells(2, 2), u"");
        // Its current cell stands past the last row and column too.
        for (const TFindParameters Current : {fnFindInCurrentRow, fnFindInCurrentCol}) {
            TFindParams InCurrent = Extra;
            InCurrent.Include(Current);
            EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"", InCurrent), TPoint{-1, -1})) << int(Current);
        }
        Grid->UnHideSelection();
        for (const Integer Far : {Grid->ColCount(), INT_MAX}) {
            Grid->PlaceSelection(TGridRect{2, 2, Far, Far});
            EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"", Params), TPoint{2, 2})) << Far;
            Grid->PlaceSelection(TGridRect{Far, Far, Far, Far});
            EXPECT_TRUE(Same(Grid->Find(TPoint{-1, -1}, u"", Params), TPoint{-1, -1})) << Far;
        }
        Grid->PlaceSelection(TGridRect{1, 1, 1, 1});
    }
}

// A wide find reads a cell as a narrow one does: with the hidden rows by
// its real row, else by its displayed one, also past hidden columns.
TEST_F(SearchTest, AWideFindReadsTheCellsANarrowOneReads) {
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (Integer r = 1; r < 6; ++r) {
        Grid->SetCells(1, r, u"w" + IntToStr(r));
        Grid->SetCells(3, r, u"v" + IntToStr(r));
    }
    Grid->HideRows(2, 3);
    // Real row 4 is displayed row 2.
    EXPECT_TRUE(Same(Grid->FindWide(TPoint{-1, -1}, u"W3", {fnIncludeHiddenRows}), TPoint{1, 3}));
    EXPECT_TRUE(Same(Grid->FindWide(TPoint{-1, -1}, u"W4", {fnIncludeHiddenRows}), TPoint{1, 4}));
    EXPECT_TRUE(Same(Grid->FindWide(TPoint{-1, -1}, u"W4", {}), TPoint{1, 2}));
    Grid->HideColumn(2);
    const TFindParameters Options[] = {fnIncludeHiddenRows, fnIncludeHiddenColumns, fnBackward,
                                       fnDirectionLeftRight, fnMatchCase};
    for (Integer Mask = 0; Mask < 32; ++Mask) {
        TFindParams Params;
        for (Integer i = 0; i < 5; ++i)
            if (Mask & (1 << i)) Params.Include(Options[i]);
        for (const String Key : {u"w1", u"w3", u"W4", u"v2", u"v5", u"zz"}) {
            const TPoint Narrow = Grid->Find(TPoint{-1, -1}, Key, Params);
            const TPoint Wide = Grid->FindWide(TPoint{-1, -1}, Key, Params);
            EXPECT_TRUE(Same(Narrow, Wide)) << "mask " << Mask << " " << Utf8(Key) << ": " << Narrow.X << ","
                                            << Narrow.Y << " / " << Wide.X << "," << Wide.Y;
        }
    }
}

// The selection names displayed columns: with the hidden columns searched
// the find, the count and a replace take the real columns of its first to
// its last column, the hidden ones between them and right of the last
// one, and no other.
TEST_F(SearchTest, ASelectionWithHiddenColumnsSearchesOnlyItsOwnColumns) {
    Grid->SetColCount(8);
    Grid->SetRowCount(4);
    const struct {
        std::vector<Integer> Hidden; // real columns
        Integer Left, Right;         // displayed
    } Cases[] = {
        {{1}, 2, 3},       {{1}, 1, 1}, {{2, 3}, 1, 2}, {{2, 3}, 2, 2}, {{7}, 5, 6},       {{7}, 4, 5},
        {{1, 5, 6}, 1, 4}, {{4}, 3, 3}, {{4}, 4, 4},    {{}, 2, 5},     {{1, 2, 3}, 1, 1},
    };
    for (const auto& C : Cases) {
        for (const TFindParameters Direction : {fnBackward, fnDirectionLeftRight, fnMatchCase}) {
            SCOPED_TRACE(::testing::Message()
                         << "columns " << C.Left << ".." << C.Right << " option " << Integer(Direction));
            Grid->UnHideColumnsAll();
            for (Integer c = 1; c < 8; ++c)
                for (Integer r = 1; r < 4; ++r)
                    Grid->SetCells(c, r, u"x" + IntToStr(c));
            // A real column is in when the last displayed column at or
            // before it is one of the selection's.
            std::vector<bool> In(8, false);
            for (Integer c = 0, Displayed = -1; c < 8; ++c) {
                const bool Hidden = std::find(C.Hidden.begin(), C.Hidden.end(), c) != C.Hidden.end();
                if (!Hidden) ++Displayed;
                In[size_t(c)] = Displayed >= C.Left && Displayed <= C.Right;
            }
            for (Integer c = 7; c >= 1; --c)
                if (std::find(C.Hidden.begin(), C.Hidden.end(), c) != C.Hidden.end()) Grid->HideColumn(c);
            Grid->SetSelection(TGridRect{C.Left, 1, C.Right, 2});
            const TFindParams Params{fnSelectedCells, fnIncludeHiddenColumns, Direction};
            Integer Columns = 0;
            for (Integer c = 1; c < 8; ++c) {
                Integer N = 0;
                Grid->FindAll(u"x" + IntToStr(c), Params, N);
                EXPECT_EQ(N, In[size_t(c)] ? 2 : 0) << "real column " << c;
                Columns += In[size_t(c)];
            }
            Integer N = 0;
            Grid->FindAll(u"x", Params, N);
            EXPECT_EQ(N, 2 * Columns);
            EXPECT_EQ(Grid->Replace(u"x", u"y", Params), 2 * Columns);
            Grid->UnHideColumnsAll();
            for (Integer c = 1; c < 8; ++c)
                for (Integer r = 1; r < 4; ++r)
                    EXPECT_EQ(Grid->Cells(c, r), (In[size_t(c)] && r <= 2 ? u"y" : u"x") + IntToStr(c))
                        << c << "," << r;
        }
    }
}

// A merged area is one cell to every search: each route (FindAll's count,
// stepping forward and backward, Replace) meets it once, at its first cell
// inside the searched area, with every option that widens or narrows that
// area. The covered cells show the first cell's text.
TEST_F(SearchTest, AMergeIsSearchedOnceAtItsFirstCell) {
    struct TMerge {
        Integer Col, Row, Width, Height;
    };
    const struct {
        const char* Name;
        std::vector<TMerge> Merges;
        std::vector<TPoint> Plain; // single cells holding the text
        TFindParams Params;
        std::function<void(TTestCore*)> Prepare;
        std::vector<TPoint> Found; // in scan order
    } Cases[] = {
        {"2x2", {{2, 2, 2, 2}}, {}, {}, nullptr, {{2, 2}}},
        {"2x2 left to right", {{2, 2, 2, 2}}, {}, {fnDirectionLeftRight}, nullptr, {{2, 2}}},
        {"2x2 backward", {{2, 2, 2, 2}}, {}, {fnBackward}, nullptr, {{2, 2}}},
        {"3x3 among single cells",
         {{2, 2, 3, 3}},
         {{1, 1}, {6, 7}, {5, 2}},
         {},
         nullptr,
         {{1, 1}, {2, 2}, {5, 2}, {6, 7}}},
        {"3x3 among single cells, left to right",
         {{2, 2, 3, 3}},
         {{1, 1}, {6, 7}, {5, 2}},
         {fnDirectionLeftRight},
         nullptr,
         {{1, 1}, {2, 2}, {5, 2}, {6, 7}}},
        {"3x3 among single cells, backward",
         {{2, 2, 3, 3}},
         {{1, 1}, {6, 7}, {5, 2}},
         {fnBackward},
         nullptr,
         {{6, 7}, {5, 2}, {2, 2}, {1, 1}}},
        {"a row and a column", {{1, 3, 3, 1}, {5, 1, 1, 4}}, {}, {}, nullptr, {{1, 3}, {5, 1}}},
        {"up to the last row and column", {{5, 6, 2, 2}}, {}, {}, nullptr, {{5, 6}}},
        // A merge is searched as the cell holding its text: one from a
        // fixed cell is a fixed cell, out of a search without fnIncludeFixed
        // though it covers normal cells.
        {"from the fixed column", {{0, 3, 3, 1}}, {}, {}, nullptr, {}},
        {"from the fixed column, fixed cells searched",
         {{0, 3, 3, 1}},
         {},
         {fnIncludeFixed},
         nullptr,
         {{0, 3}}},
        {"from the header row", {{2, 0, 1, 3}}, {}, {}, nullptr, {}},
        {"from the header row, fixed cells searched",
         {{2, 0, 1, 3}},
         {},
         {fnIncludeFixed},
         nullptr,
         {{2, 0}}},
        {"cut by the selection",
         {{2, 2, 3, 3}},
         {{5, 5}},
         {fnSelectedCells},
         [](TTestCore* G) {
             G->SetSelection(TGridRect{3, 3, 5, 6});
         },
         {{3, 3}, {5, 5}}},
        {"over a hidden column, hidden columns searched",
         {{2, 2, 3, 2}},
         {{6, 6}},
         {fnIncludeHiddenColumns},
         [](TTestCore* G) { G->HideColumn(3); },
         {{2, 2}, {6, 6}}},
        {"over a hidden column",
         {{2, 2, 3, 2}},
         {{6, 6}},
         {},
         [](TTestCore* G) { G->HideColumn(3); },
         {{2, 2}, {5, 6}}},
        {"beside a hidden row, hidden rows searched",
         {{2, 2, 2, 2}},
         {{5, 6}},
         {fnIncludeHiddenRows},
         [](TTestCore* G) { G->HideRows(6, 6); },
         {{2, 2}, {5, 6}}},
        {"over a hidden row, hidden rows searched",
         {{2, 2, 2, 3}},
         {},
         {fnIncludeHiddenRows},
         [](TTestCore* G) { G->HideRows(3, 3); },
         {{2, 2}}},
        {"over a hidden row", {{2, 2, 2, 3}}, {}, {}, [](TTestCore* G) { G->HideRows(3, 3); }, {{2, 2}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Build = [&] {
            Grid->SplitAllCells();
            Grid->UnHideColumnsAll();
            Grid->UnHideRowsAll();
            Grid->SetColCount(7);
            Grid->SetRowCount(8);
            for (Integer c = 0; c < 7; ++c)
                for (Integer r = 0; r < 8; ++r)
                    Grid->SetCells(c, r, u"c" + IntToStr(c) + u"r" + IntToStr(r));
            for (const TMerge& M : C.Merges) {
                // Every cell of the area holds the text on its own too.
                for (Integer c = M.Col; c < M.Col + M.Width; ++c)
                    for (Integer r = M.Row; r < M.Row + M.Height; ++r)
                        Grid->SetCells(c, r, u"key");
                Grid->MergeCells(M.Col, M.Row, M.Width, M.Height);
            }
            for (const TPoint& P : C.Plain)
                Grid->SetCells(P.X, P.Y, u"key");
            if (C.Prepare) C.Prepare(Grid);
        };
        Build();
        std::vector<TPoint> Stepped;
        for (TPoint P = Grid->FindFirst(u"key", C.Params); P.X != -1 && Stepped.size() < 20;
             P = Grid->FindNext())
            Stepped.push_back(P);
        ASSERT_EQ(Stepped.size(), C.Found.size());
        for (size_t i = 0; i < Stepped.size(); ++i)
            EXPECT_TRUE(Same(Stepped[i], C.Found[i]))
                << "match " << i << " at " << Stepped[i].X << "," << Stepped[i].Y;
        Integer Counted = 0;
        Grid->FindAll(u"key", C.Params, Counted);
        EXPECT_EQ(Counted, Integer(C.Found.size()));
        // A replace that leaves the text in the cell writes each match once.
        EXPECT_EQ(Grid->Replace(u"key", u"keys", C.Params), Integer(C.Found.size()));
        TFindParams Whole = C.Params;
        Whole.Include(fnMatchFull);
        Grid->FindAll(u"keys", Whole, Counted);
        EXPECT_EQ(Counted, Integer(C.Found.size())) << "each match written once";
    }
}

// A merged area is searched as the cell holding its text, by every route:
// a merge whose text lives in a fixed cell (the fixed column, the header,
// the footer, the fixed right column) is a fixed cell, found, counted and
// written only with fnIncludeFixed, and then once at that cell; a normal
// merge reaching into a fixed line is a normal cell. A found fixed cell
// never becomes the current cell. A column and a row stay hidden, so that
// the options taking them in scan real lines.
TEST_F(SearchTest, AMergeAcrossTheFixedEdgeIsSearchedAsTheCellHoldingItsText) {
    struct TMerge {
        const char* Name;
        Integer Col, Row, Width, Height;
        bool TextInFixedCell;
    };
    // Column 4 and row 4 are hidden. A merge from the normal rows into the
    // footer is refused, and none reaches up or left into a fixed line.
    const TMerge Merges[] = {
        {"fixed column over normal cells", 0, 2, 3, 1, true},
        {"fixed column over the hidden column", 0, 6, 6, 1, true},
        {"header over normal rows", 2, 0, 1, 3, true},
        {"header over the hidden row", 1, 0, 1, 6, true},
        {"corner over normal cells", 0, 0, 2, 2, true},
        {"along the footer", 1, 8, 3, 1, true},
        {"down the fixed right column", 7, 2, 1, 2, true},
        {"normal cells into the fixed right column", 5, 2, 3, 1, false},
        {"normal cells over the hidden row into the fixed right column", 5, 3, 3, 3, false},
    };
    const struct {
        const char* Name;
        TFindParams Params;
    } Options[] = {
        {"plain", {}},
        {"backward", {fnBackward}},
        {"left to right", {fnDirectionLeftRight}},
        {"left to right, backward", {fnDirectionLeftRight, fnBackward}},
        {"fixed cells", {fnIncludeFixed}},
        {"fixed cells, backward", {fnIncludeFixed, fnBackward}},
        {"fixed cells, left to right", {fnIncludeFixed, fnDirectionLeftRight}},
        {"hidden rows", {fnIncludeHiddenRows}},
        {"hidden columns, backward", {fnIncludeHiddenColumns, fnBackward}},
        {"hidden rows and columns, fixed cells", {fnIncludeHiddenRows, fnIncludeHiddenColumns, fnIncludeFixed}},
    };
    constexpr Integer Cols = 8, Rows = 9, HiddenCol = 4, HiddenRow = 4;
    const TPoint Current{3, 1};
    for (const TMerge& M : Merges)
        for (const auto& Option : Options) {
            SCOPED_TRACE(std::string(M.Name) + ", " + Option.Name);
            const TFindParams Params = Option.Params;
            const auto InMerge = [&](Integer c, Integer r) {
                return c >= M.Col && c < M.Col + M.Width && r >= M.Row && r < M.Row + M.Height;
            };
            Grid->SplitAllCells();
            Grid->UnHideColumnsAll();
            Grid->UnHideRowsAll();
            Grid->SetColCount(Cols);
            Grid->SetRowCount(Rows);
            Grid->SetFixedFooters(1);
            Grid->SetFixedRightCols(1);
            for (Integer c = 0; c < Cols; ++c)
                for (Integer r = 0; r < Rows; ++r)
                    Grid->SetCells(c, r, InMerge(c, r) ? u"key" : u"c" + IntToStr(c) + u"r" + IntToStr(r));
            Grid->MergeCells(M.Col, M.Row, M.Width, M.Height);
            Grid->HideColumn(HiddenCol);
            Grid->HideRows(HiddenRow, HiddenRow);
            Grid->SetCol(Current.X);
            Grid->SetRow(Current.Y);
            const bool Found = !M.TextInFixedCell || Params.Contains(fnIncludeFixed);
            // The merge's first cell as the search counts lines: real ones
            // with the hidden ones included, else displayed ones.
            const TPoint At{
                M.Col - (!Params.Contains(fnIncludeHiddenColumns) && M.Col > HiddenCol ? 1 : 0),
                M.Row - (!Params.Contains(fnIncludeHiddenRows) && M.Row > HiddenRow ? 1 : 0)};
            std::vector<TPoint> Stepped;
            for (TPoint P = Grid->FindFirst(u"key", Params); P.X != -1 && Stepped.size() < 5; P = Grid->FindNext())
                Stepped.push_back(P);
            std::string Met;
            for (const TPoint& P : Stepped)
                Met += " " + std::to_string(P.X) + "," + std::to_string(P.Y);
            EXPECT_EQ(Met, Found ? " " + std::to_string(At.X) + "," + std::to_string(At.Y) : "");
            Integer Counted = -1;
            Grid->FindAll(u"key", Params, Counted);
            EXPECT_EQ(Counted, Found ? 1 : 0);

            TFindParams Goto = Params;
            Goto.Include(fnAutoGoto);
            Grid->FindFirst(u"key", Goto);
            const bool Moves = Found && !M.TextInFixedCell;
            const TPoint Shown{M.Col - (M.Col > HiddenCol ? 1 : 0), M.Row - (M.Row > HiddenRow ? 1 : 0)};
            EXPECT_EQ(Grid->Col(), Moves ? Shown.X : Current.X);
            EXPECT_EQ(Grid->Row(), Moves ? Shown.Y : Current.Y);

            EXPECT_EQ(Grid->Replace(u"key", u"keys", Params), Found ? 1 : 0);
            // Only the cell holding the merge's text is written, and only
            // when the merge is found; every other cell, fixed or normal,
            // keeps its own text.
            Grid->UnHideColumnsAll();
            Grid->UnHideRowsAll();
            Grid->SplitAllCells();
            for (Integer c = 0; c < Cols; ++c)
                for (Integer r = 0; r < Rows; ++r) {
                    const String Own = InMerge(c, r) ? u"key" : u"c" + IntToStr(c) + u"r" + IntToStr(r);
                    const bool Written = Found && c == M.Col && r == M.Row;
                    EXPECT_EQ(Utf8(Grid->Cells(c, r)), Utf8(Written ? u"keys" : Own)) << c << "," << r;
                }
        }
}

// Replace writes a merged cell where a find meets it, whichever of its
// cells that is: a covered cell of the current row or the selection, past
// a hidden first column, or with the first row hidden while the merge
// shows in the rows below. The count is what was written, and it stays
// when the rows and columns show again.
TEST_F(SearchTest, ReplaceWritesAMergeWhereverTheFindMeetsIt) {
    const struct {
        const char* Name;
        TPoint First;
        Integer Width, Height;
        std::function<void(TTestCore*)> Prepare;
        TFindParams Params;
    } Cases[] = {
        {"current row below the first",
         {1, 1},
         1,
         3,
         [](TTestCore* G) { G->SetRow(2), G->SetCol(1); },
         {fnFindInCurrentRow}},
        {"selection below the first",
         {1, 1},
         1,
         3,
         [](TTestCore* G) {
             G->SetSelection(TGridRect{1, 2, 2, 4});
         },
         {fnSelectedCells}},
        {"first column hidden", {1, 1}, 3, 1, [](TTestCore* G) { G->HideColumn(1); }, {}},
        {"first column hidden, hidden columns searched",
         {1, 1},
         3,
         1,
         [](TTestCore* G) { G->HideColumn(1); },
         {fnIncludeHiddenColumns}},
        {"first row hidden", {2, 2}, 1, 3, [](TTestCore* G) { G->HideRows(2, 2); }, {}},
        {"first row hidden, hidden rows searched",
         {2, 2},
         1,
         3,
         [](TTestCore* G) { G->HideRows(2, 2); },
         {fnIncludeHiddenRows}},
        {"first two rows hidden, hidden rows searched",
         {2, 2},
         2,
         3,
         [](TTestCore* G) { G->HideRows(2, 3); },
         {fnIncludeHiddenRows, fnBackward}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(5);
        G->SetRowCount(6);
        G->SetCells(C.First.X, C.First.Y, u"m");
        G->MergeCells(C.First.X, C.First.Y, C.Width, C.Height);
        C.Prepare(G);
        Integer N = 0;
        G->FindAll(u"m", C.Params, N);
        EXPECT_EQ(N, 1);
        EXPECT_EQ(G->Replace(u"m", u"q", C.Params), 1);
        G->FindAll(u"q", C.Params, N);
        EXPECT_EQ(N, 1) << "the merge reads the new text";
        G->UnHideRowsAll();
        G->UnHideColumnsAll();
        for (Integer c = C.First.X; c < C.First.X + C.Width; ++c)
            for (Integer r = C.First.Y; r < C.First.Y + C.Height; ++r)
                EXPECT_EQ(G->Cells(c, r), u"q") << c << "," << r;
        Free(G);
    }
}

// Over merges, hidden rows and columns and the options that shape the
// searched area: every cell a find meets, Replace writes once, and a find
// with the same options reads the new text there. Shown again, every row and
// column reads the new text where the old one was written and nowhere else:
// none is lost, none of the old texts is left (a twin grid, made the same way
// without the Replace, counts the old ones).
TEST_F(SearchTest, ReplaceWritesEveryCellTheFindMeets) {
    const TFindParameters Options[] = {fnIncludeHiddenRows,  fnIncludeHiddenColumns, fnBackward,
                                       fnDirectionLeftRight, fnFindInCurrentRow,     fnFindInCurrentCol,
                                       fnSelectedCells};
    for (unsigned Seed = 1; Seed <= 400; ++Seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << Seed);
        TFindParams Params;
        const auto Make = [&] {
            std::mt19937 Random(Seed);
            const auto Pick = [&](Integer Lo, Integer Hi) {
                return Integer(std::uniform_int_distribution<int>(Lo, Hi)(Random));
            };
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(7);
            G->SetRowCount(9);
            for (Integer c = 0; c < 7; ++c)
                for (Integer r = 0; r < 9; ++r)
                    G->SetCells(c, r, Pick(0, 5) == 0 ? u"a key" : u"c" + IntToStr(c) + u"r" + IntToStr(r));
            for (Integer k = Pick(1, 3); k > 0; --k) {
                const Integer c = Pick(1, 5), r = Pick(1, 6), w = Pick(1, 2), h = Pick(1, 3);
                bool Open = true;
                for (Integer x = c; x < c + w; ++x)
                    for (Integer y = r; y < r + h; ++y)
                        Open = Open && !G->IsMergedCell(x, y);
                if (!Open) continue;
                G->SetCells(c, r, u"key " + IntToStr(k));
                G->MergeCells(c, r, w, h);
            }
            for (Integer k = Pick(0, 2); k > 0; --k) {
                const Integer r = Pick(1, 7);
                G->HideRows(r, r + Pick(0, 1));
            }
            if (Pick(0, 1)) G->HideColumn(Pick(1, 5));
            G->SetCol(Pick(1, G->ColCount() - 1));
            G->SetRow(Pick(1, G->RowCount() - 1));
            const Integer Left = Pick(1, G->ColCount() - 1), Top = Pick(1, G->RowCount() - 1);
            G->SetSelection(
                TGridRect{Left, Top, Pick(Left, G->ColCount() - 1), Pick(Top, G->RowCount() - 1)});
            Params = {};
            for (const TFindParameters Option : Options)
                if (Pick(0, 2) == 0) Params.Include(Option);
            return G;
        };
        // Every row and column shown: the cells reading Text (a merge once).
        const auto CountShown = [](TTestCore* G, const String& Text) {
            G->UnHideRowsAll();
            G->UnHideColumnsAll();
            Integer N = 0;
            G->FindAll(Text, {fnMatchCase}, N);
            return N;
        };
        TTestCore* Twin = Make();
        const Integer OldBefore = CountShown(Twin, u"key");
        Free(Twin);
        TTestCore* G = Make();
        Integer Stepped = 0;
        for (TPoint P = G->FindFirst(u"key", Params); P.X != -1 && Stepped < 80; P = G->FindNext())
            ++Stepped;
        Integer N = 0;
        G->FindAll(u"key", Params, N);
        EXPECT_EQ(N, Stepped);
        EXPECT_EQ(G->Replace(u"KEY", u"K3Y", Params), N);
        G->FindAll(u"key", Params, N);
        EXPECT_EQ(N, 0) << "every match written";
        G->FindAll(u"k3y", Params, N);
        EXPECT_EQ(N, Stepped) << "each written once";
        EXPECT_EQ(CountShown(G, u"K3Y"), Stepped) << "every written text kept, shown again";
        EXPECT_EQ(CountShown(G, u"key"), OldBefore - Stepped) << "no old text left where one was written";
        Free(G);
    }
}

} // namespace

namespace {
using HiddenCaptionColumn = CoreTest;

// A grid whose one normal column holds the group captions, that column
// hidden: with hidden columns included, Replace finds and edits the
// captions (and the group's rows take the new value when ungrouped), for a
// caption matched whole or in part, with hidden rows included or not.
TEST_F(HiddenCaptionColumn, ReplaceReachesCaptionsOfTheHiddenColumn) {
    struct TCase {
        TFindParams Params;
        const char16_t *Find, *By; // KB becomes KX
    };
    const TCase Cases[] = {
        {TFindParams{fnIncludeHiddenColumns, fnMatchCase}, u"KB", u"KX"},
        {TFindParams{fnIncludeHiddenColumns, fnMatchCase, fnMatchFull}, u"KB", u"KX"},
        {TFindParams{fnIncludeHiddenColumns, fnIncludeHiddenRows}, u"b", u"X"},
    };
    for (const TCase& C : Cases) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SortSettings()->SetAutoSortForGrouping(false);
        G->SetColCount(3);
        G->SetRowCount(7);
        for (Integer r = 1; r <= 6; ++r) {
            G->SetCells(1, r, u"id" + IntToStr(r));
            G->SetCells(2, r, r <= 3 ? u"KA" : u"KB");
        }
        G->Group(2);
        G->HideColumns(1, 1);
        EXPECT_EQ(G->Replace(C.Find, C.By, TFindParams{}), 0) << "the column is hidden";
        EXPECT_GT(G->Replace(C.Find, C.By, C.Params), 0) << Utf8(C.Find);
        G->UnHideColumnsAll();
        G->UnGroup();
        for (Integer r = 1; r <= 6; ++r) {
            const Integer d = [&] {
                for (Integer x = 0; x < G->RowCount(); ++x)
                    if (G->Cells(1, x) == u"id" + IntToStr(r)) return x;
                return -1;
            }();
            ASSERT_GE(d, 0);
            EXPECT_EQ(Utf8(G->Cells(2, d)), r <= 3 ? "KA" : "KX") << Utf8(C.Find) << " r" << r;
        }
        Free(G);
    }
}

using GroupCaptionSearch = CoreTest;

// Group keeps a caption in the first normal column, its merged header row
// reaching from there to the last column: the caption is a normal cell
// beside the fixed columns, found and written by a search without
// fnIncludeFixed, and the group's rows take the new value when ungrouped.
// The fixed columns keep their texts.
TEST_F(GroupCaptionSearch, ReplaceReachesCaptionsBesideTheFixedColumns) {
    for (const Integer FixedCols : {1, 2})
        for (const bool MergeHeader : {false, true}) {
            SCOPED_TRACE(std::to_string(FixedCols) + " fixed columns" + (MergeHeader ? ", merged headers" : ""));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SortSettings()->SetAutoSortForGrouping(false);
            G->Grouping()->SetMergeHeader(MergeHeader);
            G->SetColCount(4);
            G->SetRowCount(7);
            G->SetFixedCols(FixedCols);
            for (Integer r = 1; r <= 6; ++r) {
                G->SetCells(0, r, u"f" + IntToStr(r));
                G->SetCells(1, r, u"g" + IntToStr(r));
                G->SetCells(2, r, u"id" + IntToStr(r));
                G->SetCells(3, r, r <= 3 ? u"KA" : u"KB");
            }
            G->Group(3);
            Integer Found = 0;
            G->FindAll(u"KB", TFindParams{fnMatchFull}, Found);
            EXPECT_EQ(Found, 1);
            EXPECT_EQ(G->Replace(u"KB", u"KX", TFindParams{fnMatchFull}), 1);
            G->UnGroup();
            for (Integer r = 1; r <= 6; ++r) {
                Integer d = -1;
                for (Integer x = 0; x < G->RowCount(); ++x)
                    if (G->Cells(2, x) == u"id" + IntToStr(r)) d = x;
                ASSERT_GE(d, 0);
                EXPECT_EQ(Utf8(G->Cells(0, d)), "f" + std::to_string(r));
                EXPECT_EQ(Utf8(G->Cells(1, d)), "g" + std::to_string(r));
                EXPECT_EQ(Utf8(G->Cells(3, d)), r <= 3 ? "KA" : "KX") << "r" << r;
            }
            Free(G);
        }
}
} // namespace

namespace {

using MergeSearchTest = CoreTest;

// A merge whose first row is out of view while its other rows show is found
// once in the rows that show, whichever way the row left the view: taken
// out (HideRows, a hiding filter or node) or kept in place 0 high (a
// suppressing filter or node).
TEST_F(MergeSearchTest, AMergeWhoseFirstRowIsOutOfViewIsFoundOnceInTheRowsThatShow) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> TakeRowTwoOut;
    } Ways[] = {
        {"HideRows", [](TTestCore* G) { G->HideRows(2, 2); }},
        {"filter hiding",
         [](TTestCore* G) {
             G->SetFilterType(ftHide);
             G->Filter()->Add(3, u"y", foNONE);
             G->SetFilterActive(true);
         }},
        {"filter suppressing",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->Filter()->Add(3, u"y", foNONE);
             G->SetFilterActive(true);
         }},
        {"node contracted by hiding",
         [](TTestCore* G) {
             G->SetFilterType(ftHide);
             G->AddNode(1, 2);
             G->ContractNode(1);
         }},
        {"node contracted by suppressing",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->AddNode(1, 2);
             G->ContractNode(1);
         }},
    };
    const struct {
        const char* Name;
        TFindParams Params;
    } Options[] = {{"down", {}},
                   {"up", {fnBackward}},
                   {"left to right", {fnDirectionLeftRight}},
                   {"left to right, backward", {fnDirectionLeftRight, fnBackward}}};
    for (const auto& Way : Ways)
        for (const auto& Option : Options) {
            SCOPED_TRACE(std::string(Way.Name) + ", " + Option.Name);
            const TFindParams Params = Option.Params;
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(5);
            G->SetRowCount(7);
            for (Integer c = 0; c < 5; ++c)
                for (Integer r = 0; r < 7; ++r)
                    G->SetCells(c, r, u"c" + IntToStr(c) + u"r" + IntToStr(r));
            for (Integer r = 1; r < 7; ++r)
                G->SetCells(3, r, r == 2 ? u"x" : u"y");
            // Rows 2 to 4 of column 2, its text held by row 2.
            for (Integer r = 2; r <= 4; ++r)
                G->SetCells(2, r, u"key");
            G->MergeCells(2, 2, 1, 3);
            Way.TakeRowTwoOut(G);
            ASSERT_TRUE(G->RowHeights(2) == 0 || G->RealRowIndex(2) != 2) << "row 2 out of view";
            Integer Stepped = 0;
            for (TPoint P = G->FindFirst(u"key", Params); P.X != -1 && Stepped < 10; P = G->FindNext())
                ++Stepped;
            EXPECT_EQ(Stepped, 1) << "stepping";
            Integer N = -1;
            G->FindAll(u"key", Params, N);
            EXPECT_EQ(N, 1) << "FindAll";
            EXPECT_EQ(G->Replace(u"key", u"kez", Params), 1) << "Replace";
            Free(G);
        }
}

// A column in IgnoreColumns is never found: a merge whose text it holds is
// an ignored cell, never found nor written from the next column. A merge
// held by a searched column reaching into an ignored one stays found.
TEST_F(MergeSearchTest, AMergeHeldByAnIgnoredColumnIsNeverFoundNorWritten) {
    const struct {
        const char* Name;
        Integer Ignored;
        bool Found;
    } Cases[] = {{"held by the ignored column", 2, false}, {"reaching into the ignored column", 3, true}};
    for (const auto& C : Cases)
        for (const bool LeftToRight : {false, true})
            for (const bool Backward : {false, true}) {
                SCOPED_TRACE(std::string(C.Name) + (LeftToRight ? ", left to right" : ", top to bottom") +
                             (Backward ? ", backward" : ""));
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(5);
                G->SetRowCount(5);
                G->SetCells(2, 2, u"key");
                G->MergeCells(2, 2, 2, 1);
                G->IgnoreColumns()->Add(C.Ignored);
                TFindParams P;
                if (LeftToRight) P.Include(fnDirectionLeftRight);
                if (Backward) P.Include(fnBackward);
                const TPoint Found = G->FindFirst(u"key", P);
                EXPECT_EQ(Found.X != -1, C.Found) << "found at " << Found.X << "," << Found.Y;
                Integer N = -1;
                G->FindAll(u"key", P, N);
                EXPECT_EQ(N, C.Found ? 1 : 0);
                EXPECT_EQ(G->Replace(u"key", u"kez", P), C.Found ? 1 : 0);
                EXPECT_EQ(Utf8(G->GridCells(2, 2)), C.Found ? "kez" : "key");
                Free(G);
            }
}

} // namespace
