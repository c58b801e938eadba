#pragma once
// What the grouping tests compare: a grid that puts the rows of a grouping
// in (and takes those of a sub-grouping out) one at a time, as the walks
// over the rows meet them, and everything grouping touches as one text.

#include "CoreTestSupport.h"

class TOneByOneGroupingCore : public TTestCore {
public:
    using TTestCore::TTestCore;

protected:
    bool GroupsInOnePass() override { return false; }
};

// Per row its cells, height, node (span, state, level), summary mark,
// records' colours, flags and whether each record names its own cell; then
// the current cell and the cell controls' rows. The records of a floating
// footer row are left out: putting rows in one at a time gives it an empty
// record in the node column when the last group's node is made over it,
// before the last summary row goes in above it.
String GroupedState(TTestCore* G);
