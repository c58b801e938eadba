// The line indexes kept as distances in a treap: a line's index is the sum of
// the distances of the lines up to it in index order.

#include "grid/LineTree.h"

// Lines are nodes of a binary tree kept in index order, each holding its distance from the line
// before (the first from 0) and the sum of its subtree's distances. Searches go down adding up the
// distances to the left, and IndexOf gathers the same sum going up. Changing one distance
// therefore moves a line and all lines after it, with only the sums on the path to the root to
// correct. Attach and Detach split and merge the tree by priority and correct the distance of the
// line after.
TLineTree::THandle TLineTree::FirstFrom(Integer Index) const {
    THandle Line = FRoot, Found = None;
    Int64 Base = 0;
    while (Line != None) {
        const TNode& Node = FNodes[size_t(Line)];
        const Int64 At = Base + SumOf(Node.Left) + Node.Gap;
        if (At >= Index) {
            // This line qualifies, but an earlier one may too, so the search goes on to the left
            // with Base unchanged.
            Found = Line;
            Line = Node.Left;
        } else {
            Base = At;
            Line = Node.Right;
        }
    }
    return Found;
}

TLineTree::THandle TLineTree::Find(Integer Index) const {
    THandle Line = FRoot;
    Int64 Base = 0;
    while (Line != None) {
        const TNode& Node = FNodes[size_t(Line)];
        const Int64 At = Base + SumOf(Node.Left) + Node.Gap;
        if (At == Index) return Line;
        if (At > Index) {
            Line = Node.Left;
        } else {
            Base = At;
            Line = Node.Right;
        }
    }
    return None;
}

// The next line is the leftmost one of the right subtree, or else the first ancestor reached from
// its left side.
TLineTree::THandle TLineTree::Next(THandle Line) const {
    if (const THandle Right = FNodes[size_t(Line)].Right; Right != None) return Leftmost(Right);
    for (THandle Parent = FNodes[size_t(Line)].Parent; Parent != None; Parent = FNodes[size_t(Line)].Parent) {
        if (FNodes[size_t(Parent)].Left == Line) return Parent;
        Line = Parent;
    }
    return None;
}

Integer TLineTree::IndexOf(THandle Line) const {
    Int64 At = SumOf(FNodes[size_t(Line)].Left) + FNodes[size_t(Line)].Gap;
    for (THandle Parent = FNodes[size_t(Line)].Parent; Parent != None; Parent = FNodes[size_t(Line)].Parent) {
        const TNode& Node = FNodes[size_t(Parent)];
        // Coming up from the right, the parent and its left subtree lie before the line; coming up
        // from the left, they add nothing.
        if (Node.Right == Line) At += SumOf(Node.Left) + Node.Gap;
        Line = Parent;
    }
    return Integer(At);
}

TLineTree::THandle TLineTree::Insert(Integer Index) {
    THandle Line;
    if (!FFree.empty()) {
        Line = FFree.back();
        FFree.pop_back();
    } else {
        Line = THandle(FNodes.size());
        FNodes.emplace_back();
    }
    // xorshift: priorities need only be spread, not secret.
    FSeed ^= FSeed << 13;
    FSeed ^= FSeed >> 17;
    FSeed ^= FSeed << 5;
    FNodes[size_t(Line)].Priority = FSeed;
    Attach(Line, Index);
    return Line;
}

void TLineTree::Erase(THandle Line) {
    Detach(Line);
    Release(Line);
}

// The handle must be detached already: the next Insert hands it out again.
void TLineTree::Release(THandle Line) {
    FFree.push_back(Line);
}

// With lines at 3, 7 and 12, attaching at 10 gives the new line distance 10 - 7 = 3 and cuts that
// of the line at 12 from 5 to 2. A line already at Index falls in From and ends up at distance 0
// after the new one.
void TLineTree::Attach(THandle Line, Integer Index) {
    THandle Before, From;
    Split(FRoot, Index, 0, Before, From);
    TNode& Node = FNodes[size_t(Line)];
    Node.Left = Node.Right = Node.Parent = None;
    Node.Gap = Node.Sum = Int64(Index) - SumOf(Before);
    // The line after now counts from this one.
    if (From != None) AddToGap(Leftmost(From), -Node.Gap);
    FRoot = Merge(Merge(Before, Line), From);
    FNodes[size_t(FRoot)].Parent = None;
}

void TLineTree::Detach(THandle Line) {
    // The line after now counts from the one before.
    const Int64 Gap = FNodes[size_t(Line)].Gap;
    // This must come before the links change, since Next and AddToGap both follow them. Taking out
    // 7 from 3, 7 and 12 raises the last distance from 5 to 9, so that line stays at 12.
    if (const THandle After = Next(Line); After != None) AddToGap(After, Gap);
    // Its children, merged, take its place; the lines above lose its
    // distance.
    const TNode& Node = FNodes[size_t(Line)];
    const THandle Parent = Node.Parent;
    const THandle Children = Merge(Node.Left, Node.Right);
    // Merge leaves the Parent of its result alone, which here would still name the detached line.
    if (Children != None) FNodes[size_t(Children)].Parent = Parent;
    if (Parent == None)
        FRoot = Children;
    else if (FNodes[size_t(Parent)].Left == Line)
        FNodes[size_t(Parent)].Left = Children;
    else
        FNodes[size_t(Parent)].Right = Children;
    for (THandle Above = Parent; Above != None; Above = FNodes[size_t(Above)].Parent)
        FNodes[size_t(Above)].Sum -= Gap;
}

// With lines at 3, 7 and 12, Shift(5, 2) raises the distance of 7 from 4 to 6, giving 3, 9 and 14.
// A negative Delta must not exceed that distance, or the order breaks.
void TLineTree::Shift(Integer From, Integer Delta) {
    if (const THandle Line = FirstFrom(From); Line != None) AddToGap(Line, Delta);
}

void TLineTree::Clear() {
    FNodes.clear();
    FFree.clear();
    FRoot = None;
}

// The children's sums must be right already, so callers work from the bottom up.
void TLineTree::Update(THandle Line) {
    TNode& Node = FNodes[size_t(Line)];
    Node.Sum = Node.Gap + SumOf(Node.Left) + SumOf(Node.Right);
    if (Node.Left != None) FNodes[size_t(Node.Left)].Parent = Line;
    if (Node.Right != None) FNodes[size_t(Node.Right)].Parent = Line;
}

// Base is the index reached just before Root's subtree. Lines below Index go to Before, the others
// to From.
void TLineTree::Split(THandle Root, Int64 Index, Int64 Base, THandle& Before, THandle& From) {
    if (Root == None) {
        Before = From = None;
        return;
    }
    TNode& Node = FNodes[size_t(Root)];
    const Int64 At = Base + SumOf(Node.Left) + Node.Gap;
    if (At < Index) {
        THandle Rest;
        Split(Node.Right, Index, At, Rest, From);
        Node.Right = Rest;
        Before = Root;
    } else {
        THandle Rest;
        Split(Node.Left, Index, Base, Before, Rest);
        Node.Left = Rest;
        From = Root;
    }
    Update(Root);
    // Both parts must end as roots of their own, as AddToGap climbs until Parent is None.
    if (Before != None) FNodes[size_t(Before)].Parent = None;
    if (From != None) FNodes[size_t(From)].Parent = None;
}

// Every line of Before must precede those of After, as only priorities are compared here.
TLineTree::THandle TLineTree::Merge(THandle Before, THandle After) {
    if (Before == None) return After;
    if (After == None) return Before;
    if (FNodes[size_t(Before)].Priority > FNodes[size_t(After)].Priority) {
        const THandle Right = Merge(FNodes[size_t(Before)].Right, After);
        FNodes[size_t(Before)].Right = Right;
        Update(Before);
        return Before;
    }
    const THandle Left = Merge(Before, FNodes[size_t(After)].Left);
    FNodes[size_t(After)].Left = Left;
    Update(After);
    return After;
}

TLineTree::THandle TLineTree::Leftmost(THandle Root) const {
    while (FNodes[size_t(Root)].Left != None)
        Root = FNodes[size_t(Root)].Left;
    return Root;
}

void TLineTree::AddToGap(THandle Line, Int64 Delta) {
    FNodes[size_t(Line)].Gap += Delta;
    for (; Line != None; Line = FNodes[size_t(Line)].Parent)
        FNodes[size_t(Line)].Sum += Delta;
}
