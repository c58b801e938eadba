// Qt doing what MultiColumnBench.cpp does with the multi-column drop-down,
// on the same 10,000 x 3 strings: a QCompleter over the lookup texts with
// setCompletionPrefix for a prefix matching only the last text and one
// matching none; a QTableWidget filled with the strings,
// resizeColumnsToContents and a render into a QImage (offscreen).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QImage>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Items = 10000;

QStringList Column(int C) {
    QStringList Result;
    for (int I = 0; I < Items; ++I) {
        const QString N = QString::number(I);
        if (C == 0) Result << (I == Items - 1 ? "zebra " + N : "key " + N);
        if (C == 1) Result << "description of item " + N;
        if (C == 2) Result << N + ".00";
    }
    return Result;
}

void BM_QCompleterModel(benchmark::State& State) {
    const QStringList Lookup = Column(0);
    for (auto _ : State) {
        QCompleter Completer(Lookup);
        benchmark::DoNotOptimize(Completer.model()->rowCount());
    }
}

// A fresh completer for every step: QCompleter keeps the matches of the
// prefixes it has seen, which would hide the search.
void Complete(benchmark::State& State, const QString& Prefix) {
    const QStringList Lookup = Column(0);
    for (auto _ : State) {
        State.PauseTiming();
        auto* Completer = new QCompleter(Lookup);
        Completer->setCaseSensitivity(Qt::CaseInsensitive);
        State.ResumeTiming();
        Completer->setCompletionPrefix(Prefix);
        benchmark::DoNotOptimize(Completer->completionCount());
        benchmark::DoNotOptimize(Completer->currentCompletion());
        State.PauseTiming();
        delete Completer;
        State.ResumeTiming();
    }
}

void BM_QCompleterLastItem(benchmark::State& State) { Complete(State, "z"); }
void BM_QCompleterNoMatch(benchmark::State& State) { Complete(State, "q"); }

void BM_QTableWidgetOpen(benchmark::State& State) {
    const QStringList Cols[3] = {Column(0), Column(1), Column(2)};
    for (auto _ : State) {
        QTableWidget Table(Items, 3);
        Table.setHorizontalHeaderLabels({"Column 0", "Column 1", "Column 2"});
        for (int I = 0; I < Items; ++I)
            for (int C = 0; C < 3; ++C)
                Table.setItem(I, C, new QTableWidgetItem(Cols[C][I]));
        Table.resize(300, 200);
        Table.resizeColumnsToContents();
        QImage Image(Table.size(), QImage::Format_ARGB32);
        Table.render(&Image);
        benchmark::DoNotOptimize(Image.bits());
    }
}

// The first opening of a fresh QComboBox over a QStandardItemModel of
// 10,000 or 100,000 rows with a QTableView as its pop-up view (made and
// filled outside the timing): the columns sized to their contents (Qt's
// default samples 1,000 rows), the pop-up shown and painted.
void BM_QComboBoxTableViewFirstOpen(benchmark::State& State) {
    const int Count = int(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Model = new QStandardItemModel(Count, 3);
        for (int I = 0; I < Count; ++I) {
            const QString N = QString::number(I);
            Model->setItem(I, 0, new QStandardItem((I % 2 ? "zebra " : "key ") + N));
            Model->setItem(I, 1, new QStandardItem("description of item " + N));
            Model->setItem(I, 2, new QStandardItem(N + ".00"));
        }
        QWidget Window;
        Window.resize(400, 300);
        auto* Box = new QComboBox(&Window);
        Box->setGeometry(20, 20, 200, 21);
        auto* View = new QTableView;
        Box->setView(View);
        Box->setModel(Model);
        Model->setParent(Box);
        Window.show();
        QApplication::processEvents();
        State.ResumeTiming();
        View->resizeColumnsToContents();
        Box->showPopup();
        QApplication::processEvents();
        View->viewport()->repaint();
        QApplication::processEvents();
        State.PauseTiming();
        Box->hidePopup();
        QApplication::processEvents();
        State.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_QComboBoxTableViewFirstOpen)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCompleterModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCompleterLastItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCompleterNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableWidgetOpen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
