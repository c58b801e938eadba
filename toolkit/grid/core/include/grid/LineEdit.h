#pragma once
// An edit of a grid's displayed rows (Rows) or of its real columns, seen as
// a window: lines before First stay, old lines First .. OldEnd - 1 become the
// new lines First .. NewEnd() - 1, and the lines from OldEnd on move along by
// the difference. Merged cells follow their cells through such an edit
// (CoreMerges.cpp): the merges on the lines the edit touches are read before
// it and laid again after it.
//
// The window is told in one of three forms:
// - OldOf: new line First + i holds old line OldOf[i] (-1: a new, empty line);
// - Exchanged: a few lines change places in a long window, each (old line,
//   new line); the other lines stay;
// - a moved block (Move): lines MovedFrom .. MovedFrom + MovedCount - 1
//   start at MovedTo after the move, the lines between closing up behind or
//   making room before them. The lines between keep their order and their
//   neighbours, so their merges stay as they are: only the block and the
//   lines beside its two places are looked at, whatever the distance.

#include "rtl/Types.h"

#include <utility>
#include <vector>

struct TLineEdit {
    bool Rows;
    Integer First, OldEnd;
    std::vector<Integer> OldOf;
    std::vector<std::pair<Integer, Integer>> Exchanged = {};
    Integer MovedFrom = 0, MovedCount = 0, MovedTo = 0;

    // Lines From .. From + Count - 1 moved to start at To (counted after the
    // move).
    static TLineEdit Move(bool Rows, Integer From, Integer Count, Integer To);
    bool IsMove() const { return MovedCount > 0; }
    bool IsExchange() const { return !Exchanged.empty(); }
    Integer NewEnd() const { return IsMove() || IsExchange() ? OldEnd : First + Integer(OldOf.size()); }
    // Whether new, empty lines come in (lines coming back from hiding).
    bool LinesComeIn() const;
    // The old lines (below Lines) whose merges the edit may change: for a
    // window given line by line every line of it and the line before and
    // after it, ascending; for exchanges the lines exchanged, as listed; for
    // a moved block its lines and the lines beside its old and its new
    // place, ascending.
    std::vector<Integer> LinesTouched(Integer Lines) const;
};

// An edit's lines both ways, each answered at no cost per line.
class TLineMap {
public:
    explicit TLineMap(const TLineEdit& Edit);
    // The new line of an old one, -1 when it leaves.
    Integer NewOf(Integer Old) const;
    // The old line at a new one, -1 for a new line.
    Integer OldOf(Integer New) const;

private:
    // An exchanged line's new place (FromOld) or its old one.
    Integer Exchanged(Integer Line, bool FromOld) const;
    const TLineEdit& FEdit;
    Integer FShift;
    // For a window given line by line: the new line of each old line of the
    // window (-1 when it leaves).
    std::vector<Integer> FNewInWindow;
};
