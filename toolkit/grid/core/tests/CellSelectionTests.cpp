// The disjunct cell selection against a plain list of cells in selecting
// order: seeded chains of selecting, unselecting and renumbering (rows put
// in or taken out, swapped, folded onto each other, columns renumbered),
// with the count and every entry read by index checked after each step,
// while holes are left in the order and after they close. The edits of the
// rows (put in, taken out, moved, swapped) and of the columns (put in, taken
// out, moved, the cells outside the columns leaving) must give what the
// renumbering they stand for gives, also over many rows, far apart and near
// the last possible row index.

#include "grid/CellSelection.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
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

TEST(CellSelectionTest, EditsOfTheRowsAndColumnsGiveWhatTheirRenumberingGives) {
    constexpr Integer Top = std::numeric_limits<Integer>::max();
    for (unsigned Seed = 1; Seed <= 80; ++Seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << Seed);
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Below) { return Integer(Random() % unsigned(Below)); };
        TCellSelection Selection;
        TPlainSelection Plain;
        // Rows packed close, spread wide, or near the last row index.
        const Integer Rows = 5 + Pick(Seed % 3 == 0 ? 400 : 60), Cols = 1 + Pick(Seed % 2 == 0 ? 3 : 12);
        const Integer Base = Seed % 4 == 3 ? Top - Rows - 4 : 0;
        auto PickRow = [&] { return Base + Pick(Rows); };
        // Now and then a cell outside the columns of the grid of Cols
        // columns the column edits are made in.
        auto PickCol = [&] { return Pick(8) == 0 ? Pick(2) == 0 ? -1 : Cols + Pick(2) : Pick(Cols); };
        const auto Same = [](Integer c) { return c; };
        // The rows renumbered, every column kept (a negative one too).
        const auto RenumberRows = [&](auto NewRow) {
            std::vector<TGridCoord> Old;
            Old.swap(Plain.Cells);
            for (const TGridCoord& C : Old)
                if (const Integer Row = NewRow(C.Y); Row >= 0) Plain.Add(C.X, Row);
        };
        const auto Inside = [&](Integer c) { return c >= 0 && c < Cols; };
        for (Integer Step = 0; Step < 300; ++Step) {
            SCOPED_TRACE(::testing::Message() << "step " << Step);
            const Integer Kind = Pick(15);
            SCOPED_TRACE(::testing::Message() << "kind " << Kind);
            if (Kind < 5) {
                const Integer Col = PickCol(), Row = PickRow();
                ASSERT_EQ(Selection.Add(Col, Row), Plain.Add(Col, Row));
            } else if (Kind < 7) {
                Integer Col = Pick(Cols), Row = PickRow();
                if (!Plain.Cells.empty()) {
                    const TGridCoord C = Selection.Item(Pick(Integer(Plain.Cells.size())));
                    Col = C.X;
                    Row = C.Y;
                }
                ASSERT_EQ(Selection.Remove(Col, Row), Plain.Remove(Col, Row));
            } else if (Kind == 7) {
                const Integer At = PickRow(), Count = 1 + Pick(Pick(4) == 0 ? 50 : 3);
                Selection.InsertRows(At, Count);
                RenumberRows([&](Integer r) { return r < At ? r : r > Top - Count ? -1 : r + Count; });
            } else if (Kind == 8 || Kind == 9) {
                std::vector<Integer> Listed;
                for (Integer r = PickRow(); r < Base + Rows && Listed.size() < 6; r += 1 + Pick(4))
                    Listed.push_back(r);
                if (Listed.empty()) continue;
                if (Kind == 8) {
                    Selection.RemoveRows(Listed);
                    RenumberRows([&](Integer r) {
                        const auto It = std::lower_bound(Listed.begin(), Listed.end(), r);
                        if (It != Listed.end() && *It == r) return -1;
                        return r - Integer(It - Listed.begin());
                    });
                } else {
                    const Integer NewStart = Base + Pick(Rows - Integer(Listed.size()) + 1);
                    const Integer Count = Integer(Listed.size());
                    Selection.MoveRows(Listed, NewStart);
                    RenumberRows([&](Integer r) {
                        const auto It = std::lower_bound(Listed.begin(), Listed.end(), r);
                        const Integer Below = Integer(It - Listed.begin());
                        if (It != Listed.end() && *It == r) return NewStart + Below;
                        const Integer Left = r - Below;
                        return Left >= NewStart ? Left + Count : Left;
                    });
                }
            } else if (Kind == 12) {
                const Integer At = Pick(Cols + 1), Count = 1 + Pick(3);
                Selection.InsertCols(Cols, At, Count);
                Plain.Renumber([&](Integer c) { return !Inside(c) ? -1 : c < At ? c : c + Count; }, Same);
            } else if (Kind == 13) {
                const Integer At = Pick(Cols), Count = 1 + Pick(std::min(3, Cols - At));
                Selection.RemoveCols(Cols, At, Count);
                Plain.Renumber(
                    [&](Integer c) {
                        return !Inside(c) || (c >= At && c < At + Count) ? -1 : c < At ? c : c - Count;
                    },
                    Same);
            } else if (Kind == 14) {
                // Either end may lie outside: nothing moves then.
                const Integer From = Pick(Cols + 1), To = Pick(Cols + 1);
                Selection.MoveCol(Cols, From, To);
                Plain.Renumber(
                    [&](Integer c) {
                        if (!Inside(c)) return -1;
                        if (!Inside(From) || !Inside(To) || c < std::min(From, To) || c > std::max(From, To))
                            return c;
                        if (c == From) return To;
                        return From < To ? c - 1 : c + 1;
                    },
                    Same);
            } else if (Kind == 10) {
                const Integer A = PickRow(), B = PickRow();
                Selection.SwapRows(A, B);
                RenumberRows([&](Integer r) { return r == A ? B : r == B ? A : r; });
            } else {
                // A general reordering from a row on: the rows reversed.
                const Integer From = PickRow(), Last = Base + Rows - 1;
                auto NewRow = [&](Integer r) { return r < From || r > Last ? r : Last - (r - From); };
                Selection.RenumberRows(From, NewRow);
                RenumberRows(NewRow);
            }
            ASSERT_EQ(Selection.Count(), Integer(Plain.Cells.size()));
            for (Integer i = 0; i < Selection.Count(); ++i) {
                ASSERT_EQ(Selection.Item(i), Plain.Cells[size_t(i)]) << "entry " << i;
                ASSERT_TRUE(Selection.Contains(Plain.Cells[size_t(i)].X, Plain.Cells[size_t(i)].Y));
            }
            for (Integer k = 0; k < 4; ++k) {
                const Integer Col = PickCol(), Row = PickRow();
                const bool Listed =
                    std::any_of(Plain.Cells.begin(), Plain.Cells.end(),
                                [&](const TGridCoord& C) { return C.X == Col && C.Y == Row; });
                ASSERT_EQ(Selection.Contains(Col, Row), Listed) << Col << "," << Row;
            }
        }
    }
}

} // namespace
