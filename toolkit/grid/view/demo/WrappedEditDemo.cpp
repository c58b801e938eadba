// A grid whose cells wrap their text, with the editor open on cell (1, 1):
// a text long enough to take several lines in the cell. The font size
// (argument 2, points; default 9) and the rows' height (argument 3, pixels;
// default 22) are given, so that a test can try several of them.
//
// It prints "backend <name>", then, once the editor shows,
//   editor L T R B    the editor's window on the screen
//   textend Y         the screen row below the editor's last whole line of
//                     text that it can show (its formatting rectangle's top
//                     and whole lines, within its client area)
// then "ready", and from then on "text [<cell (1, 1)>]" whenever the cell's
// text changes (the grid paints what the user types in the cell beneath
// the editor). It ends when its time (argument 1, seconds; default 30) is
// up. The screen test of the editor over a wrapped cell runs it under Xvfb.

#include "graphics/GdiText.h"
#include "grid/ZirOvararIzaz.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace winapi;

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

// The height of one line of text in Control's font, as an edit lays it out.
Integer LineHeightOf(TControl* Control) {
    HDC DC = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Control->Font()->Handle());
    TTextMetric Metrics;
    GetTextMetrics(DC, Metrics);
    SelectObject(DC, Old);
    DeleteDC(DC);
    return Metrics.tmHeight;
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int FontSize = argc > 2 ? std::atoi(argv[2]) : 9;
    const int RowHeight = argc > 3 ? std::atoi(argv[3]) : 22;
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Wrapped edit demo");
    Form->SetBounds(40, 40, 420, 260);

    auto* Grid = Create<TZirOvararIzaz>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 380, 200);
    Grid->Font()->SetSize(FontSize);
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SetDefaultRowHeight(RowHeight);
    Grid->SetColWidths(1, 180);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    Grid->SetWordWrap(true);
    for (Integer R = 1; R < 4; ++R)
        Grid->SetCells(1, R, u"delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma");

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Grid->FocusCell(1, 1);
    Grid->SetEditorMode(true);
    Application->ProcessMessages();
    TInplaceEdit* Edit = Grid->InplaceEditor();
    if (!Edit || !Edit->Visible() || !Edit->HandleAllocated()) {
        Say("no editor");
        return 1;
    }
    const TPoint Corner = Edit->Parent()->ClientToScreen(TPoint(Edit->Left(), Edit->Top()));
    Say("editor " + std::to_string(Corner.X) + " " + std::to_string(Corner.Y) + " " +
        std::to_string(Corner.X + Edit->Width()) + " " + std::to_string(Corner.Y + Edit->Height()));
    TRect Format;
    Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
    const Integer Line = LineHeightOf(Edit);
    // A one-line edit shows one line however high it is.
    const bool MultiLine = (GetWindowLong(Edit->Handle(), GWL_STYLE) & ES_MULTILINE) != 0;
    const Integer Lines = MultiLine ? std::max<Integer>((Format.Bottom - Format.Top) / Line, 1) : 1;
    const Integer TextEnd = std::min(Format.Top + Lines * Line, Edit->ClientHeight());
    Say("textend " + std::to_string(Edit->ClientToScreen(TPoint(0, TextEnd)).Y));
    Say("ready");

    String Last = Grid->Cells(1, 1);
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        if (Grid->Cells(1, 1) == Last) return;
        Last = Grid->Cells(1, 1);
        Say("text [" + Utf8(Last) + "]");
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
