// A grid of many rows with its floating footer showing the totals row kept
// fixed, on whichever backend is chosen. It prints "backend <name>", then
// "grid <left> <top> <width> <height>" and "footer <left> <top> <width>
// <height>" (screen rectangles of the grid and of its footer bar) and
// "ready" once painted; each scroll of the rows prints "top <row>". It ends
// when its time (argument 1, seconds; default 30) is up. The screenshot test
// scrolls it under Xvfb and checks that the bar stays as it was.

#include "grid/ZirOvararIzaz.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>

namespace {

void PrintRect(const char* Name, winapi::HWND Window) {
    TRect R;
    winapi::GetWindowRect(Window, R);
    std::printf("%s %d %d %d %d\n", Name, int(R.Left), int(R.Top), int(R.Width()), int(R.Height()));
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Footer grid demo");
    Form->SetBounds(40, 40, 420, 260);

    auto* Grid = Create<TZirOvararIzaz>(Form);
    Grid->SetParent(Form);
    Grid->SetScrollBars(ssNone);
    Grid->SetAlign(alClient);
    Grid->SetColCount(4);
    Grid->SetRowCount(60);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SetDefaultRowHeight(22);
    for (Integer c = 0; c < 4; ++c) Grid->SetColWidths(c, c == 0 ? 50 : 110);
    Grid->SetCells(1, 0, u"Catchment");
    Grid->SetCells(2, 0, u"Load");
    Grid->SetCells(3, 0, u"Share");
    for (Integer r = 1; r < 59; ++r) {
        Grid->SetCells(0, r, IntToStr(r));
        Grid->SetCells(1, r, u"Area " + IntToStr(r));
        Grid->SetCells(2, r, IntToStr(r * 3));
        Grid->SetCells(3, r, IntToStr(r % 7));
    }
    Grid->SetCells(1, 59, u"Total");
    Grid->SetCells(2, 59, u"5133");
    Grid->FloatingFooter()->SetBorderColor(clRed);
    Grid->FloatingFooter()->SetVisible(true);
    Grid->OnTopLeftChanged = [Grid](TObject*) {
        std::printf("top %d\n", int(Grid->TopRow()));
        std::fflush(stdout);
    };

    auto* Timer = Create<TTimer>(Form);
    Timer->SetInterval(Cardinal(Seconds) * 1000);
    Timer->OnTimer = [](TObject*) { Application->Terminate(); };
    Timer->SetEnabled(true);

    Form->Show();
    Grid->SetFocus();
    Application->ProcessMessages();
    Grid->Repaint();
    Application->ProcessMessages();

    PrintRect("grid", Grid->Handle());
    PrintRect("footer", Grid->FooterPanel()->Handle());
    std::printf("ready\n");
    std::fflush(stdout);
    Application->Run();
    return 0;
}
