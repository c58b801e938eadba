// Replace over seeded grids with hidden rows and columns, each option set
// checked against a plain model of the cells by real row and column.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Folds only a to z and keeps the length, so a position found in the folded copy is the same
// position in the original text.
String Upper(String S) {
    for (auto& Ch : S)
        if (Ch >= u'a' && Ch <= u'z') Ch = char16_t(Ch - u'a' + u'A');
    return S;
}

// Searches a folded copy but copies the gaps from Old, so text between matches keeps its case.
// With case ignored, "xAbab", key "ab" and new "Q" match at 1 and 3 and give "xQQ". Key must not
// be empty: the search would then find the same position for ever.
String ReplacedInModel(const String& Old, const String& Key, const String& New, bool MatchCase) {
    const String Folded = MatchCase ? Old : Upper(Old);
    const String K = MatchCase ? Key : Upper(Key);
    String Out;
    size_t From = 0;
    // The next search starts behind the match in the old text, so matches don't overlap and
    // inserted text is not searched again, even when New holds the key, as "abAB" does.
    for (size_t Pos = Folded.find(K); Pos != String::npos; Pos = Folded.find(K, Pos + K.size())) {
        Out.append(Old, From, Pos - From);
        Out += New;
        From = Pos + K.size();
    }
    // Without a match From is still 0 and this copies the whole of Old.
    Out.append(Old, From, String::npos);
    return Out;
}

// Each seed fills a grid and a model alike, then hides lines and draws options, and a single
// Replace must return the model's count and leave every cell as the model has it.
TEST_F(CoreTest, ReplaceWritesTheCellsTheModelPicks) {
    static const char16_t* Parts[] = {u"a", u"A", u"b", u"B", u"x", u"ab"};
    for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
        std::mt19937 Random(Seed);
        // Gives 0 to Count - 1, so Count must be above 0. The draws share one generator: adding or
        // moving one changes what the rest of that seed tests.
        const auto Pick = [&](Integer Count) { return Integer(Random() % uint32_t(Count)); };
        auto* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        const Integer Rows = 3 + Pick(6), Cols = 3 + Pick(4);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        std::vector<std::vector<String>> Model{size_t(Rows), std::vector<String>(size_t(Cols))};
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) {
                String T;
                // Up to three parts, so a cell may be empty, and "a" followed by "b" makes a match
                // across two parts.
                for (Integer n = Pick(4); n > 0; --n) T += Parts[Pick(6)];
                Model[size_t(r)][size_t(c)] = T;
                G->SetCells(c, r, T);
            }
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        std::vector<bool> HiddenCol(static_cast<size_t>(Cols)), HiddenRow(static_cast<size_t>(Rows));
        std::string Log;
        if (Pick(2)) {
            // Picks from 1 to Cols - 2, so neither the fixed column nor the last one is hidden and
            // a normal column stays in view.
            const Integer c = 1 + Pick(Cols - 2);
            G->HideColumn(c);
            HiddenCol[size_t(c)] = true;
            Log += "hide col " + std::to_string(c) + " ";
        }
        if (Pick(2)) {
            const Integer r = 1 + Pick(Rows - 2);
            G->HideRows(r, r);
            HiddenRow[size_t(r)] = true;
            Log += "hide row " + std::to_string(r) + " ";
        }
        TFindParams Params;
        // Start is drawn only when Full is false, so the two are never set together.
        const bool MatchCase = Pick(2), Full = Pick(3) == 0, Start = !Full && Pick(3) == 0;
        const bool HidCols = Pick(2), HidRows = Pick(2), Backward = Pick(2), LeftRight = Pick(2);
        if (MatchCase) Params.Include(fnMatchCase);
        if (Full) Params.Include(fnMatchFull);
        if (Start) Params.Include(fnMatchStart);
        if (HidCols) Params.Include(fnIncludeHiddenColumns);
        if (HidRows) Params.Include(fnIncludeHiddenRows);
        if (Backward) Params.Include(fnBackward);
        if (LeftRight) Params.Include(fnDirectionLeftRight);
        Log += "case " + std::to_string(MatchCase) + " full " + std::to_string(Full) + " start " +
               std::to_string(Start) + " hidcols " + std::to_string(HidCols) + " hidrows " + std::to_string(HidRows) +
               " back " + std::to_string(Backward) + " lr " + std::to_string(LeftRight);
                static const char16_t* News[] = {u"Q", u"abAB", u"", u"b"};
        const String Key = Pick(3) ? String(u"ab") : String(u"A"), New = News[Pick(4)];
        Log += " key " + Utf8(Key) + " new " + Utf8(New);
        SCOPED_TRACE("seed " + std::to_string(Seed) + ": " + Log);
        Integer Expected = 0;
        for (Integer r = 1; r < Rows; ++r)
            for (Integer c = 1; c < Cols; ++c) {
                // Direction plays no part in the model: the same cells must change whichever way
                // the scan runs.
                if ((HiddenCol[size_t(c)] && !HidCols) || (HiddenRow[size_t(r)] && !HidRows)) continue;
                String& T = Model[size_t(r)][size_t(c)];
                const String F = MatchCase ? T : Upper(T), K = MatchCase ? Key : Upper(Key);
                // rfind from position 0 can match only at the start of the text.
                const bool Hit = Full ? F == K : Start ? F.rfind(K, 0) == 0 : F.find(K) != String::npos;
                if (!Hit) continue;
                // A start match picks the cell, but every occurrence in it is replaced: "abxab"
                // with key "ab" and new "Q" becomes "QxQ".
                const String After = ReplacedInModel(T, Key, New, MatchCase);
                // Counts changed cells, not occurrences.
                if (After != T) ++Expected;
                T = After;
            }
        EXPECT_EQ(G->Replace(Key, New, Params), Expected);
        // Covers the fixed and hidden lines too, where a skipped cell must still hold its old
        // text.
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c)
                EXPECT_EQ(Utf8(G->AllCells(c, r)), Utf8(Model[size_t(r)][size_t(c)])) << "cell " << c << "," << r;
    }
}


// Find from (-1,-1) on, each time from the last answer, visits the model's
// matches in scan order, by displayed or real index as the options ask.
TEST_F(CoreTest, FindVisitsTheModelsMatchesInScanOrder) {
    static const char16_t* Parts[] = {u"a", u"A", u"b", u"x", u"ab"};
    for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Count) { return Integer(Random() % uint32_t(Count)); };
        auto* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        const Integer Rows = 3 + Pick(6), Cols = 3 + Pick(4);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        std::vector<std::vector<String>> Model{size_t(Rows), std::vector<String>(size_t(Cols))};
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) {
                String T;
                // At most two parts. "A" then "b" gives "Ab", a match only when case is ignored.
                for (Integer n = Pick(3); n > 0; --n) T += Parts[Pick(5)];
                Model[size_t(r)][size_t(c)] = T;
                G->SetCells(c, r, T);
            }
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        // -1 stands for no hidden line.
        Integer HidCol = -1, HidRow = -1;
        if (Pick(2)) G->HideColumn(HidCol = 1 + Pick(Cols - 2));
        if (Pick(2)) {
            HidRow = 1 + Pick(Rows - 2);
            G->HideRows(HidRow, HidRow);
        }
        TFindParams Params;
        const bool MatchCase = Pick(2), HidCols = Pick(2), HidRows = Pick(2), Backward = Pick(2), LeftRight = Pick(2);
        if (MatchCase) Params.Include(fnMatchCase);
        if (HidCols) Params.Include(fnIncludeHiddenColumns);
        if (HidRows) Params.Include(fnIncludeHiddenRows);
        if (Backward) Params.Include(fnBackward);
        if (LeftRight) Params.Include(fnDirectionLeftRight);
        SCOPED_TRACE("seed " + std::to_string(Seed) + " hidcol " + std::to_string(HidCol) + " hidrow " +
                     std::to_string(HidRow) + " case " + std::to_string(MatchCase) + " hidcols " +
                     std::to_string(HidCols) + " hidrows " + std::to_string(HidRows) + " back " +
                     std::to_string(Backward) + " lr " + std::to_string(LeftRight));
        // The answered index of real (c, r), or -1 when out of the range.
        const auto AnsweredCol = [&](Integer c) { return HidCols ? c : c == HidCol ? -1 : c > HidCol && HidCol >= 0 ? c - 1 : c; };
        // With row 2 hidden and not included, real rows 1, 2, 3 are answered as 1, -1, 2. The test
        // for HidRow >= 0 keeps rows from shifting when none is hidden.
        const auto AnsweredRow = [&](Integer r) { return HidRows ? r : r == HidRow ? -1 : r > HidRow && HidRow >= 0 ? r - 1 : r; };
        std::vector<std::pair<Integer, Integer>> Expected; // (col, row) as answered
        for (Integer r = 1; r < Rows; ++r)
            for (Integer c = 1; c < Cols; ++c) {
                const Integer AC = AnsweredCol(c), AR = AnsweredRow(r);
                if (AC < 0 || AR < 0) continue;
                const String& T = Model[size_t(r)][size_t(c)];
                if ((MatchCase ? T : Upper(T)).find(MatchCase ? String(u"ab") : String(u"AB")) != String::npos)
                    Expected.emplace_back(AC, AR);
            }
        // Pairs compare by column first, so the plain order runs down each column; left-right
        // swaps the key to go along each row. Matches (1,3) and (2,1) stay so in the first case
        // and change places in the second.
        std::sort(Expected.begin(), Expected.end(), [&](const auto& A, const auto& B) {
            return LeftRight ? std::make_pair(A.second, A.first) < std::make_pair(B.second, B.first) : A < B;
        });
        if (Backward) std::reverse(Expected.begin(), Expected.end());
        std::vector<std::pair<Integer, Integer>> Visited;
        // The cap ends the loop if Find keeps answering without getting to the end. At most 7 by 5
        // normal cells can match, so a correct run stays far below 200.
        for (TPoint At = G->Find(TPoint{-1, -1}, u"ab", Params); At.X != -1 && Visited.size() < 200;
             At = G->Find(At, u"ab", Params))
            Visited.emplace_back(At.X, At.Y);
        // Compares order as well as content, so a skipped, repeated or misplaced match fails.
        EXPECT_EQ(Visited, Expected);
    }
}

} // namespace
