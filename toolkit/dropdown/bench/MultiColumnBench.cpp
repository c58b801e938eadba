// The multi-column drop-down with 10,000 items of three columns on the
// headless window system: rebuilding the lookup list (EndUpdate), completing
// a typed prefix that matches only the last item and one that matches none,
// and opening the pop-up with three auto-size columns (loading the list,
// sizing the columns, the first paint off screen): again, after an item
// changed, after the font changed, and in a font no cell text was
// measured in before. QtMultiColumnBench.cpp does the same work with Qt
// (scripts/bench-multicolumn-vs-qt.sh).

#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <benchmark/benchmark.h>

using namespace ZuvEdiraRareriVavuRaze;

namespace {

constexpr int Items = 10000;

struct TFixture {
    THeadlessBackend* Backend = nullptr;
    TForm* Form = nullptr;
    TZuvEdiraRareriVavuRaze* Edit = nullptr;

    TFixture() {
        Backend = &UseHeadlessBackend();
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Form->Show();
        Edit = Create<TZuvEdiraRareriVavuRaze>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 21);
        for (int C = 0; C < 3; ++C) {
            TDropDownColumn* Column = Edit->Columns()->Add();
            Column->SetHeader(u"Column " + IntToStr(C));
            Column->SetAutoSize(true);
        }
        // Every lookup text begins with "k" except the last item's.
        for (int I = 0; I < Items; ++I) {
            TDropDownItem* Item = Edit->Items()->Add();
            const String N = IntToStr(I);
            Item->Text()->Add(I == Items - 1 ? u"zebra " + N : u"key " + N);
            Item->Text()->Add(u"description of item " + N);
            Item->Text()->Add(N + u".00");
        }
        Edit->EndUpdate();
        Edit->SetFocus();
        Application->ProcessMessages();
    }
    ~TFixture() { Free(Form); }
};

TFixture& Fixture() {
    static TFixture F;
    return F;
}

void BM_EndUpdate(benchmark::State& State) {
    TFixture& F = Fixture();
    for (auto _ : State) {
        F.Edit->BeginUpdate();
        F.Edit->EndUpdate();
    }
    benchmark::DoNotOptimize(F.Edit->LookupItems()->Count());
}

// One key typed into the empty edit: its key-down, character and key-up
// (the completion runs at the key-up).
void Complete(benchmark::State& State, Char Typed) {
    TFixture& F = Fixture();
    const Integer VirtualKey = Typed - u'a' + u'A';
    for (auto _ : State) {
        State.PauseTiming();
        F.Edit->SetText(u"");
        State.ResumeTiming();
        F.Backend->PressKey(VirtualKey, String(1, Typed));
        F.Backend->ReleaseKey(VirtualKey);
        Application->ProcessMessages();
    }
    benchmark::DoNotOptimize(F.Edit->ItemIndex());
}

void BM_CompleteLastItem(benchmark::State& State) { Complete(State, u'z'); }
void BM_CompleteNoMatch(benchmark::State& State) { Complete(State, u'q'); }

enum class TChange { None, Item, Font, NewFont };

// Opens the pop-up and paints it; the change (outside the timing) comes
// before each opening.
void OpenPopup(benchmark::State& State, TChange Change) {
    TFixture& F = Fixture();
    Integer Changes = 0;
    for (auto _ : State) {
        State.PauseTiming();
        ++Changes;
        if (Change == TChange::Item)
            F.Edit->Items()->Items(Items / 2)->Text()->SetStrings(1, u"changed description " + IntToStr(Changes));
        if (Change == TChange::Font)
            for (Integer C = 0; C < 3; ++C) F.Edit->Columns()->Items(C)->Font()->SetSize(8 + Changes % 2);
        if (Change == TChange::NewFont) {
            // A pixel height no opening of this program has used yet (13 to
            // 12 + NewFonts, the benchmark's iterations). The font is loaded
            // first, as a form's font is by the time its drop-down opens:
            // the text the form draws in it is measured the way drawn text
            // is, so no cell text has been measured in it.
            static Integer Heights = 0;
            ++Heights;
            for (Integer C = 0; C < 3; ++C) F.Edit->Columns()->Items(C)->Font()->SetHeight(-(12 + Heights));
            F.Form->Canvas()->Font()->Assign(F.Edit->Columns()->Items(0)->Font());
            benchmark::DoNotOptimize(F.Form->Canvas()->TextWidth(u"Column 0"));
        }
        State.ResumeTiming();
        F.Edit->ShowDropDown();
        F.Edit->List()->Repaint();
        Application->ProcessMessages();
        State.PauseTiming();
        F.Edit->HideDropDown(true);
        Application->ProcessMessages();
        State.ResumeTiming();
    }
}

// Every opening after the first finds the cells measured from the same
// texts and fonts and keeps their widths.
void BM_OpenPopupAutoSize(benchmark::State& State) { OpenPopup(State, TChange::None); }
// After an item's text changed only that item's cells are measured again.
void BM_OpenPopupAutoSizeAfterItemChange(benchmark::State& State) { OpenPopup(State, TChange::Item); }
// After the columns' font changed every cell is measured, as at the first
// opening.
void BM_OpenPopupAutoSizeAfterFontChange(benchmark::State& State) { OpenPopup(State, TChange::Font); }
// Every opening in a font no cell text was measured in yet: the cost of
// the very first opening. A fixed number of openings, so that the fonts
// stay of list sizes and none comes twice.
constexpr int NewFonts = 24;
void BM_OpenPopupAutoSizeInANewFont(benchmark::State& State) { OpenPopup(State, TChange::NewFont); }

} // namespace

// The first opening of a fresh drop-down of 10,000 or 100,000 items (made
// and filled outside the timing): loading the list, measuring every cell of
// the three auto-size columns, the first paint. QtMultiColumnBench.cpp's
// BM_QComboBoxTableViewFirstOpen is the same for Qt.
void BM_FirstOpening(benchmark::State& State) {
    const int Count = int(State.range(0));
    TFixture& F = Fixture();
    for (auto _ : State) {
        State.PauseTiming();
        auto* Edit = Create<TZuvEdiraRareriVavuRaze>(F.Form);
        Edit->SetParent(F.Form);
        Edit->SetBounds(20, 60, 200, 21);
        for (int C = 0; C < 3; ++C) {
            TDropDownColumn* Column = Edit->Columns()->Add();
            Column->SetHeader(u"Column " + IntToStr(C));
            Column->SetAutoSize(true);
        }
        Edit->BeginUpdate();
        for (int I = 0; I < Count; ++I) {
            TDropDownItem* Item = Edit->Items()->Add();
            const String N = IntToStr(I);
            Item->Text()->Add(I % 2 ? u"zebra " + N : u"key " + N);
            Item->Text()->Add(u"description of item " + N);
            Item->Text()->Add(N + u".00");
        }
        Edit->EndUpdate();
        Application->ProcessMessages();
        State.ResumeTiming();
        Edit->ShowDropDown();
        Edit->List()->Repaint();
        Application->ProcessMessages();
        State.PauseTiming();
        Edit->HideDropDown(true);
        Free(Edit);
        Application->ProcessMessages();
        State.ResumeTiming();
    }
}

BENCHMARK(BM_FirstOpening)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteLastItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopupAutoSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopupAutoSizeAfterItemChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopupAutoSizeAfterFontChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopupAutoSizeInANewFont)->Unit(benchmark::kMillisecond)->Iterations(NewFonts);
BENCHMARK_MAIN();
