// A string grid on a form, on whichever backend is chosen, whose column 1
// edits with the grid drop-down (items Apple, Banana and Cherry) and whose
// column 2 is plain text. Cell (1,1) holds "Banana", (2,1) "plain"; the
// grid has the focus on (1,1) at the start.
//
// It prints "ready", then a "state" line whenever the grid's edit mode, the
// grid drop-down editor's text or pop-up, the current cell or a cell of row
// 1 changes:
//   state <edit 0|1> <col> <row> open <0|1> [<editor text>] [<cell 1,1>] [<cell 2,1>]
// It ends when its time (argument 1, seconds; default 30) is up. With
// argument 2 "drop" the editor opens with its pop-up open
// (MouseActions.DirectComboDrop). The library's Xvfb tests run it.

#include "dropdowngrid/GridKelGridDropDown.h"
#include "dropdown/DropDownForm.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    RegisterGridKelGridDropDown();
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Grid drop-down editor demo");
    Form->SetBounds(40, 40, 460, 320);

    auto* Grid = Create<TZirOvararIzaz>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 430, 260);
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SetColWidths(1, 160);
    Grid->SetColWidths(2, 160);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    if (argc > 2 && std::string(argv[2]) == "drop") Grid->MouseActions()->PlainSettings().DirectComboDrop = true;
    Grid->SetCells(1, 1, u"Banana");
    Grid->SetCells(2, 1, u"plain");
    Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& Kind) {
        if (ACol == 1) Kind = edKelGridDropDown;
    };
    Grid->OnGetEditorProp = [Grid](TObject*, Integer ACol, Integer, TObject*) {
        if (ACol != 1) return;
        auto* Editor = static_cast<TGridKelGridDropDown*>(Grid->KelGridDropDown());
        Editor->Items()->Clear();
        Editor->Columns()->Clear();
        Editor->Columns()->Add()->SetHeader(u"Fruit");
        for (const char16_t* Name : {u"Apple", u"Banana", u"Cherry"}) Editor->Items()->Add()->Text()->Add(Name);
    };

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Grid->FocusCell(1, 1);
    Application->ProcessMessages();
    std::printf("ready\n");
    std::fflush(stdout);

    std::string Last;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        auto* Editor = static_cast<TGridKelGridDropDown*>(Grid->KelGridDropDown());
        const bool Open = Editor && Editor->DropDownForm() && Editor->DropDownForm()->Visible();
        const std::string Text = Editor && Editor->Visible() ? Utf8(Editor->Text()) : std::string();
        const std::string Line = "state " + std::string(Grid->EditMode() ? "1" : "0") + " " +
                                 std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " open " +
                                 (Open ? "1" : "0") + " [" + Text + "] [" + Utf8(Grid->Cells(1, 1)) + "] [" +
                                 Utf8(Grid->Cells(2, 1)) + "]";
        if (Line == Last) return;
        Last = Line;
        std::printf("%s\n", Line.c_str());
        std::fflush(stdout);
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
