// A column grid in the middle of an edit while the user goes elsewhere and
// comes back: to another form of the program ("Second form"), another
// program, the desktop's icon of the form. Columns 1 to 4 edit with a text
// editor, a number editor, an editable list and an editor with a button;
// row R starts as "rowR", "R.5", "wkR" and "nR". Given "focus", the focus
// window frames the cell being edited.
//
// It prints "backend <name>", "cell C R X Y" (the screen point in the middle
// of each cell of rows 1 to 8), then "ready", and from then on whenever they
// change:
//   state C R <edit 0|1>       the current cell and whether it is edited
//   active <main|second|none>  the program's active window (none: another
//                              program has the desktop's focus)
//   iconic <0|1>               whether the form is an icon
//   text C R [<text>]          a cell of rows 1 to 8
// It ends when its time (argument 1, seconds; default 60) is up.

#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

constexpr Integer ShownRows = 8;

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const bool FocusWindow = argc > 2 && std::string(argv[2]) == "focus";
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Edit return demo");
    Form->SetBounds(40, 60, 560, 300);
    TForm* Second = nullptr;
    Application->CreateForm(Second);
    Second->SetCaption(u"Second form");
    Second->SetBounds(640, 60, 240, 140);
    Create<TEdit>(Second)->SetParent(Second);

    auto* Grid = Create<TVarErozidOvur>(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetColCount(5);
    Grid->SetRowCount(ShownRows + 1);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    const TEditorType Kinds[] = {edNormal, edNormal, edFloat, edComboEdit, edEditBtn};
    for (Integer C = 0; C < 5; ++C) {
        TGridColumnItem* Item = Grid->Columns()->Items(C);
        Item->SetEditor(Kinds[C]);
        Item->SetWidth(C == 0 ? 30 : 120);
    }
    Grid->Columns()->Items(4)->SetButtonCaption(u"..");
    for (Integer R = 1; R <= ShownRows; ++R) {
        Grid->SetCells(0, R, IntToStr(R));
        Grid->SetCells(1, R, u"row" + IntToStr(R));
        Grid->SetCells(2, R, IntToStr(R) + u".5");
        Grid->SetCells(3, R, u"wk" + IntToStr(R));
        Grid->SetCells(4, R, u"n" + IntToStr(R));
    }
    Grid->FocusHelper()->SetEnabled(FocusWindow);

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Second->Show();
    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Application->ProcessMessages();
    for (Integer R = 1; R <= ShownRows; ++R)
        for (Integer C = 1; C < 5; ++C) {
            const TRect Cell = Grid->CellRect(C, R);
            const TPoint P =
                Grid->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
            Say("cell " + std::to_string(C) + " " + std::to_string(R) + " " + std::to_string(P.X) + " " +
                std::to_string(P.Y));
        }
    Say("ready");

    std::map<std::string, std::string> Last;
    const auto Report = [&](const std::string& Key, const std::string& Line) {
        if (Last[Key] == Line) return;
        Last[Key] = Line;
        Say(Line);
    };
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        Report("state", "state " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " " +
                            (Grid->EditMode() ? "1" : "0"));
        const winapi::HWND Active = winapi::GetForegroundWindow();
        Report("active", std::string("active ") + (!Active                      ? "none"
                                                   : Active == Form->Handle()   ? "main"
                                                   : Active == Second->Handle() ? "second"
                                                                                : "other"));
        Report("iconic", std::string("iconic ") + (winapi::IsIconic(Form->Handle()) ? "1" : "0"));
        for (Integer R = 1; R <= ShownRows; ++R)
            for (Integer C = 1; C < 5; ++C) {
                const std::string Key = std::to_string(C) + " " + std::to_string(R);
                Report("text " + Key, "text " + Key + " [" + Utf8(Grid->Cells(C, R)) + "]");
            }
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
