// Routines that set the width of every column, on a shown column grid of
// 10,000 and 100,000 columns: fitting the columns to the grid, applying a
// column-state string (also one hiding every other column, and one putting
// the columns in reversed order, at once or one move at a time), loading the
// sizes from an INI file and saving them, saving and loading them in the
// registry, stretching every column and scaling the grid; and sizing every row
// of a grid of as many rows. Each must grow with the columns, not with their
// square: the time per column stays about the same at both sizes.

#include "ShownColumnGrid.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <stdlib.h>
#include <vector>
#include <string>

namespace {

TShownColumnGrid WidthGrid(Integer Cols) {
    return TShownColumnGrid(Cols, [Cols](TVarErozidOvur& Grid) {
        TCustomGrid::TColWidthsBatch Batch(Grid);
        for (Integer c = 0; c < Cols; ++c)
            Grid.SetColWidths(c, 20 + c % 50);
    });
}

// Times Step on a fresh shown grid of State.range(0) columns; Prepare runs
// untimed on the grid first.
void RunOnGrid(benchmark::State& State, const std::function<void(TVarErozidOvur&)>& Prepare,
               const std::function<void(TVarErozidOvur&)>& Step) {
    const Integer Cols = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        {
            TShownColumnGrid Shown = WidthGrid(Cols);
            if (Prepare) Prepare(*Shown.Grid);
            State.ResumeTiming();
            Step(*Shown.Grid);
            State.PauseTiming();
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Cols);
}

void AutoFitColumns(benchmark::State& State) {
    RunOnGrid(State, nullptr, [](TVarErozidOvur& Grid) { Grid.AutoFitColumns(false); });
}

void StringToColumnStates(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    std::u16string Widths, Order, Shown;
    for (Integer c = 0; c < Cols; ++c) {
        const std::u16string Sep = c ? u"," : u"";
        Widths += Sep + IntToStr(30 + c % 70);
        Order += Sep + IntToStr(c);
        Shown += Sep + u"1";
    }
    const String Text = IntToStr(Cols) + u"#" + Widths + u"#" + Order + u"#" + Shown;
    RunOnGrid(State, nullptr, [&](TVarErozidOvur& Grid) { Grid.StringToColumnStates(Text); });
}

// A state string of Cols columns of width 50 with the given order field
// (empty for none) and every column shown unless Hidden says otherwise.
String StateString(Integer Cols, const std::function<String(Integer)>& OrderEntry,
                   const std::function<bool(Integer)>& Hidden) {
    std::u16string Widths, Order, Shown;
    for (Integer c = 0; c < Cols; ++c) {
        const std::u16string Sep = c ? u"," : u"";
        Widths += Sep + u"50";
        if (OrderEntry) Order += Sep + OrderEntry(c);
        Shown += Sep + (Hidden(c) ? u"0" : u"1");
    }
    return IntToStr(Cols) + u"#" + Widths + u"#" + Order + u"#" + Shown;
}

void StateHidingEveryOtherColumn(benchmark::State& State) {
    const String Text = StateString(Integer(State.range(0)), nullptr, [](Integer c) { return c % 2 == 0; });
    RunOnGrid(State, nullptr, [&](TVarErozidOvur& Grid) { Grid.StringToColumnStates(Text); });
}

void StateInReversedOrder(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    const String Text =
        StateString(Cols, [Cols](Integer c) { return IntToStr(Cols - 1 - c); }, [](Integer) { return false; });
    RunOnGrid(State, nullptr, [&](TVarErozidOvur& Grid) { Grid.StringToColumnStates(Text); });
}

// The same on a grid whose program watches single column moves: the columns
// then travel one move at a time, as each move is told.
void StateInReversedOrderOneMoveAtATime(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    const String Text =
        StateString(Cols, [Cols](Integer c) { return IntToStr(Cols - 1 - c); }, [](Integer) { return false; });
    RunOnGrid(
        State, [](TVarErozidOvur& Grid) { Grid.OnAfterColumnMoved = [](TObject*, Integer, Integer) {}; },
        [&](TVarErozidOvur& Grid) { Grid.StringToColumnStates(Text); });
}

// A saved layout of State.range(0) columns, in a shuffled order and every
// other column past the second hidden, loaded by a shown grid of 6 columns
// holding 200 rows of text: the columns it names come in, and each text goes
// with its column to the place the layout gives it.
void ShuffledLayoutIntoAFilledGrid(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    std::vector<Integer> Order(size_t(Cols), 0);
    std::iota(Order.begin(), Order.end(), 0);
    std::shuffle(Order.begin(), Order.end(), std::mt19937(2));
    const String Text = StateString(
        Cols, [&Order](Integer c) { return IntToStr(Order[size_t(c)]); },
        [](Integer c) { return c >= 2 && c % 2 == 0; });
    for (auto _ : State) {
        State.PauseTiming();
        {
            TShownColumnGrid Shown(6, [](TVarErozidOvur& Grid) {
                Grid.SetRowCount(200);
                for (Integer c = 0; c < 6; ++c)
                    for (Integer r = 0; r < 200; ++r)
                        Grid.SetCells(c, r, IntToStr(c * 1000 + r));
            });
            State.ResumeTiming();
            Shown.Grid->StringToColumnStates(Text);
            State.PauseTiming();
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Cols);
}

void LoadColSizes(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    TTempFolder Folder;
    const String Ini = Folder / u"sizes.ini";
    {
        std::ofstream Out(Utf8(Ini), std::ios::binary);
        Out << "[Sizes]\r\n";
        for (Integer c = 0; c < Cols; ++c)
            Out << "Col" << c << "=" << 30 + c % 70 << "\r\n";
    }
    RunOnGrid(
        State,
        [&](TVarErozidOvur& Grid) {
            Grid.ColumnSize()->SetLocation(clIniFile);
            Grid.ColumnSize()->SetKey(Ini);
            Grid.ColumnSize()->SetSection(u"Sizes");
        },
        [](TVarErozidOvur& Grid) { Grid.LoadColSizes(); });
}

// A column-settings INI file just under its 8 MiB bound (some 600,000
// "Col" keys) read by a grid of 6 columns: its sizes (argument 0) or the
// column grid's positions (argument 1). Reading takes time in step with the
// file, once.
void LoadColumnSettingsNearTheirBound(benchmark::State& State) {
    TTempFolder Folder;
    const String Ini = Folder / u"near-bound.ini";
    {
        std::ofstream Out(Utf8(Ini), std::ios::binary);
        Out << "[Cols]\r\n";
        size_t Bytes = 8;
        for (Integer k = 0; Bytes < 8 * 1024 * 1024 - 64; ++k) {
            const std::string Line = "Col" + std::to_string(k) + "=" + std::to_string(20 + k % 50) + "\r\n";
            Out << Line;
            Bytes += Line.size();
        }
    }
    const bool Positions = State.range(0) == 1;
    for (auto _ : State) {
        State.PauseTiming();
        {
            TShownColumnGrid Shown = WidthGrid(6);
            Shown.Grid->ColumnSize()->SetLocation(clIniFile);
            Shown.Grid->ColumnSize()->SetKey(Ini);
            Shown.Grid->ColumnSize()->SetSection(u"Cols");
            State.ResumeTiming();
            if (Positions)
                Shown.Grid->LoadColPositions();
            else
                Shown.Grid->LoadColSizes();
            State.PauseTiming();
        }
        State.ResumeTiming();
    }
}

void SaveColSizes(benchmark::State& State) {
    TTempFolder Folder;
    const String Ini = Folder / u"saved.ini";
    RunOnGrid(
        State,
        [&](TVarErozidOvur& Grid) {
            Grid.ColumnSize()->SetLocation(clIniFile);
            Grid.ColumnSize()->SetKey(Ini);
            Grid.ColumnSize()->SetSection(u"Sizes");
        },
        [](TVarErozidOvur& Grid) { Grid.SaveColSizes(); });
}

void StretchEveryColumn(benchmark::State& State) {
    RunOnGrid(State, nullptr, [](TVarErozidOvur& Grid) { Grid.StretchColumns(); });
}

// The widths saved to the registry, as a grid saving its sizes does when it
// goes, and read back: the registry's file is written once, not once per
// column.
void ColSizesInTheRegistry(benchmark::State& State) {
    TTempFolder Hives;
    setenv("VANDREL_REGISTRY_DIR", Hives.Native().c_str(), 1);
    RunOnGrid(
        State,
        [](TVarErozidOvur& Grid) {
            Grid.ColumnSize()->SetLocation(clRegistry);
            Grid.ColumnSize()->SetKey(u"Software\\Bench");
            Grid.ColumnSize()->SetSection(u"Sizes");
        },
        [](TVarErozidOvur& Grid) {
            Grid.SaveColSizes();
            Grid.LoadColSizes();
        });
    unsetenv("VANDREL_REGISTRY_DIR");
}

// Sizing every row of a shown grid of State.range(0) rows to its text.
void AutoSizeRows(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        {
            TForm* Form = Create<TForm>(nullptr);
            Form->SetBounds(0, 0, 800, 300);
            auto* Grid = Create<TVarErozidOvur>(Form);
            Grid->SetParent(Form);
            Grid->SetAlign(alClient);
            Grid->SetColCount(3);
            Grid->SetRowCount(Rows);
            for (Integer r = 0; r < Rows; r += 7) Grid->SetCells(1, r, u"two\nlines");
            Form->Show();
            Application->ProcessMessages();
            State.ResumeTiming();
            Grid->AutoSizeRows(false, 2);
            State.PauseTiming();
            Free(Form);
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}

} // namespace

BENCHMARK(AutoSizeRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutoFitColumns)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StringToColumnStates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StateHidingEveryOtherColumn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StateInReversedOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StateInReversedOrderOneMoveAtATime)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ShuffledLayoutIntoAFilledGrid)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LoadColSizes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LoadColumnSettingsNearTheirBound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SaveColSizes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StretchEveryColumn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ColSizesInTheRegistry)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
