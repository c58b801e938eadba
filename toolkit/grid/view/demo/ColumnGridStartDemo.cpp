// A column grid whose form starts wherever the pointer happens to rest: a
// fixed column, a header row with a filter list, a float, a list and a date
// column, the hover buttons on column 2 of every row (the current cell
// following the pointer) and the cell hint "C<col>R<row>", at the form's
// place 100,120 (client 420 x 220, so both scroll bars show).
// Arguments: seconds to live, then words: "fillafter" fills the grid after
// the form shows (the first pump in between), "plain" leaves out the hint
// and the hover buttons.
// Prints "backend <name>", "grid L T R B" (the grid's window on screen),
// "cell C R X Y" (screen centres of the shown cells), "ready"; then "over C
// R" for each move the grid hears (the cell under the pointer, -1 outside
// any) and, whenever they change, "state C R" (the current
// cell), "hint <text>" (the hint window's text, "-" when none shows) and
// "buttons <row>" ("-" when hidden); "raised <message>" for an exception
// that would have reached the user as a message box.

#include "grid/HoverButtons.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

void Fill(TVarErozidOvur* Grid) {
    Grid->SetColCount(6);
    Grid->SetRowCount(9);
    Grid->SetColWidths(0, 30);
    for (Integer c = 1; c < 6; ++c) {
        Grid->SetColWidths(c, 110);
        Grid->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
    }
    Grid->Columns()->Items(2)->SetEditor(edFloat);
    Grid->Columns()->Items(3)->SetEditor(edComboList);
    Grid->Columns()->Items(3)->ComboItems()->SetCommaText(u"daily,weekly");
    Grid->Columns()->Items(4)->SetEditor(edDateEdit);
    Grid->Columns()->Items(1)->Filter()->SetCommaText(u"apple,pear");
    Grid->SetFilterDropDownAuto(true);
    for (Integer r = 1; r < 9; ++r)
        for (Integer c = 1; c < 6; ++c)
            Grid->SetCells(c, r, IntToStr(c * 10 + r));
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    bool FillAfter = false, Plain = false;
    for (int i = 2; i < argc; ++i) {
        FillAfter = FillAfter || std::string(argv[i]) == "fillafter";
        Plain = Plain || std::string(argv[i]) == "plain";
    }
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    Application->OnException = [](TObject*, Exception* E) { Say("raised " + Utf8(E->Message())); };
    Application->SetHintHidePause(0);
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Column grid start");
    Form->SetBounds(100, 120, 420, 220);
    auto* Grid = Create<TVarErozidOvur>(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    if (!Plain) {
        Grid->SetShowHint(true);
        Grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
            Hint = u"C" + IntToStr(ACol) + u"R" + IntToStr(ARow);
        };
        THoverButtons* Hover = Grid->HoverButtons();
        Hover->SetEnabled(true);
        Hover->SetRows(hrAll);
        Hover->SetColumn(2);
        Hover->SetPosition(hbRightFromColumnLeft);
        auto* B = Hover->Buttons()->Add();
        B->SetWidth(20);
        B->SetCaption(u"+");
    }
    if (!FillAfter) Fill(Grid);
    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);
    Form->Show();
    Application->ProcessMessages();
    if (FillAfter) {
        Fill(Grid);
        Application->ProcessMessages();
    }
    {
        TRect R;
        winapi::GetWindowRect(Grid->Handle(), R);
        Say("grid " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Right) +
            " " + std::to_string(R.Bottom));
    }
    for (Integer r = 0; r < Grid->RowCount(); ++r)
        for (Integer c = 0; c < Grid->ColCount(); ++c) {
            const TRect R = Grid->CellRect(c, r);
            if (R.IsEmpty()) continue;
            const TPoint P = Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
            Say("cell " + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(P.X) + " " +
                std::to_string(P.Y));
        }
    Say("ready");
    Grid->OnMouseMove = [Grid](TObject*, TShiftState, Integer X, Integer Y) {
        Integer C = -1, R = -1;
        Grid->MouseToCell(X, Y, C, R);
        Say("over " + std::to_string(C) + " " + std::to_string(R));
    };
    std::string LastState, LastHint, LastButtons;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        const std::string State = "state " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row());
        TCustomHintWindow* HintWindow = Application->HintWindow();
        const bool HintShows =
            HintWindow && HintWindow->HandleAllocated() && winapi::IsWindowVisible(HintWindow->Handle());
        const std::string Hint = "hint " + (HintShows ? Utf8(HintWindow->Caption()) : std::string("-"));
        TForm* Buttons = Grid->HoverButtonForm();
        const bool ButtonsShow =
            Buttons && Buttons->HandleAllocated() && winapi::IsWindowVisible(Buttons->Handle());
        const std::string ButtonsLine =
            "buttons " + (ButtonsShow ? std::to_string(Grid->HoverButtonRow()) : std::string("-"));
        for (auto [Line, Last] :
             {std::pair{State, &LastState}, std::pair{Hint, &LastHint}, std::pair{ButtonsLine, &LastButtons}})
            if (Line != *Last) {
                *Last = Line;
                Say(Line);
            }
    };
    Watch->SetEnabled(true);
    Application->Run();
    Say("end");
    return 0;
}
