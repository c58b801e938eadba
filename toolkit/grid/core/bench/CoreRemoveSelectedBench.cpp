// RemoveSelectedRows with every other normal row selected in the disjunct
// row selection, at 40,000 and 1,000,000 rows: the selected rows go in one
// close-up, so the time grows with the rows, not with their square.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void RemoveEveryOtherRow(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = Create<TZirOvararIzazCore>(nullptr);
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows + 1);
        for (Integer r = 1; r <= Rows; ++r) Grid->SetCells(1, r, IntToStr(r));
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        for (Integer r = 1; r <= Rows; r += 2) Grid->SetRowSelect(r, true);
        State.ResumeTiming();

        Grid->RemoveSelectedRows();

        State.PauseTiming();
        // Rows 2, 4, 6 ... are left, in order.
        if (Grid->RowCount() != Rows / 2 + 1 || Grid->Cells(1, 1) != u"2" || Grid->Cells(1, Rows / 2) != IntToStr(Rows))
            State.SkipWithError("the wrong rows were removed");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(RemoveEveryOtherRow)->Arg(40000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
