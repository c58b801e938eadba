// Seeded chains of Find, FindAll and Replace under every combination of the
// matching and reach options, among hidden rows, hidden columns, a filter
// and cell writes, checked against a plain table of texts by real row and
// real column: the count, the first match in scan order and every cell of
// the grid, hidden ones included, after each step.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Runs seeded random chains of grid calls and keeps a plain table of what the grid should then
// hold. A chain fills grid and table alike; each step may hide or show rows or columns, write a
// cell, or search or replace, and the table is updated by its own simple rules. The table is
// indexed by real row and column, so displayed positions are converted before they touch it. After
// a step the whole grid is compared with the table, and the first difference ends the chain with
// its step number and the calls made so far.
const char16_t* const Words[] = {u"",     u"a",         u"A",           u"ab",   u"bA",
                                 u"aXa",  u"b",         u"12",          u"xx",   u"aaa",
                                 u"café", u"<b>a</b>b", u"Ca<i>fé</i>", u"CAFE", u"é<BR>b"};
const Integer WordCount = Integer(std::size(Words));
// Searches for the options that fold the compared text or match whole cells
// (filter expressions), and replacements none of them finds again.
const char16_t* const FoldedSearches[] = {u"cafe", u"CAFÉ", u"ab", u"a*", u"*b*", u"é", u"b", u"fe", u""};
const char16_t* const FoldedReplacements[] = {u"#", u"Q", u"<u>#</u>"};
// All searches here are ASCII, so the table's own matching needs to fold only a to z. This list
// and the next are drawn with Pick(8) and Pick(5); a longer list needs those numbers raised too,
// or its new entries are never drawn.
const char16_t* const Searches[] = {u"a", u"A", u"ab", u"b", u"x", u"", u"aa", u"12"};
const char16_t* const Replacements[] = {u"", u"a", u"aa", u"Q", u"b"};

// One chain on one grid. The grid is borrowed, not freed here, and must outlive the chain. Run
// sets up the table afresh but does not clear Log or Error, so each chain takes a new object.
class TSearchChain {
public:
    TSearchChain(TTestCore* AGrid, uint32_t Seed) : Grid(AGrid), Random(Seed) {}

    // Returns an empty string when all steps agree. Sizes are 4 to 15 rows and 3 to 6 columns,
    // which leaves the hiding steps something to hide while a row and a column besides the first
    // stay displayed.
    std::string Run(int Steps) {
        Rows = 4 + Pick(12);
        Cols = 3 + Pick(4);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Text.assign(size_t(Rows), std::vector<String>(size_t(Cols)));
        RowHidden.assign(size_t(Rows), false);
        ColHidden.assign(size_t(Cols), false);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) {
                Text[size_t(r)][size_t(c)] = Words[Pick(WordCount)];
                Grid->SetCells(c, r, Text[size_t(r)][size_t(c)]);
            }
        for (int Step = 0; Step < Steps && Error.empty(); ++Step) {
            DoStep();
            if (Error.empty()) CheckCells();
            // The log is added once, here, because a failure also ends the loop; the calls listed
            // can be repeated by hand to reach the same state.
            if (!Error.empty()) Error = "step " + std::to_string(Step) + ": " + Error + "\n" + Log.str();
        }
        return Error;
    }

private:
    // Gives 0 to N - 1, so N must be at least 1. Every draw moves the generator on: adding,
    // dropping or reordering a draw changes what all seeds do from there.
    Integer Pick(Integer N) { return Integer(std::uniform_int_distribution<Integer>(0, N - 1)(Random)); }
    // Keeps the first failure; later ones in the same step are often only its consequences.
    void Fail(const std::string& What) {
        if (Error.empty()) Error = What;
    }
    // Changes a to z only and keeps the length, so a position found in the folded text is also the
    // position in the original. ReplaceAll relies on this.
    static String Upper(String S) {
        for (char16_t& ch : S)
            if (ch >= u'a' && ch <= u'z') ch = char16_t(ch - 32);
        return S;
    }
    // Every occurrence replaced, compared as the search compares.
    static String ReplaceAll(const String& S, const String& From, const String& To, bool MatchCase) {
        // An empty search matches the empty cells, and replaces them whole.
        if (From.empty()) return S.empty() ? To : S;
        const String U = MatchCase ? S : Upper(S), F = MatchCase ? From : Upper(From);
        String Out;
        size_t i = 0;
        for (;;) {
            const size_t p = U.find(F, i);
            if (p == String::npos) break;
            Out += S.substr(i, p - i) + To;
            // Goes on after the match in the old text, so inserted text is not searched again:
            // "aaa" with "aa" replaced by "Q" gives "Qa", and "aXa" with "a" replaced by "aa"
            // gives "aaXaa".
            i = p + From.size();
        }
        return Out + S.substr(i);
    }
    bool Matches(const String& Cell, const String& S, TFindParams P) const {
        // An empty search ignores the other options. Below, fnMatchFull is tested before
        // fnMatchStart and so wins when both are set.
        if (S.empty()) return Cell.empty();
        const String C = P.Contains(fnMatchCase) ? Cell : Upper(Cell);
        const String T = P.Contains(fnMatchCase) ? S : Upper(S);
        if (P.Contains(fnMatchFull)) return C == T;
        const size_t p = C.find(T);
        return P.Contains(fnMatchStart) ? p == 0 : p != String::npos;
    }
    // The cells a search visits, in scan order, as (real column, real row).
    std::vector<std::pair<Integer, Integer>> ScanOrder(TFindParams P) const {
        std::vector<Integer> Rs, Cs;
        for (Integer r = 1; r < Rows; ++r)
            if (!RowHidden[size_t(r)] || P.Contains(fnIncludeHiddenRows)) Rs.push_back(r);
        for (Integer c = 1; c < Cols; ++c)
            if (!ColHidden[size_t(c)] || P.Contains(fnIncludeHiddenColumns)) Cs.push_back(c);
        std::vector<std::pair<Integer, Integer>> Out;
        if (P.Contains(fnDirectionLeftRight)) {
            for (const Integer r : Rs)
                for (const Integer c : Cs)
                    Out.emplace_back(c, r);
        } else {
            for (const Integer c : Cs)
                for (const Integer r : Rs)
                    Out.emplace_back(c, r);
        }
        // Reverses the finished list, so a backward search starts at the last column and last row
        // in either direction.
        if (P.Contains(fnBackward)) std::reverse(Out.begin(), Out.end());
        return Out;
    }
    Integer ShownRows() const { return Integer(std::count(RowHidden.begin(), RowHidden.end(), false)); }
    Integer ShownCols() const { return Integer(std::count(ColHidden.begin(), ColHidden.end(), false)); }

    void DoStep() {
        switch (Pick(9)) {
        case 0: { // hide a real row range
            const Integer From = 1 + Pick(Rows - 1), To = std::min(Rows - 1, From + Pick(2));
            Integer Hiding = 0;
            // Counts only rows not hidden yet, as the range may overlap hidden ones.
            for (Integer r = From; r <= To; ++r)
                Hiding += !RowHidden[size_t(r)];
            // Row 0 and at least one more row must stay displayed, or the cell write step would
            // call Pick(0). With 4 rows and row 1 hidden, 3 are shown; hiding rows 2 and 3 would
            // leave 1, so the step does nothing.
            if (ShownRows() - Hiding < 2) return;
            Log << "HideRows(" << From << "," << To << ")\n";
            Grid->HideRows(From, To);
            for (Integer r = From; r <= To; ++r)
                RowHidden[size_t(r)] = true;
            return;
        }
        case 1: { // show a hidden row
            const Integer r = 1 + Pick(Rows - 1);
            if (!RowHidden[size_t(r)]) return;
            Log << "UnHideRows(" << r << "," << r << ")\n";
            Grid->UnHideRows(r, r);
            RowHidden[size_t(r)] = false;
            return;
        }
        case 2: { // hide or show a real column
            const Integer c = 1 + Pick(Cols - 1);
            if (ColHidden[size_t(c)]) {
                Log << "UnHideColumns(" << c << ")\n";
                Grid->UnHideColumns(c, c);
                ColHidden[size_t(c)] = false;
            } else {
                // Needs three shown columns before hiding one, so that column 0 and another
                // remain.
                if (ShownCols() < 3) return;
                Log << "HideColumns(" << c << ")\n";
                Grid->HideColumns(c, c);
                ColHidden[size_t(c)] = true;
            }
            return;
        }
        case 3: { // a cell write by real column on a displayed row
            const Integer d = 1 + Pick(Grid->RowCount() - 1);
            // Taken before the write: the grid is given the displayed row d, the table needs the
            // real row r.
            const Integer r = Grid->RealRowIndex(d);
            const Integer c = Pick(Cols);
            const String W = Words[Pick(WordCount)];
            Log << "SetCells(" << c << "," << d << ")=" << Utf8(W) << "\n";
            Grid->SetCells(c, d, W);
            Text[size_t(r)][size_t(c)] = W;
            return;
        }
        case 4:
        case 5: { // FindAll
            const TFindParams P = PickParams();
            const String S = Searches[Pick(8)];
            Log << "FindAll(" << Utf8(S) << "," << ParamsText(P) << ")\n";
            // No true count is negative, so a count left unset cannot pass as zero matches.
            Integer N = -1;
            const TPoint First = Grid->FindAll(S, P, N);
            Integer Expected = 0;
            std::pair<Integer, Integer> ExpectedFirst{-1, -1};
            for (const auto& [c, r] : ScanOrder(P))
                if (Matches(Text[size_t(r)][size_t(c)], S, P)) {
                    if (Expected++ == 0) ExpectedFirst = {c, r};
                }
            if (N != Expected) return Fail("count " + std::to_string(N) + " not " + std::to_string(Expected));
            if (Expected == 0) {
                if (First.X != -1 || First.Y != -1) Fail("found a cell where none matches");
                return;
            }
            // The answer's column is displayed unless hidden columns are searched,
            // its row displayed unless hidden rows are.
            const Integer c = P.Contains(fnIncludeHiddenColumns) ? First.X : Grid->RealColIndex(First.X);
            const Integer r = P.Contains(fnIncludeHiddenRows) ? First.Y : Grid->RealRowIndex(First.Y);
            if (c != ExpectedFirst.first || r != ExpectedFirst.second)
                Fail("first (" + std::to_string(c) + "," + std::to_string(r) + ") not (" +
                     std::to_string(ExpectedFirst.first) + "," + std::to_string(ExpectedFirst.second) + ")");
            return;
        }
        case 6:
        case 7: { // Replace
            const TFindParams P = PickParams();
            const String S = Searches[Pick(8)];
            const String W = Replacements[Pick(5)];
            Log << "Replace(" << Utf8(S) << "," << Utf8(W) << "," << ParamsText(P) << ")\n";
            const Integer N = Grid->Replace(S, W, P);
            Integer Expected = 0;
            for (const auto& [c, r] : ScanOrder(P)) {
                String& T = Text[size_t(r)][size_t(c)];
                if (!Matches(T, S, P)) continue;
                // Only a cell whose text changes counts.
                const String New = ReplaceAll(T, S, W, P.Contains(fnMatchCase));
                // Ignoring case, "A" replaced by "a" leaves a cell "a" as it was and adds 0, while
                // a cell "A" adds 1.
                Expected += New != T;
                T = New;
            }
            if (N != Expected) Fail("replaced " + std::to_string(N) + " not " + std::to_string(Expected));
            return;
        }
        case 8: { // Replace writes what Find matches, under the folding options
            // The table's matching knows nothing of accents, tags or expressions, so here the
            // grid's calls are checked against each other: cells found before, cells replaced and
            // cells changed must be equal in number, and a second search must find none.
            TFindParams P = PickParams();
            for (const TFindParameters O : {fnIgnoreAccents, fnIgnoreHTMLTags, fnMatchRegular})
                if (Pick(2) == 0) P.Include(O);
            const String S = FoldedSearches[Pick(Integer(std::size(FoldedSearches)))];
            const String W = FoldedReplacements[Pick(Integer(std::size(FoldedReplacements)))];
            Log << "Replace(" << Utf8(S) << "," << Utf8(W) << "," << ParamsText(P) << ")\n";
            Integer Found = -1, Left = -1;
            Grid->FindAll(S, P, Found);
            const Integer N = Grid->Replace(S, W, P);
            Grid->FindAll(S, P, Left);
            // Every cell found is written once, and only those.
            Integer Changed = 0;
            for (Integer r = 0; r < Rows; ++r)
                for (Integer c = 0; c < Cols; ++c) {
                    String& T = Text[size_t(r)][size_t(c)];
                    Changed += Grid->AllCells(c, r) != T;
                    // Takes the grid's text over into the table, so CheckCells and the later steps
                    // go on from what the replace wrote.
                    T = Grid->AllCells(c, r);
                }
            if (N != Found) Fail("replaced " + std::to_string(N) + ", found " + std::to_string(Found));
            if (Changed != Found)
                Fail("changed " + std::to_string(Changed) + ", found " + std::to_string(Found));
            if (Left != 0) Fail("found " + std::to_string(Left) + " after the replace");
            return;
        }
        }
    }
    TFindParams PickParams() {
        TFindParams P;
        const TFindParameters Options[] = {
            fnMatchCase,          fnMatchFull,         fnMatchStart,          fnBackward,
            fnDirectionLeftRight, fnIncludeHiddenRows, fnIncludeHiddenColumns};
        for (const TFindParameters O : Options)
            if (Pick(3) == 0) P.Include(O);
        return P;
    }
    static std::string ParamsText(TFindParams P) {
        std::string S;
        // Indexed by the numeric value of the option, so the order and the bound of 17 must follow
        // the enumeration. An empty name adds only a space. Used for the log alone.
        const char* Names[] = {"case", "full", "regular", "lr", "start", "", "",      "",       "",
                               "html", "back", "hcols",   "",   "",      "", "hrows", "accents"};
        for (int i = 0; i < 17; ++i)
            if (P.Contains(TFindParameters(i))) S += std::string(Names[i]) + " ";
        return S;
    }
    // Compares sizes first, so that the cell reads below use indexes the grid has. AllCells reads
    // by real column and row, which brings hidden cells into the comparison.
    void CheckCells() {
        if (Grid->TotalRowCount() != Rows) return Fail("TotalRowCount");
        if (Grid->ColCount() + Grid->NumHiddenColumns() != Cols) return Fail("column count");
        for (Integer r = 0; r < Rows; ++r) {
            if (Grid->IsHiddenRow(r) != RowHidden[size_t(r)])
                return Fail("row " + std::to_string(r) + " hidden state");
            for (Integer c = 0; c < Cols; ++c)
                if (Grid->AllCells(c, r) != Text[size_t(r)][size_t(c)])
                    return Fail("cell (" + std::to_string(c) + "," + std::to_string(r) + ") reads " +
                                Utf8(Grid->AllCells(c, r)) + " not " + Utf8(Text[size_t(r)][size_t(c)]));
        }
    }

    TTestCore* Grid;
    std::mt19937 Random;
    Integer Rows = 0, Cols = 0;
    std::vector<std::vector<String>> Text;
    std::vector<bool> RowHidden, ColHidden;
    std::ostringstream Log;
    std::string Error;
};

class SearchChainTest : public CoreTest {};

TEST_F(SearchChainTest, FindAllAndReplaceAgreeWithATableOfTextsUnderEveryOption) {
    // Runs seeds 1 to 60 by default. To repeat one failing seed, say 37, set SEARCH_CHAIN_FIRST to
    // 37 and SEARCH_CHAIN_SEEDS to 1.
    uint32_t First = 1, Seeds = 60;
    if (const char* S = std::getenv("SEARCH_CHAIN_SEEDS")) Seeds = uint32_t(std::atoi(S));
    if (const char* S = std::getenv("SEARCH_CHAIN_FIRST")) First = uint32_t(std::atoi(S));
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        // A new grid for each seed, so no hidden rows or texts carry over and a seed gives the
        // same chain when run alone.
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        const std::string Error = TSearchChain(Grid, Seed).Run(80);
        ASSERT_EQ(Error, "") << "seed " << Seed;
    }
}

} // namespace
