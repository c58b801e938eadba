// The grouped column's kept cells: they follow their rows through every
// renumbering, and rows coming in or leaving near the top of a big grid cost
// little however many cells are kept.

#include "CoreTestSupport.h"
#include "grid/GroupedColumnCells.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

using GroupedColumnCellsTest = CoreTest;

// Seeded chains of keeps and renumberings (rows in, rows out, two rows
// swapped, a block moved, a range reordered) against a plain map by row. A
// swap and a move name the rows they reorder and the rows they change the
// order of, as the grid's edits do.
TEST(GroupedColumnCellsStore, CellsFollowTheirRowsThroughEveryRenumbering) {
    for (unsigned Seed = 1; Seed <= 12; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        TGroupedColumnCells Cells;
        std::map<Integer, String> Plain;
        Integer Rows = 1500;
        for (Integer Step = 0; Step < 120; ++Step) {
            std::vector<Integer> NewOf(static_cast<size_t>(Rows));
            std::iota(NewOf.begin(), NewOf.end(), 0);
            Integer From = 0, NewRows = Rows, Past = std::numeric_limits<Integer>::max();
            bool KeepsOrder = true;
            std::vector<Integer> Moving;
            switch (Pick(0, 5)) {
            case 0: { // cells kept, one by one or a run
                const Integer At = Pick(0, Rows - 1), Count = Pick(1, 700);
                for (Integer r = At; r < std::min(Rows, At + Count); r += Pick(1, 2)) {
                    const String Text = u"s" + IntToStr(Seed) + u"." + IntToStr(Step) + u"." + IntToStr(r);
                    Cells.Keep(r, {Text, Text, 0, false});
                    Plain[r] = Text;
                }
                continue;
            }
            case 1: { // rows come in
                From = Pick(0, Rows);
                const Integer Count = Pick(1, 200);
                for (Integer r = From; r < Rows; ++r)
                    NewOf[size_t(r)] = r + Count;
                NewRows = Rows + Count;
                break;
            }
            case 2: { // rows leave, here and there
                if (Rows < 200) continue;
                std::vector<Integer> Gone;
                for (Integer k = Pick(1, 40); k > 0; --k)
                    Gone.push_back(Pick(0, Rows - 1));
                if (Pick(0, 1)) {
                    const Integer At = Pick(0, Rows - 1);
                    for (Integer r = At, End = std::min(Rows, At + Pick(1, Rows / 4)); r < End; ++r)
                        Gone.push_back(r);
                }
                std::sort(Gone.begin(), Gone.end());
                Gone.erase(std::unique(Gone.begin(), Gone.end()), Gone.end());
                From = Gone.front();
                for (Integer r = 0, Left = 0; r < Rows; ++r)
                    if (std::binary_search(Gone.begin(), Gone.end(), r)) {
                        NewOf[size_t(r)] = -1;
                        ++Left;
                    } else {
                        NewOf[size_t(r)] = r - Left;
                    }
                NewRows = Rows - Integer(Gone.size());
                break;
            }
            case 3: { // two rows change places
                const Integer A = Pick(0, Rows - 1), B = Pick(0, Rows - 1);
                std::swap(NewOf[size_t(A)], NewOf[size_t(B)]);
                From = std::min(A, B);
                Past = std::max(A, B) + 1;
                Moving = {std::min(A, B), std::max(A, B)};
                KeepsOrder = false;
                break;
            }
            case 4: { // a block moves
                const Integer Count = Pick(1, Rows / 2), At = Pick(0, Rows - Count),
                              To = Pick(0, Rows - Count);
                std::vector<Integer> Order(static_cast<size_t>(Rows));
                std::iota(Order.begin(), Order.end(), 0);
                std::vector<Integer> Block(Order.begin() + At, Order.begin() + At + Count);
                Order.erase(Order.begin() + At, Order.begin() + At + Count);
                Order.insert(Order.begin() + To, Block.begin(), Block.end());
                for (Integer p = 0; p < Rows; ++p)
                    NewOf[size_t(Order[size_t(p)])] = p;
                From = std::min(At, To);
                Past = std::max(At, To) + Count;
                Moving.resize(size_t(Count));
                std::iota(Moving.begin(), Moving.end(), At);
                KeepsOrder = false;
                break;
            }
            case 5: { // a range reordered, as a sort does
                const Integer At = Pick(0, Rows - 2), End = Pick(At + 1, Rows);
                std::shuffle(NewOf.begin() + At, NewOf.begin() + End, Random);
                From = At;
                Past = End;
                KeepsOrder = false;
                break;
            }
            }
            Cells.Renumber(
                From, Past, [&](Integer r) { return r < From || r >= Rows ? r : NewOf[size_t(r)]; },
                KeepsOrder, Moving);
            std::map<Integer, String> Renumbered;
            for (const auto& [Row, Text] : Plain)
                if (const Integer New = Row < From ? Row : NewOf[size_t(Row)]; New >= 0)
                    Renumbered[New] = Text;
            Plain.swap(Renumbered);
            Rows = NewRows;
            ASSERT_EQ(Cells.Empty(), Plain.empty()) << "seed " << Seed << " step " << Step;
            for (Integer r = -1; r <= Rows; ++r) {
                const TGroupedColumnCells::TCell* Kept = Cells.Find(r);
                const auto It = Plain.find(r);
                ASSERT_EQ(Kept != nullptr, It != Plain.end())
                    << "seed " << Seed << " step " << Step << " row " << r;
                if (Kept) {
                    ASSERT_EQ(Kept->Own, It->second) << "seed " << Seed << " step " << Step << " row " << r;
                }
            }
        }
    }
}

// Group values in the order of their numbers.
String GroupValue(Integer Number) {
    const String Digits = IntToStr(Number);
    return u"g" + String(size_t(8 - Digits.size()), u'0') + Digits;
}

// A grouped grid with a merge over every two rows of the grouped column:
// rows inserted and removed near the top one at a time cost little each,
// and UnGroup gives every row its own text back under its merge.
TEST_F(GroupedColumnCellsTest, RowsInsertedAndRemovedOneByOneUnderManyMergesLoad) {
    constexpr Integer Pairs = 50000;
    Grid->SetColCount(3);
    Grid->SetRowCount(2 * Pairs + 1);
    for (Integer k = 0; k < Pairs; ++k) {
        const Integer r = 1 + 2 * k;
        Grid->SetCells(1, r, GroupValue(k / 10));
        Grid->SetCells(1, r + 1, u"o" + IntToStr(r + 1));
        Grid->SetCells(2, r, IntToStr(r));
        Grid->SetCells(2, r + 1, IntToStr(r + 1));
        Grid->MergeCells(1, r, 1, 2);
    }
    Grid->Group(1);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer k = 0; k < 1500; ++k)
                Grid->InsertRows(2, 1);
            for (Integer k = 0; k < 1500; ++k)
                Grid->RemoveRows(2, 1);
            Grid->UnGroup();
            if (Grid->RowCount() != 2 * Pairs + 1) return 1;
            for (Integer r = 1; r <= 2 * Pairs; ++r) {
                const bool FirstOfPair = r % 2 == 1;
                if (Grid->Cells(2, r) != IntToStr(r)) return 2;
                const String Own = FirstOfPair ? GroupValue((r - 1) / 20) : u"o" + IntToStr(r);
                if (Grid->GridCells(1, r) != Own && !(FirstOfPair && Grid->Cells(1, r) == Own)) return 3;
                if (FirstOfPair && Grid->CellSpan(1, r).Y != 1) return 4;
            }
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Rows inserted or removed near the top of a big sub-grouped grid cost
// little each: the sub-grouped column's own texts kept by row follow in
// blocks. Taken apart, every row has its own text back.
TEST_F(GroupedColumnCellsTest, RowEditsOneByOneWhileSubGroupedLoad) {
    constexpr Integer Rows = 100000;
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetCells(1, r, GroupValue(r / 500));
        Grid->SetCells(2, r, GroupValue(r / 1000));
        Grid->SetCells(3, r, IntToStr(r));
    }
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->Group(2);
            Grid->SubGroup(1);
            if (Grid->RowCount() < Rows + Rows / 500) return 3;
            for (Integer k = 0; k < 2000; ++k)
                Grid->InsertRows(4, 1);
            for (Integer k = 0; k < 2000; ++k)
                Grid->RemoveRows(4, 1);
            Grid->SubUnGroup(1);
            Grid->UnGroup();
            if (Grid->RowCount() != Rows + 1) return 1;
            for (Integer r = 1; r <= Rows; ++r)
                if (Grid->Cells(3, r) != IntToStr(r) || Grid->Cells(1, r) != GroupValue(r / 500)) return 2;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

} // namespace
