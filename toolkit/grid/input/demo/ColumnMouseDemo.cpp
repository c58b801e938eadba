// A grid of fruit whose columns are sized by their borders and moved by
// their headers with the mouse, whose rows are moved by their fixed cells,
// and whose "kiwi" cell has a hint in bold
// (OnGridHint), on whichever backend is chosen. The hint shows in the
// grid's markup hint window, in yellow, and stays up until the pointer
// leaves the cell.
//
// It prints "backend <name>", "head C X Y" (the screen point in the middle
// of each header cell), "border X Y" (the border between columns 1 and 2 in
// the header), "kiwi X Y" (a point inside the kiwi cell), "row R X Y" (the
// middle of row R's fixed cell), then "ready", and from then on
//   columns [<header texts>] [<widths of columns 1 to 3>]
// whenever the column order or a width changes,
//   rows [<names of rows 1 to 4>]
// whenever the row order changes, and
//   hint <left> <top> <width> <height> <text>   or   hint none
// whenever the hint window shows, moves or goes, and
//   cell <col> <row>
// whenever the current cell changes (keys reach the grid),
//   press <x> <y> [double]   and   release <x> <y> state <grid state>
// when a button goes down or up over the grid (its client coordinates), and
//   shown gridstate <n> capture <0|1> [<class> L T R B] ...
// whenever the grid's state, the capture or the shown top-level windows
// change (they tell what a drag left behind). It ends when its time
// (argument 1, seconds; default 30) is up. The arguments after it: with
// "fixed-right" the last column (Colour) is a right fixed column; with
// "move-button" a moved column or row shows as the move button rather than
// as a picture of its cells. The input layer's screen
// test runs it under Xvfb.

#include "grid/ZirOvararIzazInput.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ColumnsLine(TZirOvararIzazInput* Grid) {
    std::string Heads, Widths;
    for (Integer c = 1; c < Grid->ColCount(); ++c) {
        Heads += (c > 1 ? "," : "") + Utf8(Grid->Cells(c, 0));
        Widths += (c > 1 ? "," : "") + std::to_string(Grid->ColWidths(c));
    }
    return "columns [" + Heads + "] [" + Widths + "]";
}

std::string RowsLine(TZirOvararIzazInput* Grid) {
    std::string Names;
    for (Integer r = 1; r < Grid->RowCount(); ++r) {
        for (Integer c = 1; c < Grid->ColCount(); ++c)
            if (Grid->Cells(c, 0) == u"Name") Names += (r > 1 ? "," : "") + Utf8(Grid->Cells(c, r));
    }
    return "rows [" + Names + "]";
}

std::string CellLine(TZirOvararIzazInput* Grid) {
    return "cell " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row());
}

std::string HintLine() {
    TCustomHintWindow* Hint = Application->HintWindow();
    if (!Hint || !Hint->HandleAllocated() || !winapi::IsWindowVisible(Hint->Handle())) return "hint none";
    const TRect R = Hint->BoundsRect();
    return "hint " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Width()) + " " +
           std::to_string(R.Height()) + " " + Utf8(Hint->Caption());
}

void PrintPoint(const char* Name, TZirOvararIzazInput* Grid, TPoint ClientPoint) {
    const TPoint P = Grid->ClientToScreen(ClientPoint);
    std::printf("%s %d %d\n", Name, int(P.X), int(P.Y));
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    // The hint stays up while the pointer rests on its cell.
    Application->SetHintHidePause(0);
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Column mouse demo");
    Form->SetBounds(40, 40, 520, 200);

    auto* Grid = Create<TZirOvararIzazInput>(Form);
    Grid->SetParent(Form);
    Grid->SetBorderStyle(bsNone);
    Grid->SetScrollBars(ssNone);
    Grid->SetAlign(alClient);
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    const Integer Widths[] = {40, 100, 120, 140};
    for (Integer c = 0; c < 4; ++c) Grid->SetColWidths(c, Widths[c]);
    for (int a = 2; a < argc; ++a) {
        if (std::string(argv[a]) == "fixed-right") Grid->SetFixedRightCols(1);
        if (std::string(argv[a]) == "move-button") Grid->DragDropSettings()->SetShowCells(false);
    }
    TGridOptions Options = Grid->Options();
    Options.Exclude(goEditing);
    Options.Include(goColSizing);
    Options.Include(goColMoving);
    Options.Include(goRowMoving);
    Grid->SetOptions(Options);
    const char16_t* const Rows[][3] = {{u"Name", u"Size", u"Colour"},
                                       {u"pear", u"3", u"green"},
                                       {u"apple", u"12", u"red"},
                                       {u"kiwi", u"1", u"brown"},
                                       {u"plum", u"5", u"blue"}};
    for (Integer r = 0; r < 5; ++r)
        for (Integer c = 0; c < 3; ++c) Grid->SetCells(c + 1, r, Rows[r][c]);
    Grid->SetShowHint(true);
    Grid->SetHintColor(clYellow);
    Grid->OnGridHint = [Grid](TObject*, Integer ARow, Integer ACol, String& Hint) {
        if (ACol >= 0 && ARow >= 0 && Grid->Cells(ACol, ARow) == u"kiwi") Hint = u"<b>kiwi</b> is green inside";
    };

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Application->ProcessMessages();

    for (Integer c = 1; c < 4; ++c) {
        const TRect R = Grid->CellRect(c, 0);
        const std::string Name = "head " + std::to_string(c);
        PrintPoint(Name.c_str(), Grid, TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
    const TRect Second = Grid->CellRect(2, 0);
    PrintPoint("border", Grid, TPoint(Second.Left, (Second.Top + Second.Bottom) / 2));
    const TRect Kiwi = Grid->CellRect(1, 3);
    PrintPoint("kiwi", Grid, TPoint(Kiwi.Left + 30, (Kiwi.Top + Kiwi.Bottom) / 2));
    for (Integer r = 1; r < Grid->RowCount(); ++r) {
        const TRect R = Grid->CellRect(0, r);
        const std::string Name = "row " + std::to_string(r);
        PrintPoint(Name.c_str(), Grid, TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    Grid->OnMouseDown = [](TObject*, TMouseButton, TShiftState Shift, Integer X, Integer Y) {
        std::printf("press %d %d%s\n", int(X), int(Y), Shift.Contains(ssDouble) ? " double" : "");
        std::fflush(stdout);
    };
    Grid->OnMouseUp = [Grid](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
        std::printf("release %d %d state %d\n", int(X), int(Y), int(Grid->GridState()));
        std::fflush(stdout);
    };
    std::string LastColumns, LastRows, LastHint = "hint none", LastCell, LastShown;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        std::string Shown = "shown gridstate " + std::to_string(int(Grid->GridState())) + " capture " +
                            std::to_string(winapi::GetCapture() != nullptr);
        for (winapi::HWND W = winapi::GetTopWindow(nullptr); W;
             W = winapi::GetWindow(W, winapi::GW_HWNDNEXT)) {
            if (!winapi::IsWindowVisible(W)) continue;
            String Name;
            winapi::GetClassName(W, Name);
            TRect R;
            winapi::GetWindowRect(W, R);
            Shown += " [" + Utf8(Name) + " " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " +
                     std::to_string(R.Right) + " " + std::to_string(R.Bottom) + "]";
        }
        for (auto [Line, Last] :
             {std::pair{ColumnsLine(Grid), &LastColumns}, std::pair{RowsLine(Grid), &LastRows},
              std::pair{HintLine(), &LastHint},
              std::pair{CellLine(Grid), &LastCell}, std::pair{Shown, &LastShown}}) {
            if (Line == *Last) continue;
            *Last = Line;
            std::printf("%s\n", Line.c_str());
        }
        std::fflush(stdout);
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
