// The node index told that two sibling blocks changed places answers as one
// made afresh over the rows in their new order: the same node rows, and for
// every row the same enclosing nodes. Seeded trees of nested nodes, with
// blocks side by side (a row move) and apart (two siblings swapping over the
// rows between them), of equal and of different sizes, the enclosing nodes
// asked for before the exchange so that the kept ones are followed too.

#include "grid/NodeRowIndex.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// A row of a tree: a plain row, or a node with the units of its span.
struct TUnit {
    bool Node = false;
    std::vector<TUnit> Children;
};

std::vector<TUnit> GrowUnits(std::mt19937& Random, int Depth) {
    std::vector<TUnit> Units(size_t(std::uniform_int_distribution<int>(0, 5)(Random)));
    for (TUnit& U : Units) {
        U.Node = std::uniform_int_distribution<int>(0, 2)(Random) > 0;
        if (U.Node && Depth < 3) U.Children = GrowUnits(Random, Depth + 1);
    }
    return Units;
}

// The rows as laid out: each row's reach (its last real row; a plain row's
// is its own), whether it holds a node, and each unit's first row.
struct TLayout {
    std::vector<int> Reach;
    std::vector<bool> Node;
    std::map<const TUnit*, int> Start;
};

void LayOut(const std::vector<TUnit>& Units, TLayout& Out) {
    for (const TUnit& U : Units) {
        const size_t Row = Out.Reach.size();
        Out.Start[&U] = int(Row);
        Out.Reach.push_back(0);
        Out.Node.push_back(U.Node);
        LayOut(U.Children, Out);
        Out.Reach[Row] = int(Out.Reach.size()) - 1;
    }
}

TLayout LayOut(const std::vector<TUnit>& Units) {
    TLayout Out;
    LayOut(Units, Out);
    return Out;
}

TNodeRowIndex IndexOf(const TLayout& L) {
    std::vector<Integer> Rows;
    for (size_t r = 0; r < L.Node.size(); ++r)
        if (L.Node[r]) Rows.push_back(Integer(r));
    TNodeRowIndex Index;
    Index.Make(std::move(Rows), 1);
    return Index;
}

// Every row with the nodes enclosing it, nearest first.
std::string Enclosing(TNodeRowIndex& Index, const TLayout& L) {
    std::string Out;
    for (Integer r = 0; r < Integer(L.Reach.size()); ++r) {
        Out += std::to_string(r) + ":";
        Index.ForEachEnclosing(
            r, [&L](Integer Row) { return Integer(L.Reach[size_t(Row)]); },
            [&Out](Integer Row) {
                Out += " " + std::to_string(Row);
                return true;
            });
        Out += "\n";
    }
    return Out;
}

// The sibling list of some node (or the top level) of Units, picked at random.
std::vector<TUnit>& SomeSiblings(std::vector<TUnit>& Units, std::mt19937& Random) {
    for (TUnit& U : Units)
        if (!U.Children.empty() && std::uniform_int_distribution<int>(0, 2)(Random) == 0)
            return SomeSiblings(U.Children, Random);
    return Units;
}

TEST(NodeRowIndexTest, SiblingBlocksExchangedLeaveTheIndexAsIfMadeAfresh) {
    int Exchanges = 0;
    for (unsigned Seed = 1; Seed <= 600; ++Seed) {
        std::mt19937 Random(Seed);
        std::vector<TUnit> Tree = GrowUnits(Random, 0);
        // A row before the tree, so that the first block need not start at 0.
        Tree.insert(Tree.begin(), TUnit{});
        std::vector<TUnit>& Siblings = SomeSiblings(Tree, Random);
        if (Siblings.size() < 2) continue;
        // Blocks of whole siblings, A = [a0, a1) before B = [b0, b1): side
        // by side or apart.
        const auto Pick = [&Random](size_t Lo, size_t Hi) {
            return std::uniform_int_distribution<size_t>(Lo, Hi)(Random);
        };
        const size_t a0 = Pick(0, Siblings.size() - 2), a1 = Pick(a0 + 1, Siblings.size() - 1);
        const size_t b0 = Pick(0, 1) == 0 ? a1 : Pick(a1, Siblings.size() - 1), b1 = Pick(b0 + 1, Siblings.size());

        const TLayout Old = LayOut(Tree);
        const auto RowOf = [&](size_t Sibling) {
            return Sibling < Siblings.size() ? Old.Start.at(&Siblings[Sibling])
                                             : Old.Reach[size_t(Old.Start.at(&Siblings.back()))] + 1;
        };
        const Integer First = RowOf(a0), FirstCount = RowOf(a1) - First;
        const Integer Second = RowOf(b0), SecondCount = RowOf(b1) - Second;
        TNodeRowIndex Kept = IndexOf(Old);
        Enclosing(Kept, Old);

        std::vector<TUnit> Exchanged(Siblings.begin(), Siblings.begin() + std::ptrdiff_t(a0));
        Exchanged.insert(Exchanged.end(), Siblings.begin() + std::ptrdiff_t(b0), Siblings.begin() + std::ptrdiff_t(b1));
        Exchanged.insert(Exchanged.end(), Siblings.begin() + std::ptrdiff_t(a1), Siblings.begin() + std::ptrdiff_t(b0));
        Exchanged.insert(Exchanged.end(), Siblings.begin() + std::ptrdiff_t(a0), Siblings.begin() + std::ptrdiff_t(a1));
        Exchanged.insert(Exchanged.end(), Siblings.begin() + std::ptrdiff_t(b1), Siblings.end());
        Siblings = std::move(Exchanged);
        const TLayout New = LayOut(Tree);

        Kept.BlocksExchanged(First, FirstCount, Second, SecondCount);
        TNodeRowIndex Fresh = IndexOf(New);
        ASSERT_EQ(Kept.Rows(), Fresh.Rows()) << "seed " << Seed;
        ASSERT_EQ(Enclosing(Kept, New), Enclosing(Fresh, New)) << "seed " << Seed;
        ++Exchanges;
    }
    // Most seeds reach an exchange.
    EXPECT_GT(Exchanges, 300);
}

} // namespace
