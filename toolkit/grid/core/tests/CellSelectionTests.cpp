// The disjunct cell selection against a plain list of cells in selecting
// order: seeded chains of selecting, unselecting and renumbering (rows put
// in or taken out, swapped, folded onto each other, columns renumbered),
// with the count and every entry read by index checked after each step,
// while holes are left in the order and after they close.

#include "grid/CellSelection.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The cells in the order they were selected; of two cells sent to one place
// by a renumbering, the one selected first stays.
class TPlainSelection {
public:
    bool Add(Integer Col, Integer Row) {
        if (Find(Col, Row) != Cells.end()) return false;
        Cells.push_back(TGridCoord{Col, Row});
        return true;
    }
    bool Remove(Integer Col, Integer Row) {
        const auto It = Find(Col, Row);
        if (It == Cells.end()) return false;
        Cells.erase(It);
        return true;
    }
    template <class FCol, class FRow>
    void Renumber(FCol NewCol, FRow NewRow) {
        std::vector<TGridCoord> Old;
        Old.swap(Cells);
        for (const TGridCoord& C : Old) {
            const Integer Col = NewCol(C.X), Row = NewRow(C.Y);
            if (Col >= 0 && Row >= 0) Add(Col, Row);
        }
    }
    std::vector<TGridCoord> Cells;

private:
    std::vector<TGridCoord>::iterator Find(Integer Col, Integer Row) {
        return std::find_if(Cells.begin(), Cells.end(),
                            [&](const TGridCoord& C) { return C.X == Col && C.Y == Row; });
    }
};

TEST(CellSelectionTest, ChainsOfSelectingUnselectingAndRenumberingKeepTheSelectingOrder) {
    for (unsigned Seed = 1; Seed <= 60; ++Seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << Seed);
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Below) { return Integer(Random() % unsigned(Below)); };
        TCellSelection Selection;
        TPlainSelection Plain;
        const Integer Rows = 5 + Pick(60), Cols = 1 + Pick(4);
        for (Integer Step = 0; Step < 400; ++Step) {
            SCOPED_TRACE(::testing::Message() << "step " << Step);
            const Integer Kind = Pick(20);
            if (Kind < 8) {
                const Integer Col = Pick(Cols), Row = Pick(Rows);
                ASSERT_EQ(Selection.Add(Col, Row), Plain.Add(Col, Row));
            } else if (Kind < 14) {
                // Mostly a cell read from the order, as a program unselecting
                // entry by entry does.
                Integer Col = Pick(Cols), Row = Pick(Rows);
                if (!Plain.Cells.empty() && Pick(3) > 0) {
                    const TGridCoord C = Selection.Item(Pick(Integer(Plain.Cells.size())));
                    Col = C.X;
                    Row = C.Y;
                }
                ASSERT_EQ(Selection.Remove(Col, Row), Plain.Remove(Col, Row));
            } else if (Kind == 14) {
                const Integer At = Pick(Rows), Count = 1 + Pick(3);
                auto NewRow = [&](Integer r) { return r < At ? r : r + Count; };
                Selection.RenumberRows(At, NewRow);
                Plain.Renumber([](Integer c) { return c; }, NewRow);
            } else if (Kind == 15) {
                std::vector<Integer> Gone;
                for (Integer r = Pick(Rows); r < Rows && Gone.size() < 4; r += 1 + Pick(3))
                    Gone.push_back(r);
                if (Gone.empty()) continue;
                auto NewRow = [&](Integer r) {
                    const auto It = std::lower_bound(Gone.begin(), Gone.end(), r);
                    if (It != Gone.end() && *It == r) return -1;
                    return r - Integer(It - Gone.begin());
                };
                if (Pick(2) == 0) {
                    Selection.RenumberRows(Gone.front(), NewRow);
                    Plain.Renumber([](Integer c) { return c; }, NewRow);
                } else {
                    // The rows' cells leave without a renumbering.
                    Selection.DropRows(Gone);
                    Plain.Renumber(
                        [](Integer c) { return c; },
                        [&](Integer r) { return std::binary_search(Gone.begin(), Gone.end(), r) ? -1 : r; });
                }
            } else if (Kind == 16) {
                const Integer A = Pick(Rows), B = Pick(Rows);
                if (A == B) continue;
                Selection.SwapRows(A, B);
                auto Swapped = [&](Integer r) {
                    if (r == A) return B;
                    return r == B ? A : r;
                };
                Plain.Renumber([](Integer c) { return c; }, Swapped);
            } else if (Kind == 17) {
                // Rows folded onto each other from a row on: two cells meet.
                const Integer From = Pick(Rows);
                auto NewRow = [&](Integer r) { return r < From ? r : From + (r - From) / 2; };
                Selection.RenumberRows(From, NewRow);
                Plain.Renumber([](Integer c) { return c; }, NewRow);
            } else if (Kind == 18) {
                // A column goes, the others close up.
                const Integer Gone = Pick(Cols);
                auto NewCol = [&](Integer c) { return c == Gone ? -1 : c > Gone ? c - 1 : c; };
                Selection.Renumber(NewCol, [](Integer r) { return r; });
                Plain.Renumber(NewCol, [](Integer r) { return r; });
            } else if (Pick(4) == 0) {
                Selection.Clear();
                Plain.Cells.clear();
            }
            ASSERT_EQ(Selection.Count(), Integer(Plain.Cells.size()));
            for (Integer i = 0; i < Selection.Count(); ++i) {
                ASSERT_EQ(Selection.Item(i), Plain.Cells[size_t(i)]) << "entry " << i;
                ASSERT_TRUE(Selection.Contains(Plain.Cells[size_t(i)].X, Plain.Cells[size_t(i)].Y));
            }
            ASSERT_THROW(Selection.Item(Selection.Count()), EListError);
            ASSERT_THROW(Selection.Item(-1), EListError);
        }
    }
}

} // namespace
