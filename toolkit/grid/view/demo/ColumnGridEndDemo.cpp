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
//   mouse      as user, the main form's columns sized by their borders and
//              moved by their headers with the mouse
//   free       as terminate, then main frees Application itself
// A lost display (its server ended, as at a logout) ends the program at
// once, in any of these ways, with status 1: no form is destroyed, and the
// grids' widths and the positions the forms keep are kept all the same.
// Argument 2 is the INI file; the registry is wherever the environment puts
// it. A store that cannot be written is told as the loop ends, in the
// program's error box, once for each value that could not be kept; with
// argument 3 "terminate" the program asks for its end again with
// Application->Terminate() while its first error box is up, printing
// "terminate while the box waits"; with argument 4 "widths" the forms keep
// no positions (the grids still keep their widths). Before
// its forms show each grid's columns get widths of their own and its last
// column is moved to the front. It prints "backend <name>", "ready" once
// both forms show (the main form in front), "error box <message>" as it
// shows an error box, and "destroyed <form>" as each form goes. With
// "mouse" it prints, before "ready", "head K X Y" (the middle of the header
// at position K) and "border K X Y" (the border right of that header), in
// the main form's client coordinates, and from then on
//   columns <header letters by position> <widths by position>
// whenever the main grid's order or widths change.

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
                        Integer FirstWidth, bool KeepPositions) {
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
    auto Positions = std::make_shared<TEndKeep>();
    if (KeepPositions) *Positions = TEndKeep([Grid] { Grid->SaveColPositions(); });
    Form->OnDestroy = [Positions, Name = Utf8(Form->Caption())](TObject*) {
        std::printf("destroyed %s\n", Name.c_str());
        std::fflush(stdout);
        Positions->KeepAndForget();
    };
    return Grid;
}

// The main grid's order and widths, as the "columns" line says them.
std::string ColumnsLine(TVarErozidOvur* Grid) {
    std::string Order, Widths;
    for (Integer C = 0; C < Grid->ColCount(); ++C) {
        Order += Utf8(Grid->Cells(C, 0));
        Widths += (C ? "," : "") + std::to_string(Grid->ColWidths(C));
    }
    return "columns " + Order + " " + Widths;
}

// The places the mouse takes hold of the main grid's headers, in the form's
// client coordinates.
void PrintHeaderPlaces(TForm* Form, TVarErozidOvur* Grid) {
    const auto Print = [&](const char* Name, Integer K, TPoint ClientPoint) {
        const TPoint P = Form->ScreenToClient(Grid->ClientToScreen(ClientPoint));
        std::printf("%s %d %d %d\n", Name, int(K), int(P.X), int(P.Y));
    };
    for (Integer K = 0; K < Grid->ColCount(); ++K) {
        const TRect R = Grid->CellRect(K, 0);
        const Integer Middle = (R.Top + R.Bottom) / 2;
        Print("head", K, TPoint((R.Left + R.Right) / 2, Middle));
        Print("border", K,
              TPoint(K + 1 < Grid->ColCount() ? Grid->CellRect(K + 1, 0).Left : R.Right, Middle));
    }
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
    const bool KeepPositions = !(argc > 4 && std::string(argv[4]) == "widths");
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
    TVarErozidOvur* MainGrid = AddGrid(Main, clIniFile, Ini, u"Main", 61, KeepPositions);
    if (Way == "mouse") {
        TGridOptions Options = MainGrid->Options();
        Options.Exclude(goEditing);
        Options.Include(goColSizing);
        Options.Include(goColMoving);
        MainGrid->SetOptions(Options);
    }
    TForm* Second = nullptr;
    Application->CreateForm(Second);
    Second->SetCaption(u"Second form");
    Second->SetBounds(520, 40, 420, 200);
    AddGrid(Second, clRegistry, u"Software\\ColumnGridEndDemo", u"Second", 45, KeepPositions);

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
        if (Way == "mouse") PrintHeaderPlaces(Main, MainGrid);
        std::printf("ready\n");
        std::fflush(stdout);
        End->SetEnabled(Way != "user" && Way != "signal" && Way != "mouse");
    };
    // What the user changed, as it changes.
    std::string LastColumns;
    auto* Watch = Create<TTimer>(Main);
    Watch->SetInterval(50);
    Watch->SetEnabled(Way == "mouse");
    Watch->OnTimer = [&](TObject*) {
        const std::string Line = ColumnsLine(MainGrid);
        if (Line == LastColumns) return;
        LastColumns = Line;
        std::printf("%s\n", Line.c_str());
        std::fflush(stdout);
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
