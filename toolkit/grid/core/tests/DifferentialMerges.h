#pragma once
// The merged cells of the differential sequence's plain model: each merge
// holds its rows and columns by identity, hidden rows among them, and
// follows them through every edit by the rules the grid lays merges by.
//
// - A merge stays while its displayed rows and its columns stand together
//   and in order; rows or columns that come in among them (new ones, rows
//   coming back from hiding) join it. Torn apart, it splits, each cell
//   showing its own text.
// - A row coming in among them that holds another merge over one of its
//   columns keeps that merge: it does not join, and the merge is torn.
// - A hidden row stays in its merge, which shows over its displayed rows;
//   back next to them, in its place, it takes its place again. Rows coming
//   back away from them leave the merge, unless they bring the first row
//   back: then the rows that stood in for it give it up.
// - While the first row is hidden, the merge's first displayed row stands
//   in for it and shows the merge's text, also as the one cell of the merge
//   on display and also when the rows come back after all of them were
//   hidden.
// - A first cell that came in place of one that went shows the merge's text
//   over its own also as the one cell of the merge on display.
// - When the displayed rows are torn apart while the first row is hidden,
//   the rows that stood in give the merge up; it waits in its hidden rows.
// - A hidden column stays in its merge. A column coming in among the
//   columns of a merge none of whose rows is displayed splits it; one that
//   joins a merge leaves its hidden rows out of it, but for the rows a
//   contracted node hides: those take it, the node opening to its rows as
//   they would stand had it been open.
// - The first cell holds the merge's text as its own; when the first row or
//   column goes for good the text passes to the new first cell, which shows
//   it over its own text and loses it when the merge splits.
// - A merge narrowed for good to one cell (its other rows and columns gone,
//   none of them hidden) is no merge any more: the cell keeps the text it
//   shows as its own, and what it held aside is gone; a merge made over it
//   later shows that text.
//
// Behind these: a text the user wrote is never lost nor shown again once
// overwritten; hiding, filtering and grouping tear nothing, the merge comes
// back whole with its text; removing rows or columns tears for good.

#include "rtl/Types.h"

#include <functional>
#include <set>
#include <vector>

// The lines of the model at one moment: the displayed rows in order, the
// hidden rows, the real columns in order, all by identity.
struct TModelLines {
    std::vector<Integer> Shown;
    std::set<Integer> Hidden;
    std::set<Integer> UnderNodes; // the hidden rows a contracted node hides
    std::vector<Integer> Cols;
};

struct TModelMerge {
    std::vector<Integer> Rows, Cols; // identities, in order; hidden rows included
    String Text;
    // The first cell's own text is the merge's text (else that first cell
    // came in place of one that went, and keeps its own aside).
    bool FirstHolds = true;
};

// A cell given a merge's text as its own.
struct TModelHandedText {
    Integer RowId, ColId;
    String Text;
};

class TModelMerges {
public:
    void Add(TModelMerge Merge) { Merges.push_back(std::move(Merge)); }
    // Follows an edit from Before to After; identities from FreshFrom on are
    // new lines. Answers the cells given a merge's text.
    std::vector<TModelHandedText> Settle(const TModelLines& Before, const TModelLines& After,
                                         Integer FreshFrom);
    const std::vector<TModelMerge>& All() const { return Merges; }
    std::vector<TModelMerge>& All() { return Merges; }
    // The merge holding the cell, also while it shows alone; null for none.
    TModelMerge* Holding(Integer RowId, Integer ColId);

private:
    bool SettleRows(TModelMerge& M, const TModelLines& Before, const TModelLines& After, Integer FreshFrom,
                    const std::function<bool(Integer)>& HeldElsewhere);
    bool SettleCols(TModelMerge& M, const TModelLines& After, Integer FreshFrom);
    std::vector<TModelMerge> Merges;
};
