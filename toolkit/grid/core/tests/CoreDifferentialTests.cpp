// The seeded random sequences of the differential run: a few seeds of each
// selection kind, every step compared with the plain model. More seeds:
// the differential program (bench/CoreDifferentialRun.cpp).

#include "GridDifferential.h"
#include "grid_testing/GridFormTest.h"

namespace {

using DifferentialTest = GridFormTest<TDifferentialGrid>;

TEST_F(DifferentialTest, RandomSequencesAgreeWithAPlainModel) {
    // The seeds pick the grid's kind (see RunDifferential): one fixed
    // column or none, hiding or suppressing filters, both separator locales,
    // none to two footer rows, FixedRowAlways or not. The two short runs
    // reach merges whose first row is hidden while other rows of theirs come
    // back or stay alone on display; the last swaps columns through a merge
    // whose rows are all hidden; the next moves a column past a merge in a
    // contracted node's rows beside a merge that the node does not fold.
    // The long runs now and then write the grid out and read it back. The
    // runs of 1500 steps, and the two of seed 1521, also remove the
    // unselected rows and hide the selected or unselected ones, among rows
    // out of view. Seed 1521 hides with HideRows a row a filter hid while no
    // normal row is left in view, above a footer row.
    const TDifferentialRun Runs[] = {
        {3, 2000, false, true},  {6, 2000, true, true},  {11, 2000, false, true}, {14, 2000, true, true},
        {17, 2000, false, true}, {22, 2000, true, true}, {31, 2000, false, true}, {0, 600, false},
        {45, 400, true},         {108, 60, false},       {512, 1447, false},
        {2, 1500, false, false, true}, {9, 1500, true, false, true}, {20, 1500, false, false, true},
        {27, 1500, true, false, true},
        {1521, 2000, false, true, true}, {1521, 2000, true, true, true},
    };
    for (const auto& Run : Runs) {
        auto* Fresh = Create<TDifferentialGrid>(Form);
        Fresh->SetParent(Form);
        EXPECT_EQ(RunDifferential(Fresh, Run), "");
        Free(Fresh);
    }
}

} // namespace
