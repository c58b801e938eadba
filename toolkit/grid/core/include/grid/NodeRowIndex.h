#pragma once
// The real rows that hold nodes, ascending, with each node's enclosing node
// (the nearest node before it whose span covers it) found once and kept, so
// that the nodes whose spans cover a row are found by walking up from the
// nearest node before it, one enclosing node at a time, instead of over every
// row before it.
//
// A node covers the rows after it up to its reach (its last real row); a node
// reaching no further than itself covers none. If a node covers a row, it
// covers every node between them too: the nodes covering a row are the
// nearest node before it and the nodes enclosing that one, up the chain.
//
// The index is made from the grid's rows when first asked for and kept while
// rows are taken out (spans shrink with the rows they lose, so no node comes
// to cover another one it did not cover) or put in (rows without nodes: the
// nodes after them move along and find their enclosing nodes again when
// asked; the nodes before them keep theirs, as no span grew), and while two
// sibling blocks change places (told by the grid). A node that goes without
// its row leaves an entry that is no node any more: it covers nothing, and
// the chain still passes through it. Anything else (a new node, a span that
// grows, rows reordered otherwise, another node column) makes it forget,
// and it is made again when next asked for.

#include "rtl/Types.h"

#include <functional>
#include <vector>

class TNodeRowIndex {
public:
    // The last real row a node's span covers (the node's own row when it
    // covers none, or when the row holds no node any more).
    using TReach = std::function<Integer(Integer Real)>;

    bool Known() const { return FKnown; }
    Integer Column() const { return FColumn; }
    // The node rows, ascending (an entry may hold no node any more).
    const std::vector<Integer>& Rows() const { return FRows; }
    void Forget();
    // The node rows (ascending) of node column Column.
    void Make(std::vector<Integer> Rows, Integer Column);

    // Rows were taken out: every real row from From on went to NewRow(row),
    // -1 when it left. (Any other edit of the rows makes the index forget.)
    void RowsLeft(Integer From, const std::function<Integer(Integer)>& NewRow);
    // Rows without nodes came in at From: every real row from From on went
    // to NewRow(row).
    void RowsCameIn(Integer From, const std::function<Integer(Integer)>& NewRow);

    // Two blocks of real rows, First .. First + FirstCount - 1 and Second
    // .. Second + SecondCount - 1 (the first before the second), changed
    // places: whole sibling spans, so that no span reaches from one block
    // or the rows between them into another. Costs the entries of the two
    // blocks, and those between them only when the blocks differ in size.
    void BlocksExchanged(Integer First, Integer FirstCount, Integer Second, Integer SecondCount);

    // The nodes before Real whose spans cover it, nearest first, until Visit
    // answers false.
    void ForEachEnclosing(Integer Real, const TReach& Reach, const std::function<bool(Integer)>& Visit);

private:
    // The position of the entry enclosing the entry at Pos, -1 when none.
    Integer EnclosingPos(Integer Pos, const TReach& Reach);

    static constexpr Integer Unknown = -2;
    bool FKnown = false;
    Integer FColumn = -1;
    std::vector<Integer> FRows;
    // Per entry: the position of its enclosing entry, -1 or Unknown.
    std::vector<Integer> FEnclosing;
};
