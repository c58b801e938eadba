// The hidden-row store against a plain vector of real indexes: seeded chains
// of single and bulk inserts and deletes, long enough that chunks split,
// empty and are cut afresh, with every position, search and count checked
// after each step. Each entry holds a row with its index as text, which it
// must keep through every move (and free: the sanitizer build reports a
// row lost or read after its entry went), also when the store empties and
// fills again.

#include "grid/HiddenRowStore.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

TGridItem* Named(TGridItem* Item, Integer Idx) {
    Item->SetIdx(Idx);
    Item->SetCells(std::make_unique<TGridCellRow>(1, TGridCell{IntToStr(Idx), nullptr}));
    return Item;
}

// The entries one block holds.
size_t BlockSize() {
    THiddenRowStore One;
    One.Insert(0);
    return One.Capacity();
}

// Real indexes are spread by 3 so that searches between entries are asked too.
// The blocks never hold more than four times the entries (or one block).
void ExpectSame(const THiddenRowStore& Store, const std::vector<Integer>& Model, std::mt19937& Random) {
    ASSERT_EQ(Store.Count(), Integer(Model.size()));
    ASSERT_LE(Store.Capacity(), std::max(4 * Model.size(), BlockSize())) << Model.size() << " entries";
    for (Integer p = 0; p < Store.Count(); ++p) {
        ASSERT_EQ(Store.Items(p)->Idx(), Model[size_t(p)]) << "position " << p;
        ASSERT_EQ(Store.Items(p)->Items()->Strings(0), IntToStr(Model[size_t(p)])) << "position " << p;
    }
    for (int i = 0; i < 20; ++i) {
        const Integer Idx = Integer(Random() % (Model.size() * 3 + 10));
        const Integer Lower = Integer(std::lower_bound(Model.begin(), Model.end(), Idx) - Model.begin());
        ASSERT_EQ(Store.LowerBound(Idx), Lower) << "real index " << Idx;
        Integer Shown = 0;
        while (Shown < Integer(Model.size()) && Model[size_t(Shown)] - Shown <= Idx)
            ++Shown;
        ASSERT_EQ(Store.CountWithShownBefore(Idx), Shown) << "shown row " << Idx;
    }
}

// After a single edit at Pos: the entries around it, the last one, and the
// searches for them.
void ExpectAround(const THiddenRowStore& Store, const std::vector<Integer>& Model, Integer Pos) {
    ASSERT_EQ(Store.Count(), Integer(Model.size()));
    const Integer Last = Integer(Model.size()) - 1;
    for (const Integer p : {Pos - 1, Pos, Pos + 1, Last}) {
        if (p < 0 || p > Last) continue;
        ASSERT_EQ(Store.Items(p)->Idx(), Model[size_t(p)]) << "position " << p;
        ASSERT_EQ(Store.LowerBound(Model[size_t(p)]), p) << "position " << p;
        // Entries right after it (neighbouring rows) have as many shown rows before them.
        const Integer ShownBefore = Model[size_t(p)] - p;
        Integer With = p + 1;
        while (With <= Last && Model[size_t(With)] - With <= ShownBefore)
            ++With;
        ASSERT_EQ(Store.CountWithShownBefore(ShownBefore), With) << "position " << p;
    }
}

TEST(HiddenRowStoreTest, AgreesWithASortedListThroughRandomEdits) {
    for (const uint32_t Seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(Seed);
        std::mt19937 Random(Seed);
        THiddenRowStore Store;
        std::vector<Integer> Model;
        // A real index not yet hidden, and where it goes.
        auto FreshIndex = [&] {
            for (;;) {
                const Integer Idx = Integer(Random() % 40000);
                if (!std::binary_search(Model.begin(), Model.end(), Idx)) return Idx;
            }
        };
        for (int Step = 0; Step < 400; ++Step) {
            const unsigned Kind = Random() % 10;
            if (Kind < 4 || Model.empty()) {
                // Many single inserts, now and then at one end.
                for (int i = 0; i < 40; ++i) {
                    const Integer Idx = FreshIndex();
                    const Integer Pos =
                        Integer(std::lower_bound(Model.begin(), Model.end(), Idx) - Model.begin());
                    Named(Store.Insert(Pos), Idx);
                    Model.insert(Model.begin() + Pos, Idx);
                    ExpectAround(Store, Model, Pos);
                }
            } else if (Kind < 7) {
                // Anywhere, or from the front in order as rows shown one at a
                // time leave it, emptying chunk after chunk.
                const bool Front = Random() % 3 == 0;
                for (int i = 0; i < (Front ? 1200 : 30) && !Model.empty(); ++i) {
                    const Integer Pos = Front ? 0 : Integer(Random() % Model.size());
                    Store.Delete(Pos);
                    Model.erase(Model.begin() + Pos);
                    ExpectAround(Store, Model, Pos);
                }
            } else if (Kind < 9) {
                // Scattered ones, or a run of neighbouring real indexes (the
                // hidden rows carried along by a row move), up to more than a
                // chunk holds.
                std::set<Integer> Fresh;
                if (Random() % 2 == 0) {
                    const Integer Length = Integer(Random() % 3000) + 1;
                    for (Integer Idx = FreshIndex(); Integer(Fresh.size()) < Length && Idx < 40000 &&
                                                     !std::binary_search(Model.begin(), Model.end(), Idx);
                         ++Idx)
                        Fresh.insert(Idx);
                } else {
                    while (Fresh.size() < 300)
                        Fresh.insert(FreshIndex());
                }
                std::vector<Integer> Merged(Model);
                Merged.insert(Merged.end(), Fresh.begin(), Fresh.end());
                std::sort(Merged.begin(), Merged.end());
                std::vector<Integer> Positions;
                for (const Integer Idx : Fresh)
                    Positions.push_back(
                        Integer(std::lower_bound(Merged.begin(), Merged.end(), Idx) - Merged.begin()));
                const auto Made = Store.InsertItems(Positions);
                ASSERT_EQ(Made.size(), Fresh.size());
                size_t i = 0;
                for (const Integer Idx : Fresh)
                    Named(Made[i++], Idx);
                Model = Merged;
            } else {
                // A third of the entries, now and then every one, or a run of
                // neighbouring ones.
                const unsigned How = Random() % 4;
                std::vector<Integer> Positions;
                if (How == 3) {
                    const Integer First = Integer(Random() % Model.size());
                    const Integer Length =
                        std::min<Integer>(Integer(Random() % 3000) + 1, Integer(Model.size()) - First);
                    for (Integer p = First; p < First + Length; ++p)
                        Positions.push_back(p);
                } else {
                    for (Integer p = 0; p < Integer(Model.size()); ++p)
                        if (How == 0 || Random() % 3 == 0) Positions.push_back(p);
                }
                Store.DeleteItems(Positions);
                for (auto p = Positions.rbegin(); p != Positions.rend(); ++p)
                    Model.erase(Model.begin() + *p);
            }
            ExpectSame(Store, Model, Random);
        }
        Store.Clear();
        EXPECT_EQ(Store.Count(), 0);
        EXPECT_EQ(Store.LowerBound(5), 0);
    }
}

// Rows put in and taken out renumber the entries after them: seeded chains
// of renumberings mixed with inserts and deletes (single ones into chunks
// whose shift is pending, bulk ones that cut the chunks afresh, deletions
// that move the entries into fewer blocks). The searches are asked before
// any entry is handed out, so that they see the pending shifts; each entry
// keeps the name it was made with.
TEST(HiddenRowStoreTest, RenumberingsAgreeWithAPlainModel) {
    struct TEntry {
        Integer Idx, Name;
    };
    for (const uint32_t Seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(Seed);
        std::mt19937 Random(Seed);
        THiddenRowStore Store;
        std::vector<TEntry> Model;
        Integer Names = 0;
        auto PosOf = [&](Integer Idx) {
            return Integer(std::lower_bound(Model.begin(), Model.end(), Idx,
                                            [](const TEntry& E, Integer I) { return E.Idx < I; }) -
                           Model.begin());
        };
        auto Taken = [&](Integer Idx) {
            const Integer Pos = PosOf(Idx);
            return Pos < Integer(Model.size()) && Model[size_t(Pos)].Idx == Idx;
        };
        auto FreshIndex = [&] {
            for (;;) {
                const Integer Idx = Integer(Random() % (3 * Model.size() + 100));
                if (!Taken(Idx)) return Idx;
            }
        };
        auto Make = [&](TGridItem* Item, Integer Idx) {
            Item->SetIdx(Idx);
            Item->SetCells(std::make_unique<TGridCellRow>(1, TGridCell{IntToStr(Names), nullptr}));
            return TEntry{Idx, Names++};
        };
        auto ExpectSearches = [&] {
            ASSERT_EQ(Store.Count(), Integer(Model.size()));
            const Integer Span = Model.empty() ? 10 : Model.back().Idx + 10;
            for (int i = 0; i < 30; ++i) {
                const Integer Idx = Integer(Random() % Span);
                ASSERT_EQ(Store.LowerBound(Idx), PosOf(Idx)) << "real index " << Idx;
                Integer Shown = 0;
                while (Shown < Integer(Model.size()) && Model[size_t(Shown)].Idx - Shown <= Idx)
                    ++Shown;
                ASSERT_EQ(Store.CountWithShownBefore(Idx), Shown) << "shown row " << Idx;
            }
        };
        auto ExpectEntry = [&](Integer p) {
            ASSERT_EQ(Store.Items(p)->Idx(), Model[size_t(p)].Idx) << "position " << p;
            ASSERT_EQ(Store.Items(p)->Items()->Strings(0), IntToStr(Model[size_t(p)].Name))
                << "position " << p;
        };
        for (int Step = 0; Step < 600; ++Step) {
            const unsigned Kind = Random() % 12;
            if (Kind < 3 || Model.size() < 50) {
                for (int i = 0; i < 200; ++i) {
                    const Integer Idx = FreshIndex();
                    const Integer Pos = PosOf(Idx);
                    Model.insert(Model.begin() + Pos, Make(Store.Insert(Pos), Idx));
                }
            } else if (Kind < 5) {
                // Rows put in before an index, one or many.
                const Integer Idx = Integer(Random() % (Model.back().Idx + 2));
                const Integer By = Random() % 2 ? 1 : Integer(Random() % 50) + 1;
                Store.ShiftFrom(Idx, By);
                for (TEntry& E : Model)
                    if (E.Idx >= Idx) E.Idx += By;
                // Then rows put in here and there, each before an index
                // (some before the same one), all in one pass.
                std::mt19937 Spread(Seed * 1000 + unsigned(Step));
                std::vector<Integer> Before;
                for (Integer k = Integer(Spread() % 60); k > 0; --k) {
                    const Integer At = Integer(Spread() % (Model.back().Idx + 2));
                    if (!Taken(At)) Before.push_back(At);
                }
                std::sort(Before.begin(), Before.end());
                Store.OpenUp(Before);
                for (TEntry& E : Model)
                    E.Idx += Integer(std::upper_bound(Before.begin(), Before.end(), E.Idx) - Before.begin());
            } else if (Kind < 7) {
                // Rows taken out: a run, or rows spread over the grid.
                std::vector<Integer> Gone;
                const Integer Start = Integer(Random() % (Model.back().Idx + 2));
                const bool Run = Random() % 2;
                for (Integer r = Start; Gone.size() < (Run ? 5u : 40u) && r < Model.back().Idx + 20;
                     r += Run ? 1 : Integer(Random() % 200) + 1)
                    if (!Taken(r)) Gone.push_back(r);
                Store.CloseUp(Gone);
                for (TEntry& E : Model)
                    E.Idx -= Integer(std::lower_bound(Gone.begin(), Gone.end(), E.Idx) - Gone.begin());
            } else if (Kind < 9) {
                for (int i = 0; i < 20 && !Model.empty(); ++i) {
                    const Integer Pos = Integer(Random() % Model.size());
                    Store.Delete(Pos);
                    Model.erase(Model.begin() + Pos);
                }
            } else if (Kind < 10) {
                std::set<Integer> Fresh;
                while (Fresh.size() < 100)
                    Fresh.insert(FreshIndex());
                std::vector<TEntry> Merged(Model);
                for (const Integer Idx : Fresh)
                    Merged.push_back({Idx, -1});
                std::sort(Merged.begin(), Merged.end(),
                          [](const TEntry& A, const TEntry& B) { return A.Idx < B.Idx; });
                std::vector<Integer> Positions;
                for (Integer p = 0; p < Integer(Merged.size()); ++p)
                    if (Merged[size_t(p)].Name < 0) Positions.push_back(p);
                const auto Made = Store.InsertItems(Positions);
                for (size_t i = 0; i < Made.size(); ++i)
                    Merged[size_t(Positions[i])] = Make(Made[i], Merged[size_t(Positions[i])].Idx);
                Model = Merged;
            } else if (Kind < 11) {
                // Most entries at once: the rest move into fewer blocks.
                std::vector<Integer> Positions;
                for (Integer p = 0; p < Integer(Model.size()); ++p)
                    if (Random() % 5) Positions.push_back(p);
                Store.DeleteItems(Positions);
                for (auto p = Positions.rbegin(); p != Positions.rend(); ++p)
                    Model.erase(Model.begin() + *p);
            } else {
                // A few entries handed out settle their chunks only.
                for (int i = 0; i < 5 && !Model.empty(); ++i)
                    ExpectEntry(Integer(Random() % Model.size()));
            }
            ExpectSearches();
            if (Step % 10 == 9)
                for (Integer p = 0; p < Integer(Model.size()); ++p)
                    ExpectEntry(p);
        }
    }
}

// A store of some ten thousand entries, so that a handful put in or taken
// out in one call go one at a time, against a plain list of hidden rows with
// their names in order: seeded chains of such edits, bulk ones, rows put in
// and taken out, and row moves as the grid makes them (a run of real rows
// with the hidden ones among them taken out, the others closed up and opened
// again at the target, the run put back there), each entry keeping its name.
TEST(HiddenRowStoreTest, RowMovesAndEditsAmongManyAgreeWithAPlainList) {
    struct TEntry {
        Integer Idx, Name;
        bool operator<(const TEntry& Other) const { return Idx < Other.Idx; }
    };
    for (const uint32_t Seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(Seed);
        std::mt19937 Random(Seed);
        THiddenRowStore Store;
        std::vector<TEntry> Model; // ascending real indexes
        Integer Names = 0;
        auto Span = [&] { return Model.empty() ? 10 : Model.back().Idx + 10; };
        auto PosOf = [&](Integer Idx) {
            return Integer(std::lower_bound(Model.begin(), Model.end(), TEntry{Idx, 0}) - Model.begin());
        };
        auto Hidden = [&](Integer Idx) {
            const Integer Pos = PosOf(Idx);
            return Pos < Integer(Model.size()) && Model[size_t(Pos)].Idx == Idx;
        };
        // Fresh real indexes, each put in at its place in one call.
        auto Hide = [&](size_t Count) {
            std::set<Integer> Fresh;
            while (Fresh.size() < Count)
                if (const Integer Idx = Integer(Random() % (3 * (Model.size() + Count) + 100)); !Hidden(Idx))
                    Fresh.insert(Idx);
            std::vector<Integer> Positions;
            Integer Before = 0;
            for (const Integer Idx : Fresh)
                Positions.push_back(PosOf(Idx) + Before++);
            const auto Made = Store.InsertItems(Positions);
            ASSERT_EQ(Made.size(), Count);
            size_t i = 0;
            for (const Integer Idx : Fresh) {
                Made[i]->SetIdx(Idx);
                Made[i++]->SetCells(std::make_unique<TGridCellRow>(1, TGridCell{IntToStr(Names), nullptr}));
                Model.push_back({Idx, Names++});
            }
            std::sort(Model.begin(), Model.end());
        };
        auto Show = [&](size_t Count) {
            std::set<Integer> Positions;
            while (Positions.size() < std::min(Count, Model.size()))
                Positions.insert(Integer(Random() % Model.size()));
            Store.DeleteItems({Positions.begin(), Positions.end()});
            for (auto p = Positions.rbegin(); p != Positions.rend(); ++p)
                Model.erase(Model.begin() + *p);
        };
        auto Renumber = [&](const std::function<Integer(Integer)>& NewIdx) {
            for (TEntry& E : Model)
                E.Idx = NewIdx(E.Idx);
            if (!std::is_sorted(Model.begin(), Model.end())) std::sort(Model.begin(), Model.end());
        };
        // The rows A .. B - 1 move before row To of the grid without them.
        auto Move = [&](Integer A, Integer B, Integer To) {
            const Integer First = Store.LowerBound(A), Past = Store.LowerBound(B);
            std::vector<Integer> Positions, Carried;
            std::vector<std::unique_ptr<TGridCellRow>> Cells;
            for (Integer p = First; p < Past; ++p) {
                Positions.push_back(p);
                Carried.push_back(Store.Items(p)->Idx());
                Cells.push_back(Store.Items(p)->TakeCells());
            }
            Store.DeleteItems(Positions);
            std::vector<Integer> Run;
            for (Integer r = A; r < B; ++r)
                Run.push_back(r);
            Store.CloseUp(Run);
            Store.ShiftFrom(To, B - A);
            Positions.clear();
            for (size_t k = 0; k < Carried.size(); ++k)
                Positions.push_back(Store.LowerBound(To + Carried[k] - A) + Integer(k));
            const auto Made = Store.InsertItems(Positions);
            for (size_t k = 0; k < Made.size(); ++k) {
                Made[k]->SetIdx(To + Carried[k] - A);
                Made[k]->SetCells(std::move(Cells[k]), 1);
            }
            Renumber([&](Integer Idx) {
                if (Idx >= A && Idx < B) return To + Idx - A;
                const Integer Closed = Idx < A ? Idx : Idx - (B - A);
                return Closed >= To ? Closed + (B - A) : Closed;
            });
        };
        // Every entry, or some at random, and searches.
        auto ExpectSame = [&](bool Every) {
            ASSERT_EQ(Store.Count(), Integer(Model.size()));
            for (Integer i = 0, Count = Integer(Model.size()); i < (Every ? Count : 40); ++i) {
                const Integer p = Every ? i : Integer(Random() % Count);
                const TGridItem* Item = Store.Items(p);
                ASSERT_EQ(Item->Idx(), Model[size_t(p)].Idx) << "position " << p;
                ASSERT_EQ(Item->Items()->Strings(0), IntToStr(Model[size_t(p)].Name)) << "position " << p;
            }
            for (int i = 0; i < 20; ++i) {
                const Integer Idx = Integer(Random() % Span());
                ASSERT_EQ(Store.LowerBound(Idx), PosOf(Idx)) << "real index " << Idx;
            }
        };
        Hide(10000);
        for (int Step = 0; Step < 240; ++Step) {
            const Integer Rows = Span();
            const unsigned Kind = Random() % 10;
            if (Kind < 2) {
                Hide(1 + Random() % 4);
            } else if (Kind < 4) {
                Show(1 + Random() % 4);
            } else if (Kind < 5) {
                // Now and then many at once, cut afresh.
                if (Random() % 2 || Model.size() < 9000)
                    Hide(500);
                else
                    Show(500);
            } else if (Kind < 6) {
                const Integer At = Integer(Random() % Rows), By = 1 + Integer(Random() % 5);
                Store.ShiftFrom(At, By);
                Renumber([&](Integer Idx) { return Idx >= At ? Idx + By : Idx; });
            } else if (Kind < 7) {
                std::vector<Integer> Gone;
                for (Integer r = Integer(Random() % Rows); Gone.size() < 3 && r < Rows; ++r)
                    if (!Hidden(r)) Gone.push_back(r);
                Store.CloseUp(Gone);
                Renumber([&](Integer Idx) {
                    return Idx - Integer(std::lower_bound(Gone.begin(), Gone.end(), Idx) - Gone.begin());
                });
            } else {
                // A row and the few after it, one place or far, either way.
                const Integer A = Integer(Random() % (Rows - 8)), B = A + 1 + Integer(Random() % 4);
                const Integer Closed = Rows - (B - A);
                const Integer To = Random() % 2 ? std::clamp(A + Integer(Random() % 5) - 2, 0, Closed)
                                                : Integer(Random() % (Closed + 1));
                Move(A, B, To);
            }
            ExpectSame(Step % 8 == 7);
        }
    }
}

TEST(HiddenRowStoreTest, BadPositionsRaiseAndChangeNothing) {
    THiddenRowStore Store;
    Store.Insert(0)->SetIdx(4);
    Store.Insert(1)->SetIdx(9);
    const auto Message = [](auto Call) {
        try {
            Call();
        } catch (const Exception& E) {
            return E.Message();
        }
        return String(u"no error");
    };
    EXPECT_EQ(Message([&] { Store.Items(2); }), u"List index out of bounds (2)");
    EXPECT_EQ(Message([&] { Store.Insert(3); }), u"List index out of bounds (3)");
    EXPECT_EQ(Message([&] { Store.Delete(-1); }), u"List index out of bounds (-1)");
    EXPECT_EQ(Message([&] { Store.InsertItems({1, 1}); }), u"List index out of bounds (1)");
    EXPECT_EQ(Message([&] { Store.DeleteItems({0, 2}); }), u"List index out of bounds (2)");
    ASSERT_EQ(Store.Count(), 2);
    EXPECT_EQ(Store.Items(0)->Idx(), 4);
    EXPECT_EQ(Store.Items(1)->Idx(), 9);
}

} // namespace
