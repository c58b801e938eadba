// A program whose column grids keep their column widths when they are freed
// (the main form's in an INI file, the second form's in the registry) and
// whose forms keep their grids' column positions when destroyed, ended in
// the way argument 1 names:
//   terminate  Application->Terminate() once the forms show; main returns
//   close      the program closes its main form; main returns
//   exit       exit(0) from a timer's handler while the loop runs
//   exitbefore exit(0) once the forms show, before the loop runs
//   exitafter  as terminate, then exit(0) after the loop
//   user       waits for the user to close the main form; main returns
//   signal     waits for an end signal (SIGTERM), which closes the main
//              form; main returns
//   free       as terminate, then main frees Application itself
// A lost display (its server ended, as at a logout) ends the program at
// once, in any of these ways, with status 1: no form is destroyed, and the
// grids' widths and the positions the forms keep are kept all the same.
// Argument 2 is the INI file; the registry is wherever the environment puts
// it. A store that cannot be written is told as the loop ends, in the
// program's error box, once for each value that could not be kept; with
// argument 3 "terminate" the program asks for its end again with
// Application->Terminate() while its first error box is up, printing
// "terminate while the box waits". Before
// its forms show each grid's columns get widths of their own and its last
// column is moved to the front. It prints "backend <name>", "ready" once
// both forms show (the main form in front), "error box <message>" as it
// shows an error box, and "destroyed <form>" as each form goes.

#include "grid/VarErozidOvur.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/EndSignals.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

TVarErozidOvur* AddGrid(TForm* Form, TColumnSizeLocation Location, const String& Key, const String& Section,
                        Integer FirstWidth) {
    auto* Grid = Create<TVarErozidOvur>(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetFixedCols(0);
    Grid->SetColCount(4);
    for (Integer C = 0; C < 4; ++C)
        Grid->SetCells(C, 0, String(1, Char(u'A' + C)));
    Grid->ColumnSize()->SetLocation(Location);
    Grid->ColumnSize()->SetKey(Key);
    Grid->ColumnSize()->SetSection(Section);
    Grid->ColumnSize()->SetSave(true);
    for (Integer C = 0; C < 4; ++C)
        Grid->SetColWidths(C, FirstWidth + 11 * C);
    Grid->ArrangeColumn(3, 0);
    // The positions are kept by an end that destroys no form too.
    auto Positions = std::make_shared<TEndKeep>([Grid] { Grid->SaveColPositions(); });
    Form->OnDestroy = [Positions, Name = Utf8(Form->Caption())](TObject*) {
        std::printf("destroyed %s\n", Name.c_str());
        std::fflush(stdout);
        Positions->KeepAndForget();
    };
    return Grid;
}

} // namespace

int main(int argc, char** argv) {
    const std::string Way = argc > 1 ? argv[1] : "user";
    const String Ini = FromUtf8(argc > 2 ? argv[2] : "column-grid-end.ini");
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    // Once the first error box shows, the end asked for again from inside
    // the program when argument 3 says so.
    auto* Again = Create<TTimer>(Application);
    Again->SetEnabled(false);
    Again->SetInterval(10);
    Again->OnTimer = [Again](TObject*) {
        for (Integer I = 0; I < Screen->CustomFormCount(); ++I) {
            TCustomForm* Form = Screen->CustomForms(I);
            if (Form->FormState().Contains(fsModal) && Form->HandleAllocated() &&
                winapi::IsWindowVisible(Form->Handle())) {
                Again->SetEnabled(false);
                std::printf("terminate while the box waits\n");
                std::fflush(stdout);
                Application->Terminate();
                return;
            }
        }
    };
    bool AskAgain = argc > 3 && std::string(argv[3]) == "terminate";
    Application->OnException = [&AskAgain, Again](TObject*, Exception* E) {
        std::printf("error box %s\n", Utf8(E->Message()).c_str());
        std::fflush(stdout);
        Again->SetEnabled(AskAgain);
        AskAgain = false;
        Application->ShowException(E);
    };
    TForm* Main = nullptr;
    Application->CreateForm(Main);
    Main->SetCaption(u"Column grid end demo");
    Main->SetBounds(40, 40, 420, 200);
    AddGrid(Main, clIniFile, Ini, u"Main", 61);
    TForm* Second = nullptr;
    Application->CreateForm(Second);
    Second->SetCaption(u"Second form");
    Second->SetBounds(520, 40, 420, 200);
    AddGrid(Second, clRegistry, u"Software\\ColumnGridEndDemo", u"Second", 45);

    auto* End = Create<TTimer>(Main);
    End->SetEnabled(false);
    End->SetInterval(10);
    End->OnTimer = [&](TObject*) {
        End->SetEnabled(false);
        if (Way == "close") Main->Close();
        if (Way == "exit") std::exit(0);
        if (Way == "terminate" || Way == "free" || Way == "exitafter") Application->Terminate();
    };
    // The second form first, so the main form shows last, in front.
    Second->Show();
    bool Ready = false;
    Main->OnShow = [&](TObject*) {
        if (Ready) return;
        Ready = true;
        std::printf("ready\n");
        std::fflush(stdout);
        End->SetEnabled(Way != "user" && Way != "signal");
    };
    if (Way == "exitbefore") {
        Main->Show();
        Application->ProcessMessages();
        std::exit(0);
    }
    Application->Run();
    if (Way == "exitafter") std::exit(0);
    if (Way == "free") {
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    return 0;
}
